#include "fonts.h"

#include <QStringList>

namespace pinword {
namespace {

const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

QFont JapaneseFont(const QString &family, qreal pointSize) {
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    return font;
}

}  // namespace

void InstallFontSubstitutions() {
    // IPA fonts share the metrics of the designed ones; the rest are other
    // Japanese fonts that Debian packages.
    QFont::insertSubstitutions(
        kGothic, {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                  QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("VL Gothic"),
                  QStringLiteral("TakaoGothic")});
    QFont::insertSubstitutions(kPGothic,
                               {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                                QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
                                QStringLiteral("TakaoPGothic")});
}

QFont GothicFont(qreal pointSize) { return JapaneseFont(kGothic, pointSize); }

QFont PGothicFont(qreal pointSize) { return JapaneseFont(kPGothic, pointSize); }

}  // namespace pinword
