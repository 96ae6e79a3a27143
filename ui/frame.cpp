/*
 * Paints a group box as a thin rectangle in the palette's Mid colour, then clears a strip over its
 * top line with the window brush and centres the title in it. CaptionRect gives that strip, so the
 * caption's place can be known without painting.
 */
#include "frame.h"

#include <QPainter>

namespace pinword {
namespace {

constexpr int kCaptionLeft = 6;
constexpr int kCaptionPadding = 2;

}  // namespace

QRect Frame::CaptionRect(const QFontMetrics &metrics, const QString &caption) {
    return QRect(kCaptionLeft, 0, metrics.horizontalAdvance(caption) + 2 * kCaptionPadding,
                 metrics.height());
}

void Frame::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    // Half a line down, the top edge runs behind the caption's middle.
    const int lineTop = metrics.height() / 2;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, lineTop, -1, -1));

    const QRect caption = CaptionRect(metrics, title());
    painter.fillRect(caption, palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter, title());
}

}  // namespace pinword
