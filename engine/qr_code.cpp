/*
 * Turns a text into a QR code and then into SVG. MakeQrCode encodes the text's UTF-8 bytes with
 * qrcodegen and copies the modules into a QrCode, leaving a light border of kQuietZone modules on
 * each side. QrPath walks that grid row by row and turns each horizontal run of dark modules into
 * one closed rectangle. QrSvg puts that path over a white square sized in modules and scales it by
 * pixelsPerModule.
 */
#include "qr_code.h"

#include <qrcodegen.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "utf8.h"

namespace pinword {

std::optional<QrCode> MakeQrCode(std::u16string_view text) {
    const std::string bytes = Utf8(text);
    std::array<std::uint8_t, qrcodegen_BUFFER_LEN_MAX> data;
    std::array<std::uint8_t, qrcodegen_BUFFER_LEN_MAX> code;
    // The bytes are copied into a buffer of the library's largest size, so longer text returns
    // nothing rather than overrunning it.
    if (bytes.size() > data.size()) {
        return std::nullopt;
    }
    std::copy(bytes.begin(), bytes.end(), data.begin());
    // Bytes as they are: the text may hold anything, a NUL included.
    if (!qrcodegen_encodeBinary(data.data(), bytes.size(), code.data(), qrcodegen_Ecc_MEDIUM,
                                qrcodegen_VERSION_MIN, qrcodegen_VERSION_MAX, qrcodegen_Mask_AUTO,
                                false)) {
        // Fails when no version up to the largest holds the bytes at level M.
        return std::nullopt;
    }
    const int inner = qrcodegen_getSize(code.data());
    // Version 1 is 21 modules across, so the code becomes 21 + 2 × 4 = 29.
    const int size = inner + 2 * QrCode::kQuietZone;
    std::vector<bool> dark(static_cast<std::size_t>(size * size));
    for (int y = 0; y < inner; ++y) {
        for (int x = 0; x < inner; ++x) {
            // Module (x, y) lands at (x + 4, y + 4); the border is left false, so it stays light.
            dark[static_cast<std::size_t>((y + QrCode::kQuietZone) * size + x +
                                          QrCode::kQuietZone)] =
                qrcodegen_getModule(code.data(), x, y);
        }
    }
    return QrCode(size, std::move(dark));
}

std::string QrPath(const QrCode &code) {
    std::string path;
    for (int y = 0; y < code.Size(); ++y) {
        for (int x = 0; x < code.Size();) {
            if (!code.Dark(x, y)) {
                ++x;
                continue;
            }
            int run = 1;
            // Dark is false past the right edge, so a run ends at the row's end without a bound
            // here.
            while (code.Dark(x + run, y)) {
                ++run;
            }
            // A run of three from x = 4 in row 5 gives "M4 5h3v1h-3z", a 3 by 1 rectangle.
            path += "M" + Decimal(x) + " " + Decimal(y) + "h" + Decimal(run) + "v1h-" +
                    Decimal(run) + "z";
            x += run;
        }
    }
    return path;
}

std::string QrSvg(const QrCode &code, int pixelsPerModule) {
    const std::string size = Decimal(code.Size());
    // The viewBox counts modules and the width counts pixels: 29 modules at 8 pixels each gives
    // 232.
    const std::string pixels = Decimal(code.Size() * pixelsPerModule);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + pixels + "\" height=\"" + pixels +
           "\" viewBox=\"0 0 " + size + " " + size +
           "\" shape-rendering=\"crispEdges\"><rect width=\"" + size + "\" height=\"" + size +
           "\" fill=\"#ffffff\"/><path fill=\"#000000\" d=\"" + QrPath(code) + "\"/></svg>\n";
}

}  // namespace pinword
