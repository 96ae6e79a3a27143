#include "fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <algorithm>

namespace pinword {
namespace {

const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
constexpr qreal kDefaultPointSize = 9;

// The named family if it is installed, else its first installed stand-in.
// Asking for an installed family spares Qt a fontconfig fallback search for
// each script of the text, which was most of the window's start-up.
QString InstalledFamily(const QString &family) {
    QStringList candidates = QFont::substitutes(family);
    candidates.prepend(family);
    // families() lists what is installed; hasFamily() would ask fontconfig
    // to resolve each missing name as an alias, which is slow.
    const QStringList families = QFontDatabase::families();
    const auto installed =
        std::find_if(candidates.begin(), candidates.end(),
                     [&](const QString &f) { return families.contains(f, Qt::CaseInsensitive); });
    return installed != candidates.end() ? *installed : family;
}

QFont JapaneseFont(const QString &family, qreal pointSize) {
    QFont font(family == kGothic ? GothicFamily() : PGothicFamily());
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

}  // namespace

void SetUpJapaneseFonts() {
    // IPA fonts share the metrics of the designed ones; the rest are other
    // Japanese fonts that Debian packages, those whose text fits the designed
    // layout first: VL Gothic does, Noto CJK's lines are too tall for it.
    QFont::insertSubstitutions(kGothic, {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                                         QStringLiteral("VL Gothic"), QStringLiteral("TakaoGothic"),
                                         QStringLiteral("Noto Sans Mono CJK JP")});
    QFont::insertSubstitutions(kPGothic,
                               {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                                QStringLiteral("VL PGothic"), QStringLiteral("TakaoPGothic"),
                                QStringLiteral("Noto Sans CJK JP")});
    // Text the window does not give a font of its own is Japanese too.
    QGuiApplication::setFont(PGothicFont(kDefaultPointSize));
}

QString GothicFamily() {
    static const QString family = InstalledFamily(kGothic);
    return family;
}

QString PGothicFamily() {
    static const QString family = InstalledFamily(kPGothic);
    return family;
}

QFont GothicFont(qreal pointSize) { return JapaneseFont(kGothic, pointSize); }

QFont PGothicFont(qreal pointSize) { return JapaneseFont(kPGothic, pointSize); }

}  // namespace pinword
