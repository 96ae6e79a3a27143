#pragma once

#include <QImage>
#include <QList>
#include <QRect>

#include "engine/tournament.h"

namespace pinword {

// The tournament's card as a picture: light background, Japanese Gothic
// text, each text made smaller where the font would draw it wider than its
// place. textRects, where given, receives where each text was drawn.
QImage DrawCard(const Card &card, QList<QRect> *textRects = nullptr);

}  // namespace pinword
