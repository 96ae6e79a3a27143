#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "cli.h"

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QFile in;
    in.open(stdin, QIODevice::ReadOnly);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = pinword::RunCli(argc, argv, in, out, err);
    // Whatever stdio still holds must reach the output too.
    if (status != pinword::kExitCannotWrite && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
        return pinword::OutputFailed(err);
    }
    return status;
}
