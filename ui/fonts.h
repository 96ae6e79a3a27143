#pragma once

#include <QFont>

namespace pinword {

// Lets the designed Japanese fonts resolve to metric-compatible fonts on
// machines that lack them, and makes "ＭＳ Ｐゴシック" 9 pt the default font.
// Call once, before any widget is created.
void SetUpJapaneseFonts();

// The family that renders "ＭＳ ゴシック" and "ＭＳ Ｐゴシック" here.
QString GothicFamily();
QString PGothicFamily();

// "ＭＳ ゴシック" (fixed pitch) and "ＭＳ Ｐゴシック" (proportional).
QFont GothicFont(qreal pointSize);
QFont PGothicFont(qreal pointSize);

}  // namespace pinword
