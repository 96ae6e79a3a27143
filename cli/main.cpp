#include <QCoreApplication>
#include <QTextStream>

#include "cli.h"

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return pinword::RunCli(app.arguments(), out, err);
}
