#pragma once

#include <QDialog>
#include <string_view>

#include "engine/qr_code.h"

namespace pinword {

// The tournament's QR code, for a phone to scan off the screen, with the
// password written large beneath it. Esc or 閉じる closes it.
class QrView : public QDialog {
    Q_OBJECT

public:
    // carries: in words, what the code carries, for a screen reader.
    QrView(QrCode code, std::u16string_view password, std::u16string_view carries = {},
           QWidget *parent = nullptr);

    // Screen pixels a module takes: never fewer than four.
    int ModulePixels() const { return modulePixels_; }

private:
    int modulePixels_;
};

// Paints a QR code's modules, light background and quiet zone included.
void PaintQrCode(QPainter &painter, const QrCode &code, QRect square);

}  // namespace pinword
