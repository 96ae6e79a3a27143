/*
 * Draws the card onto a fixed-size RGB32 image filled with its background colour, then each text
 * in P Gothic at its own size and place, then the QR code in its square through PaintQrCode. Where
 * textRects is given, it receives one rectangle per text, in the order of card.texts.
 */
#include "card_image.h"

#include <QFontMetrics>
#include <QPainter>

#include "engine/qr_code.h"
#include "fonts.h"
#include "qr_view.h"

namespace pinword {

QImage DrawCard(const Card &card, QList<QRect> *textRects) {
    QImage image(Card::kWidth, Card::kHeight, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(Card::kBackground));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor::fromRgb(Card::kInk));
    for (const CardText &text : card.texts) {
        const QString shown = QStringView(text.text).toString();
        QFont font = PGothicFont(9);
        int size = text.size;
        font.setPixelSize(size);
        // The size drops one pixel at a time until the text fits text.width or reaches
        // Card::kSmallestText; at that smallest size it is drawn even if still wider.
        while (size > Card::kSmallestText &&
               QFontMetrics(font).horizontalAdvance(shown) > text.width) {
            font.setPixelSize(--size);
        }
        painter.setFont(font);
        const QFontMetrics metrics(font);
        // The rectangle is the measured text, not text.width, so textRects reports the area
        // actually drawn.
        const QRect drawn(text.left, text.top, metrics.horizontalAdvance(shown), metrics.height());
        painter.drawText(drawn, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
        if (textRects != nullptr) {
            textRects->append(drawn);
        }
    }
    PaintQrCode(painter, card.qrCode, QRect(card.qrLeft, card.qrTop, card.qrSize, card.qrSize));
    return image;
}

}  // namespace pinword
