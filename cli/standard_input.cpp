#include "standard_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace pinword {

StandardInput::StandardInput(int descriptor) : descriptor_(descriptor) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 StandardInput::readData(char *data, qint64 maxSize) {
    if (ended_ || maxSize <= 0) {
        return 0;
    }
    for (;;) {
        const ssize_t got = ::read(descriptor_, data, static_cast<std::size_t>(maxSize));
        if (got > 0) {
            return got;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // An input left non-blocking by whatever started us: wait for it.
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{descriptor_, POLLIN, 0};
            if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) {
                continue;
            }
        }
        // The end, or an input that cannot be read further: either way, no more.
        ended_ = true;
        return got == 0 ? 0 : -1;
    }
}

}  // namespace pinword
