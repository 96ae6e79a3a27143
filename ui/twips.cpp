#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace pinword {
namespace {

constexpr qreal kTwipsPerInch = 1440;
constexpr qreal kDesignedDpi = 96;

qreal LogicalDpi() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInchY() : kDesignedDpi;
}

}  // namespace

int Pixels(int twips) {
    // Whole pixels as at 96 DPI, where the design was drawn: 15 twips each.
    const qreal dpi = std::max(LogicalDpi(), kDesignedDpi);
    return static_cast<int>(std::floor(twips * dpi / kTwipsPerInch + 1e-9));
}

QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

}  // namespace pinword
