#pragma once

#include <QFont>

namespace pinword {

// Lets the designed Japanese fonts resolve to metric-compatible fonts on
// machines that lack them. Call once before any widget is created.
void InstallFontSubstitutions();

// "ＭＳ ゴシック" (fixed pitch) and "ＭＳ Ｐゴシック" (proportional).
QFont GothicFont(qreal pointSize);
QFont PGothicFont(qreal pointSize);

}  // namespace pinword
