// Build step: writes the window icon's design as PNG files for the icon theme.
// Usage: pinword-write-icons DIRECTORY SIZE...
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include "ui/app_icon.h"

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 3) {
        QTextStream(stderr) << "usage: pinword-write-icons DIRECTORY SIZE...\n";
        return 2;
    }
    const QDir directory(arguments.at(1));
    for (const QString &size : arguments.mid(2)) {
        const QString path = directory.filePath(QStringLiteral("pinword-%1.png").arg(size));
        if (!pinword::DrawAppIcon(size.toInt()).save(path)) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
