/*
 * Paints the application icon with QPainter into a transparent premultiplied ARGB square of any
 * size, then collects three small renderings into one QIcon.
 */
#include "app_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace pinword {

// Every shape is laid out in 32-unit coordinates. At size 48 the scale is 1.5, so the rounded
// square at 1,1 with side 30 covers 1.5 to 46.5 pixels.
QImage DrawAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 32-unit grid so every size keeps the same design.
    painter.scale(size / 32.0, size / 32.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2e, 0x7d, 0x32));
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    painter.setBrush(QColor(0x81, 0xc7, 0x84));
    painter.drawEllipse(QRectF(4, 19, 24, 9));
    painter.setBrush(QColor(0x1b, 0x1b, 0x1b));
    painter.drawEllipse(QRectF(13, 22, 6, 3));

    // The pole is drawn with a round-capped pen 1.6 units wide. The pen is then turned off, so the
    // flag and every later shape are filled without an outline.
    painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(16, 23.5), QPointF(16, 5));
    // The triangle runs from just right of the pole out to x 27 and back, closed into one filled
    // path.
    QPainterPath flag;
    flag.moveTo(16.8, 5);
    flag.lineTo(27, 9);
    flag.lineTo(16.8, 13);
    flag.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xe5, 0x39, 0x35));
    painter.drawPath(flag);

    // A disc with a smaller disc on it, a bar below it and two short bars to its right, all in
    // grid units.
    painter.setBrush(QColor(0xff, 0xd5, 0x4f));
    painter.drawEllipse(QRectF(4, 5, 7, 7));
    painter.setBrush(QColor(0x2e, 0x7d, 0x32));
    painter.drawEllipse(QRectF(6.3, 7.3, 2.4, 2.4));
    painter.setBrush(QColor(0xff, 0xd5, 0x4f));
    painter.drawRect(QRectF(6.6, 12, 1.8, 7));
    painter.drawRect(QRectF(8.4, 15, 2.4, 1.6));
    painter.drawRect(QRectF(8.4, 17.4, 1.8, 1.6));
    return image;
}

QIcon AppIcon() {
    QIcon icon;
    // The sizes a window manager asks for; larger ones are installed as files.
    for (int size : {16, 32, 48}) {
        // Each size is painted anew at its own resolution rather than scaled from another.
        icon.addPixmap(QPixmap::fromImage(DrawAppIcon(size)));
    }
    return icon;
}

}  // namespace pinword
