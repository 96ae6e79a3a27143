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
    // carries: in words, what the code carries, for a screen reader. room:
    // the room the view has, its title bar left out; by default, the screen
    // it opens on.
    QrView(QrCode code, std::u16string_view password, std::u16string_view carries = {},
           QWidget *parent = nullptr, QSize room = {});

    // Screen pixels a module takes: whole, as many as the room allows, up to 8.
    int ModulePixels() const { return modulePixels_; }

private:
    int modulePixels_ = 1;
};

// Paints a QR code's modules, light background and quiet zone included.
void PaintQrCode(QPainter &painter, const QrCode &code, QRect square);

}  // namespace pinword
