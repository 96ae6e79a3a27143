#include "qr_view.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/texts.h"
#include "fonts.h"
#include "qt_text.h"

namespace pinword {
namespace {

constexpr int kFewestPixels = 4;
constexpr int kMostPixels = 8;
// The code is drawn no larger than this, which any screen shows whole.
constexpr int kLargestCode = 640;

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
    const int module = std::max(1, std::min(square.width(), square.height()) / code.Size());
    const int side = module * code.Size();
    const QPoint origin =
        square.topLeft() + QPoint((square.width() - side) / 2, (square.height() - side) / 2);
    painter.fillRect(square, Qt::white);
    for (int y = 0; y < code.Size(); ++y) {
        for (int x = 0; x < code.Size(); ++x) {
            if (code.Dark(x, y)) {
                painter.fillRect(origin.x() + x * module, origin.y() + y * module, module, module,
                                 Qt::black);
            }
        }
    }
}

QrView::QrView(QrCode code, std::u16string_view password, std::u16string_view carries,
               QWidget *parent)
    : QDialog(parent),
      modulePixels_(std::clamp(kLargestCode / code.Size(), kFewestPixels, kMostPixels)) {
    setObjectName(QStringLiteral("QrView"));
    setWindowTitle(ToQString(texts::kQrTitle));
    auto *page = new QVBoxLayout(this);
    auto *square = new QrSquare(std::move(code), modulePixels_, this);
    square->setObjectName(QStringLiteral("QrCode"));
    square->setAccessibleName(ToQString(texts::kQrTitle));
    square->setAccessibleDescription(ToQString(carries));
    setAccessibleDescription(ToQString(carries));
    page->addWidget(square, 0, Qt::AlignCenter);

    auto *shown = new QLabel(ToQString(password), this);
    shown->setObjectName(QStringLiteral("QrPassword"));
    QFont kana = GothicFont(9);
    kana.setPixelSize(36);
    shown->setFont(kana);
    shown->setAlignment(Qt::AlignCenter);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    page->addWidget(shown);

    auto *close = new QPushButton(ToQString(texts::kClose), this);
    close->setObjectName(QStringLiteral("QrClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    page->addWidget(close, 0, Qt::AlignCenter);
    page->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace pinword
