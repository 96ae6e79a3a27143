#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pinword {

// A QR code as its modules, the quiet zone of four modules on every side
// included: what every front end draws.
class QrCode {
public:
    static constexpr int kQuietZone = 4;

    QrCode(int size, std::vector<bool> dark) : size_(size), dark_(std::move(dark)) {}

    // Modules across (and down), quiet zone included.
    int Size() const { return size_; }
    bool Dark(int x, int y) const {
        return x >= 0 && y >= 0 && x < size_ && y < size_ &&
               dark_[static_cast<std::size_t>(y * size_ + x)];
    }

private:
    int size_;
    std::vector<bool> dark_;
};

// The code of a text (as UTF-8): the lowest version that holds it, error
// correction level M. Nothing where no version holds it.
std::optional<QrCode> MakeQrCode(std::u16string_view text);

// The dark modules as SVG path data in module units, a rectangle per run
// of dark modules in a row.
std::string QrPath(const QrCode &code);

// The code as an SVG image, light background included, so that it reads
// on any page.
std::string QrSvg(const QrCode &code, int pixelsPerModule = 8);

}  // namespace pinword
