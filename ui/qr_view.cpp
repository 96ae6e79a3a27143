/*
 * Builds a fixed-size dialog whose rows are an optional caption saying what the code carries, the
 * code drawn by the private QrSquare, the password in large Gothic text and a close button. Its
 * size comes from the room passed in, or from the parent's screen (else the primary screen) less a
 * title bar. The password's font shrinks until it fits the width. The code takes the height the
 * other rows leave, in whole pixels per module. PaintQrCode does the drawing both here and on the
 * card image.
 */
#include "qr_view.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/texts.h"
#include "engine/tournament.h"
#include "fonts.h"
#include "qt_text.h"

namespace pinword {
namespace {

constexpr int kMostPixels = 8;
// The code is drawn no larger than this.
constexpr int kLargestCode = 640;
constexpr int kPasswordPixels = 36;
constexpr int kSmallestPassword = 12;
// What a window manager's title bar may take of the screen's height.
constexpr int kTitleBar = 40;

// Sized to the whole-pixel module grid, so the fixed-size layout gives the code exactly its own
// side.
class QrSquare : public QWidget {
public:
    QrSquare(QrCode code, int modulePixels, QWidget *parent)
        : QWidget(parent), code_(std::move(code)) {
        setFixedSize(code_.Size() * modulePixels, code_.Size() * modulePixels);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        PaintQrCode(painter, code_, rect());
    }

private:
    QrCode code_;
};

}  // namespace

void PaintQrCode(QPainter &painter, const QrCode &code, QRect square) {
    // For example, a 200×180 square and a code of 29 modules give 180 / 29 = 6 pixels a module, a
    // side of 174 and an offset of (13, 3) to centre it. The module is at least one pixel, even in
    // a square smaller than the code.
    const int module = std::max(1, std::min(square.width(), square.height()) / code.Size());
    const int side = module * code.Size();
    const QPoint origin =
        square.topLeft() + QPoint((square.width() - side) / 2, (square.height() - side) / 2);
    // The whole square is filled light first, so only the dark modules need drawing.
    painter.fillRect(square, QColor::fromRgb(Card::kQrLight));
    for (int y = 0; y < code.Size(); ++y) {
        for (int x = 0; x < code.Size(); ++x) {
            if (code.Dark(x, y)) {
                painter.fillRect(origin.x() + x * module, origin.y() + y * module, module, module,
                                 QColor::fromRgb(Card::kQrDark));
            }
        }
    }
}

QrView::QrView(QrCode code, std::u16string_view password, std::u16string_view carries,
               QWidget *parent, QSize room)
    : QDialog(parent) {
    setObjectName(QStringLiteral("QrView"));
    setWindowTitle(ToQString(texts::kQrTitle));
    setAccessibleDescription(ToQString(carries));
    auto *page = new QVBoxLayout(this);

    // An invalid size, the default, means the screen's room is used. The title bar is taken off
    // only here, since a room that is passed in already leaves it out.
    if (!room.isValid()) {
        const QScreen *on = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
        room = on != nullptr ? on->availableGeometry().size() : QSize(kLargestCode, kLargestCode);
        room -= QSize(0, kTitleBar);
    }
    const QMargins margins = page->contentsMargins();
    const int width = room.width() - margins.left() - margins.right();

    // The password large, as wide as the room allows.
    auto *shown = new QLabel(ToQString(password), this);
    shown->setObjectName(QStringLiteral("QrPassword"));
    QFont kana = GothicFont(9);
    // Tries 36 pixels down to 12. If none fits, the loop ends with the last size it set, 12, and
    // the password is drawn wider than the room.
    for (int size = kPasswordPixels; size >= kSmallestPassword; --size) {
        kana.setPixelSize(size);
        if (QFontMetrics(kana).horizontalAdvance(shown->text()) <= width) {
            break;
        }
    }
    shown->setFont(kana);
    shown->setAlignment(Qt::AlignCenter);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // What the code carries, in words, above it.
    QLabel *carriesText = nullptr;
    int carriesHeight = 0;
    if (!carries.empty()) {
        carriesText = new QLabel(ToQString(carries), this);
        carriesText->setObjectName(QStringLiteral("QrCarries"));
        carriesText->setWordWrap(true);
        carriesText->setAlignment(Qt::AlignCenter);
        carriesText->setFixedWidth(std::min(kLargestCode, width));
        // The caption's height is taken at its fixed width, with one spacing added for the gap
        // below it.
        carriesHeight = carriesText->heightForWidth(carriesText->width()) + page->spacing();
    }

    auto *close = new QPushButton(ToQString(texts::kClose), this);
    close->setObjectName(QStringLiteral("QrClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // The view fits the screen it opens on, its title bar included: the
    // code takes what the password and the button leave, in whole pixels a
    // module, at most kMostPixels and no larger than kLargestCode.
    const int besides = carriesHeight + shown->sizeHint().height() + close->sizeHint().height() +
                        2 * page->spacing() + margins.top() + margins.bottom();
    const int side = std::min(
        {kLargestCode, room.width() - margins.left() - margins.right(), room.height() - besides});
    // For example, a room 700 high, with 150 taken by the other rows, gives min(640, width, 550) =
    // 550. A code of 41 modules gives 13 pixels, which is clamped to 8, so the code is 328 pixels
    // wide. A room too small even for one pixel a module still gets 1.
    modulePixels_ = std::clamp(side / code.Size(), 1, kMostPixels);

    auto *square = new QrSquare(std::move(code), modulePixels_, this);
    square->setObjectName(QStringLiteral("QrCode"));
    square->setAccessibleName(ToQString(texts::kQrTitle));
    square->setAccessibleDescription(ToQString(carries));
    if (carriesText != nullptr) {
        page->addWidget(carriesText, 0, Qt::AlignCenter);
    }
    page->addWidget(square, 0, Qt::AlignCenter);
    page->addWidget(shown);
    page->addWidget(close, 0, Qt::AlignCenter);
    // The dialog takes exactly its contents' size hint and cannot be resized.
    page->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace pinword
