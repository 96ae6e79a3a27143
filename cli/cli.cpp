#include "cli.h"

#include <QCommandLineParser>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringView>
#include <optional>
#include <span>

#include "engine/check_table.h"
#include "engine/password_engine.h"
#include "engine/rule_lists.h"
#include "engine/rules.h"

namespace pinword {
namespace {

constexpr int kNoNumbers = -1;

// An option that picks one item of a list or option group.
struct ValueOption {
    const char *name;
    std::int16_t TournamentRules::*field;
    std::span<const std::u16string_view> items;
    // The number that names item 0, or kNoNumbers when only names are accepted.
    int firstNumber;
    // ASCII names of the items in index order, '|'-separated; may be empty.
    const char *keywords;
    const char *valueName;
    const char *description;
};

const ValueOption kValueOptions[] = {
    {"course", &TournamentRules::Course, items::kCourse, 1, "", "N",
     "Course 1 to 12, as numbered in the course list, or its item text."},
    {"tee", &TournamentRules::Tee, items::kTee, kNoNumbers, "regular|back", "TEE",
     "regular or back (レギュラー, バック)."},
    {"season", &TournamentRules::Season, items::kSeason, kNoNumbers, "spring|summer|autumn|winter",
     "SEASON", "spring, summer, autumn or winter (春, 夏, 秋, 冬)."},
    {"weather", &TournamentRules::Weather, items::kWeather, kNoNumbers, "random|sunny|rain",
     "WEATHER", "random, sunny or rain (ランダム, 100％晴, 100％雨)."},
    {"wind", &TournamentRules::WindSpeed, items::kWindSpeed, kNoNumbers, "random|strong", "WIND",
     "Wind strength: random or strong (ランダム, 強風)."},
    {"cup", &TournamentRules::Cup, items::kCup, 0, "", "N",
     "Cup position pattern 0 to 15 (0 is ランダム), or its item text."},
    {"wind-pattern", &TournamentRules::WindFix, items::kWindFix, 0, "", "N",
     "Wind pattern 0 to 15 (0 is ランダム), or its item text."},
    {"chara", &TournamentRules::Chara, items::kChara, 0, "", "N",
     "Character list index 0 to 26 (26 is キャラ限定なし), or its item text."},
    {"club", &TournamentRules::Club, items::kClub, 0, "", "N",
     "Club list index 0 to 3 (0 is クラブ限定なし), or its item text."},
    {"ball", &TournamentRules::Ball, items::kBall, 0, "", "N",
     "Ball list index 0 to 2 (0 is ボール限定なし), or its item text."},
};

// A novelty rule that is set by naming it.
struct FlagOption {
    const char *name;
    std::int16_t TournamentRules::*field;
    const char *description;
};

const FlagOption kFlagOptions[] = {
    {"mirror", &TournamentRules::Mirror, "ミラーコース: mirrored course."},
    {"expert", &TournamentRules::Senior, "上級者モード: expert mode."},
    {"no-backspin", &TournamentRules::BackSpin, "バックスピン使用不可: back spin not allowed."},
    {"big-cup", &TournamentRules::BigCup, "デカカップ: enlarged cups."},
    {"rough", &TournamentRules::Rough, "ラフに入れると＋２打: rough costs two strokes."},
    {"bunker", &TournamentRules::Banker, "バンカーに入れると＋２打: bunker costs two strokes."},
    {"tree", &TournamentRules::Tree, "木に当てると＋２打: a tree costs two strokes."},
};

const char kJsonOption[] = "json";

QString ToQString(std::u16string_view text) {
    return QStringView(text).toString();
}

std::optional<std::int16_t> ParseChoice(const ValueOption &option, const QString &value) {
    const QStringList keywords =
        QString::fromLatin1(option.keywords).split(u'|', Qt::SkipEmptyParts);
    for (qsizetype index = 0; index < keywords.size(); ++index) {
        if (value == keywords[index]) {
            return static_cast<std::int16_t>(index);
        }
    }
    for (std::size_t index = 0; index < option.items.size(); ++index) {
        if (value == ToQString(option.items[index])) {
            return static_cast<std::int16_t>(index);
        }
    }
    if (option.firstNumber != kNoNumbers) {
        bool isNumber = false;
        const int number = value.toInt(&isNumber, 10);
        const int index = number - option.firstNumber;
        if (isNumber && index >= 0 && index < static_cast<int>(option.items.size())) {
            return static_cast<std::int16_t>(index);
        }
    }
    return std::nullopt;
}

QString AcceptedValues(const ValueOption &option) {
    QString accepted;
    if (option.firstNumber != kNoNumbers) {
        const int last = option.firstNumber + static_cast<int>(option.items.size()) - 1;
        accepted = QStringLiteral("a number from %1 to %2").arg(option.firstNumber).arg(last);
    } else {
        accepted = QString::fromLatin1(option.keywords).replace(u'|', QStringLiteral(", "));
    }
    return accepted +
           QStringLiteral(" or an item text such as \"%1\"").arg(ToQString(option.items.back()));
}

void AddOptions(QCommandLineParser &parser) {
    for (const ValueOption &option : kValueOptions) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(option.name),
                                            QString::fromUtf8(option.description),
                                            QString::fromLatin1(option.valueName)));
    }
    for (const FlagOption &flag : kFlagOptions) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(flag.name),
                                            QString::fromUtf8(flag.description)));
    }
    parser.addOption(QCommandLineOption(
        QString::fromLatin1(kJsonOption),
        QStringLiteral("Print one JSON object with password, eligible and rules.")));
}

QString HelpText(const QCommandLineParser &parser) {
    QString text = parser.helpText();
    // The parser's usage line names the program by the path it was started with.
    const qsizetype endOfUsage = text.indexOf(u'\n');
    return QStringLiteral("Usage: pinword-cli [options]") + text.mid(endOfUsage);
}

QJsonObject RulesObject(const TournamentRules &rules) {
    QJsonObject object;
    for (const RuleField &field : kRuleFields) {
        object.insert(QString::fromLatin1(field.name), rules.*field.member);
    }
    return object;
}

int Compose(const QCommandLineParser &parser, QTextStream &out, QTextStream &err) {
    TournamentRules rules;
    for (const ValueOption &option : kValueOptions) {
        const QString name = QString::fromLatin1(option.name);
        if (!parser.isSet(name)) {
            continue;
        }
        const QString value = parser.value(name);
        const std::optional<std::int16_t> index = ParseChoice(option, value);
        if (!index) {
            err << QStringLiteral("pinword-cli: --%1 accepts %2, not \"%3\"")
                       .arg(name, AcceptedValues(option), value)
                << Qt::endl;
            return kExitUsage;
        }
        rules.*option.field = *index;
    }
    for (const FlagOption &flag : kFlagOptions) {
        if (parser.isSet(QString::fromLatin1(flag.name))) {
            rules.*flag.field = 1;
        }
    }

    const QString password = ToQString(PasswordFor(rules));
    if (parser.isSet(QString::fromLatin1(kJsonOption))) {
        const QJsonObject object{{QStringLiteral("password"), password},
                                 {QStringLiteral("eligible"), IsEligible(rules)},
                                 {QStringLiteral("rules"), RulesObject(rules)}};
        out << QJsonDocument(object).toJson(QJsonDocument::Compact) << Qt::endl;
    } else {
        out << password << Qt::endl;
    }
    return kExitOk;
}

}  // namespace

int RunCli(const QStringList &arguments, QTextStream &out, QTextStream &err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints the entry password of the tournament rules given as options; "
                       "rules not given keep their defaults."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    AddOptions(parser);

    if (!parser.parse(arguments)) {
        err << QStringLiteral("pinword-cli: ") << parser.errorText() << Qt::endl;
        return kExitUsage;
    }
    if (parser.isSet(helpOption)) {
        out << HelpText(parser);
        out.flush();
        return kExitOk;
    }
    if (parser.isSet(versionOption)) {
        out << QStringLiteral("pinword-cli %1").arg(QStringLiteral(PINWORD_VERSION)) << Qt::endl;
        return kExitOk;
    }
    if (!parser.positionalArguments().isEmpty()) {
        err << QStringLiteral("pinword-cli: unexpected argument \"%1\"; see --help")
                   .arg(parser.positionalArguments().constFirst())
            << Qt::endl;
        return kExitUsage;
    }
    return Compose(parser, out, err);
}

}  // namespace pinword
