#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pinword {
namespace {

// Qt 6 asks for the file dialog's type column ("Folder", "%1 File") in a
// context of its own that Qt's Japanese catalogue does not have yet; the
// file dialog's context has the same words.
class FileTypeTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) {
            return {};
        }
        const QString translated =
            QCoreApplication::translate("QFileDialog", sourceText, disambiguation, n);
        if (translated != QLatin1String(sourceText)) {
            return translated;
        }
        return QCoreApplication::translate("QFileDialog", sourceText, nullptr, n);
    }

    bool isEmpty() const override { return false; }
};

}  // namespace

bool LoadQtJapanese() {
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator) &&
           QCoreApplication::installTranslator(
               new FileTypeTranslator(QCoreApplication::instance()));
}

}  // namespace pinword
