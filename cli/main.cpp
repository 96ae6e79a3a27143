#include <sys/ioctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "cli.h"
#include "standard_input.h"

namespace {

// The width of the terminal standard output writes to; 0 for none.
int TerminalColumns() {
    winsize size{};
    if (isatty(STDOUT_FILENO) == 0 || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
        return 0;
    }
    return size.ws_col;
}

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    pinword::StandardInput in;
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = pinword::RunCli(argc, argv, in, out, err, TerminalColumns());
    // Whatever stdio still holds must reach the output too.
    if (status != pinword::kExitCannotWrite && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
        return pinword::OutputFailed(err);
    }
    return status;
}
