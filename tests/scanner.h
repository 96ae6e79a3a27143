#pragma once

// What a phone's scanner reads from a picture: Debian's zbarimg.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace pinword::test_support {

inline QString ScannedText(const QString &pngPath) {
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), pngPath});
    zbar.waitForFinished(60000);
    QString text = QString::fromUtf8(zbar.readAllStandardOutput());
    if (text.endsWith(u'\n')) {
        text.chop(1);
    }
    return text;
}

}  // namespace pinword::test_support
