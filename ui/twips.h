#pragma once

#include <QRect>

namespace pinword {

// The layout is designed in twips, 1/1440 of an inch at the screen's logical
// DPI: 15 twips to a pixel at 96 DPI, as Qt's own high-DPI scaling sees every
// screen; more pixels where a desktop sets a larger font DPI without scaling,
// so that the layout grows with its text.
int Pixels(int twips);

QRect TwipsRect(int left, int top, int width, int height);

}  // namespace pinword
