#pragma once

#include <QRect>

namespace pinword {

// The layout is designed in twips; 15 twips make one logical pixel, and Qt's
// own high-DPI scaling takes logical pixels to the screen.
constexpr int Pixels(int twips) { return twips / 15; }

constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

}  // namespace pinword
