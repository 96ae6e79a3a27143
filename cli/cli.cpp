#include "cli.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringView>
#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "build_settings.h"
#include "engine/alphabet.h"
#include "engine/check_table.h"
#include "engine/decode.h"
#include "engine/page_address.h"
#include "engine/password_engine.h"
#include "engine/posted.h"
#include "engine/qr_code.h"
#include "engine/rule_lists.h"
#include "engine/rules.h"
#include "engine/texts.h"
#include "engine/tournament.h"
#include "engine/tournament_state.h"
#include "engine/utf8.h"
#include "ui/qt_text.h"

namespace pinword {
namespace {

// The rules the command line spells, in --help's order: those that pick an
// item (a list or an option group), or the novelty rules set by naming them.
std::vector<const Rule *> CliRules(bool flags) {
    std::vector<const Rule *> picked;
    for (const Rule &rule : kRules) {
        if (rule.cli.option != nullptr && (rule.kind == RuleKind::Check) == flags) {
            picked.push_back(&rule);
        }
    }
    std::sort(picked.begin(), picked.end(),
              [](const Rule *a, const Rule *b) { return a->cli.helpRank < b->cli.helpRank; });
    return picked;
}

const std::vector<const Rule *> kValueOptions = CliRules(false);
const std::vector<const Rule *> kFlagOptions = CliRules(true);

QString OptionName(const Rule *rule) { return QString::fromLatin1(rule->cli.option); }

const char kJsonOption[] = "json";
const char kUrlOption[] = "url";
const char kSvgOption[] = "svg";

std::optional<std::int16_t> ParseChoice(const Rule &option, const QString &value) {
    const QStringList keywords =
        QString::fromLatin1(option.cli.keywords).split(u'|', Qt::SkipEmptyParts);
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
    if (option.cli.firstNumber != kNamesOnly) {
        bool isNumber = false;
        const int number = value.toInt(&isNumber, 10);
        const int index = number - option.cli.firstNumber;
        if (isNumber && index >= 0 && index < static_cast<int>(option.items.size())) {
            return static_cast<std::int16_t>(index);
        }
    }
    return std::nullopt;
}

// Control and format characters: in a complaint they would break its line,
// drive the terminal or reorder the text around them.
constexpr std::pair<char32_t, char32_t> kControlsAndFormats[] = {
    {0x0000, 0x001F}, {0x007F, 0x009F}, {0x00AD, 0x00AD}, {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD}, {0x070F, 0x070F}, {0x180E, 0x180E}, {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x206F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}, {0xE0000, 0xE007F},
};

bool IsControlOrFormat(char32_t code) {
    return IsFormatCharacter(code) ||
           std::any_of(
               std::begin(kControlsAndFormats), std::end(kControlsAndFormats),
               [code](const auto &range) { return code >= range.first && code <= range.second; });
}

// A value as a complaint repeats it: quoted, cut to a readable length, and
// with control and format characters named by their code ("U+000A").
QString Echo(const QString &value) {
    constexpr qsizetype kLongest = 40;
    const QList<uint> codes = value.toUcs4();
    QString shown;
    for (qsizetype i = 0; i < std::min(codes.size(), kLongest); ++i) {
        const char32_t code = codes[i];
        shown +=
            IsControlOrFormat(code)
                ? QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QChar(u'0')).toUpper()
                : QString::fromUcs4(&code, 1);
    }
    if (codes.size() <= kLongest) {
        return u'"' + shown + u'"';
    }
    return QStringLiteral("\"%1…\" (%2 characters)").arg(shown).arg(codes.size());
}

QString AcceptedValues(const Rule &option) {
    QString accepted;
    const int first = option.cli.firstNumber;
    if (first != kNamesOnly) {
        const int last = first + static_cast<int>(option.items.size()) - 1;
        accepted = QStringLiteral("a number from %1 to %2").arg(first).arg(last);
    } else {
        accepted = QString::fromLatin1(option.cli.keywords).replace(u'|', QStringLiteral(", "));
    }
    return accepted +
           QStringLiteral(" or an item text such as \"%1\"").arg(ToQString(option.items.back()));
}

void AddOptions(QCommandLineParser &parser) {
    for (const Rule *option : kValueOptions) {
        parser.addOption(QCommandLineOption(OptionName(option),
                                            QString::fromUtf8(option->cli.description),
                                            QString::fromLatin1(option->cli.valueName)));
    }
    for (const Rule *flag : kFlagOptions) {
        parser.addOption(
            QCommandLineOption(OptionName(flag), QString::fromUtf8(flag->cli.description)));
    }
    parser.addOption(QCommandLineOption(
        QString::fromLatin1(kJsonOption),
        QStringLiteral("Print one JSON object with password, eligible and rules.")));
    parser.addOption(QCommandLineOption(
        QString::fromLatin1(kUrlOption),
        QStringLiteral("link, announce, qr: the http(s) address of the hosted page, which the "
                       "tournament link begins with (default: the build's page address, if any; "
                       "without one, announce has no link line and the code carries the "
                       "announcement)."),
        QStringLiteral("URL")));
    parser.addOption(QCommandLineOption(QString::fromLatin1(kSvgOption),
                                        QStringLiteral("qr: print the code as an SVG image.")));
}

QString HelpText(const QCommandLineParser &parser) {
    QString text = parser.helpText();
    // The parser's usage line names the program by the path it was started with.
    const qsizetype endOfUsage = text.indexOf(u'\n');
    return QStringLiteral(
               "Usage: pinword-cli [options] [announce|link|qr|decode PASSWORD|check PASSWORD]") +
           text.mid(endOfUsage);
}

QJsonObject RulesObject(const TournamentRules &rules) {
    QJsonObject object;
    for (const RuleField &field : kRuleFields) {
        object.insert(QString::fromLatin1(field.name), rules.*field.member);
    }
    return object;
}

// The rules the options name; nothing (after saying why) for a bad value.
std::optional<TournamentRules> RulesFromOptions(const QCommandLineParser &parser,
                                                QTextStream &err) {
    TournamentRules rules;
    for (const Rule *option : kValueOptions) {
        const QString name = OptionName(option);
        if (!parser.isSet(name)) {
            continue;
        }
        const QString value = parser.value(name);
        const std::optional<std::int16_t> index = ParseChoice(*option, value);
        if (!index) {
            err << QStringLiteral("pinword-cli: --%1 accepts %2, not %3")
                       .arg(name, AcceptedValues(*option), Echo(value))
                << Qt::endl;
            return std::nullopt;
        }
        rules.*option->field = *index;
    }
    for (const Rule *flag : kFlagOptions) {
        if (parser.isSet(OptionName(flag))) {
            rules.*flag->field = 1;
        }
    }
    return rules;
}

// What a command is handed: the command line, the tournament its options
// name (the defaults for a command that takes no rules), and where it reads
// and writes.
struct Call {
    const QCommandLineParser &parser;
    Tournament tournament;
    QIODevice &in;
    int terminalColumns;
    QTextStream &out;
    QTextStream &err;
};

int Compose(const Call &call) {
    const TournamentRules &rules = call.tournament.Rules();
    const QString password = ToQString(call.tournament.Shown());
    if (call.parser.isSet(QString::fromLatin1(kJsonOption))) {
        const QJsonObject object{{QStringLiteral("password"), password},
                                 {QStringLiteral("eligible"), IsEligible(rules)},
                                 {QStringLiteral("rules"), RulesObject(rules)}};
        call.out << QJsonDocument(object).toJson(QJsonDocument::Compact) << Qt::endl;
    } else {
        call.out << password << Qt::endl;
    }
    return kExitOk;
}

// The verdict on the check character: a word for JSON, a caption for people.
struct VerdictNames {
    QString word;
    QString caption;
};

VerdictNames NamesOf(CheckVerdict verdict) {
    switch (verdict) {
        case CheckVerdict::Matches:
            return {QStringLiteral("matches"), QStringLiteral("一致")};
        case CheckVerdict::Differs:
            return {QStringLiteral("differs"), QStringLiteral("不一致")};
        case CheckVerdict::Unknown:
            break;
    }
    return {QStringLiteral("unknown"), QStringLiteral("不明")};
}

QString Explain(const DecodeError &error, const QString &text) {
    const QString at = QStringLiteral("position %1").arg(error.position);
    const std::u16string given = text.toStdU16String();
    const QString character = ToQString(QuotedCharacter(
        std::u16string_view(given).substr(error.start, error.length), u"\"", u"\""));
    switch (error.fault) {
        case DecodeFault::WrongLength:
            return error.length == 0
                       ? QStringLiteral("a password has 16 kana, this one has %1")
                             .arg(error.position - 1)
                       : QStringLiteral("position %1: %2 is more than a password's 16 kana")
                             .arg(error.position + 1)
                             .arg(character);
        case DecodeFault::NotInAlphabet:
            return QStringLiteral("%1: %2 is not a password character").arg(at, character);
        case DecodeFault::CheckOnlyKana:
            return QStringLiteral("%1: %2 is only ever the first character").arg(at, character);
        case DecodeFault::WrongConstant:
            return QStringLiteral("%1 holds the same kana in every password, not %2")
                .arg(at, character);
        case DecodeFault::NeverYielded:
            return QStringLiteral("%1: no rules put %2 here").arg(at, character);
        case DecodeFault::SeasonContradiction:
            return QStringLiteral(
                "position 7 says winter while position 4 says neither summer nor winter");
        case DecodeFault::NoPasswordLine:
            return QStringLiteral("no line of the text is only a password");
        case DecodeFault::TwoPasswords:
            return QStringLiteral("the text holds two different passwords");
        case DecodeFault::RewriteContradiction:
            break;
    }
    return QStringLiteral(
        "positions 13, 14 and 16 do not fit together: no course, season and weather give them");
}

// No post holds more than this: a longer text on standard input is refused
// once this much is read, so that whatever is piped in, the memory used stays
// bounded, and a pipe, a file and a terminal meet the same limit.
constexpr qint64 kLongestInput = 16 << 20;

// Reads the input to its end, or until it proves longer than kLongestInput.
QByteArray ReadInput(QIODevice &in) {
    QByteArray bytes;
    while (bytes.size() <= kLongestInput && !in.atEnd()) {
        const QByteArray chunk =
            in.read(std::min<qint64>(kLongestInput + 1 - bytes.size(), 1 << 16));
        if (chunk.isEmpty() && (in.atEnd() || !in.isSequential())) {
            break;
        }
        bytes += chunk;
    }
    return bytes;
}

// Where the first byte that is not UTF-8 text stands: its number, its line,
// and the text before it on that line.
QString BadByte(const QByteArray &bytes, std::size_t at) {
    const std::string_view text(bytes.constData(), at);
    const std::size_t lineStart =
        text.rfind('\n') == std::string_view::npos ? 0 : text.rfind('\n') + 1;
    const auto line = std::count(text.begin(), text.end(), '\n') + 1;
    const QString before =
        QString::fromUtf8(text.substr(lineStart).data(), static_cast<qsizetype>(at - lineStart));
    const QString hex =
        QStringLiteral("%1")
            .arg(static_cast<unsigned char>(bytes[static_cast<qsizetype>(at)]), 2, 16, QChar(u'0'))
            .toUpper();
    QString where = QStringLiteral("byte %1 (0x%2), line %3").arg(at + 1).arg(hex).arg(line);
    if (!before.isEmpty()) {
        // The last characters before it, as a complaint repeats text.
        const QList<uint> codes = before.toUcs4();
        constexpr qsizetype kShown = 16;
        const QList<uint> last = codes.mid(std::max<qsizetype>(0, codes.size() - kShown));
        where += QStringLiteral(", after %1")
                     .arg(Echo(QString::fromUcs4(
                         reinterpret_cast<const char32_t *>(last.constData()), last.size())));
    }
    return where;
}

// The text to read: the arguments after the command (the groups may come
// separately), or standard input for "-"; nothing where the input is too
// long or not UTF-8 text.
std::optional<QString> PasswordText(const QStringList &positional, QIODevice &in,
                                    QTextStream &err) {
    if (positional.size() != 2 || positional.at(1) != QStringLiteral("-")) {
        return positional.mid(1).join(u' ');
    }
    const QByteArray bytes = ReadInput(in);
    if (bytes.size() > kLongestInput) {
        err << QStringLiteral(
                   "pinword-cli: not a password: the standard input is longer than "
                   "16 MiB")
            << Qt::endl;
        return std::nullopt;
    }
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const std::size_t valid = Utf8Length(view);
    if (valid != view.size()) {
        err << QStringLiteral(
                   "pinword-cli: not a password: the standard input is not UTF-8 "
                   "text at %1")
                   .arg(BadByte(bytes, valid))
            << Qt::endl;
        return std::nullopt;
    }
    return ToQString(*FromUtf8(view));
}

QJsonValue DecodedValue(const DecodedPassword &decoded, std::int16_t TournamentRules::*field) {
    const std::vector<std::int16_t> values = PossibleValues(decoded, field);
    if (values.size() == 1) {
        return values.front();
    }
    QJsonArray array;
    for (std::int16_t value : values) {
        array.append(value);
    }
    return array;
}

void PrintDecoded(const DecodedPassword &decoded, QTextStream &out) {
    for (const RuleLine &line : RuleLines(decoded)) {
        out << ToQString(line.Joined()) << Qt::endl;
    }
    out << QStringLiteral("チェック文字: ") << NamesOf(decoded.check).caption << Qt::endl;
}

// The code in a UTF-8 terminal: two rows of modules to a line of half
// blocks, light modules drawn, as on a terminal's dark background.
QString HalfBlocks(const QrCode &code) {
    QString text;
    for (int y = 0; y < code.Size(); y += 2) {
        for (int x = 0; x < code.Size(); ++x) {
            const bool upper = !code.Dark(x, y);
            const bool lower = y + 1 < code.Size() && !code.Dark(x, y + 1);
            text += upper && lower ? u'█' : upper ? u'▀' : lower ? u'▄' : u' ';
        }
        text += u'\n';
    }
    return text;
}

// What --url says, or the build's page address; an empty text for none.
// Nothing, after saying why, where --url is no page address.
std::optional<QString> PageUrl(const QCommandLineParser &parser, QTextStream &err) {
    if (!parser.isSet(QString::fromLatin1(kUrlOption))) {
        return QString::fromStdU16String(std::u16string(PINWORD_PAGE_URL));
    }
    const QString url = parser.value(QString::fromLatin1(kUrlOption));
    const PageAddressCheck check = CheckPageAddress(url.toStdU16String());
    if (check.Ok()) {
        return url;
    }
    // The character named, counted as people count them, and whole where it
    // lies beyond the BMP.
    const qsizetype at =
        QStringView(url).first(static_cast<qsizetype>(check.at)).toUcs4().size() + 1;
    const QString character =
        QStringLiteral("U+%1")
            .arg(QStringView(url).mid(static_cast<qsizetype>(check.at)).toUcs4().value(0), 4, 16,
                 QChar(u'0'))
            .toUpper();
    QString why;
    switch (check.fault) {
        case PageAddressFault::NotHttp:
            why = QStringLiteral("it does not begin with http:// or https://");
            break;
        case PageAddressFault::NoHost:
            why = QStringLiteral("it names no host");
            break;
        case PageAddressFault::Blank:
            why = QStringLiteral("character %1 is a blank (%2)").arg(at).arg(character);
            break;
        case PageAddressFault::Control:
            why = QStringLiteral("character %1 is a control character (%2)").arg(at).arg(character);
            break;
        case PageAddressFault::Direction:
            why = QStringLiteral("character %1 is a direction mark (%2)").arg(at).arg(character);
            break;
        case PageAddressFault::Format:
            why = QStringLiteral("character %1 is an invisible format character (%2)")
                      .arg(at)
                      .arg(character);
            break;
        case PageAddressFault::None:
            break;
    }
    err << QStringLiteral(
               "pinword-cli: --url accepts an http:// or https:// address with a host; "
               "%1 is none: %2")
               .arg(Echo(url), why)
        << Qt::endl;
    return std::nullopt;
}

int Qr(const Call &call) {
    const std::optional<QrCode> code = call.tournament.Code();
    if (!code) {
        call.err << QStringLiteral("pinword-cli: ") << ToQString(texts::kQrTooLong) << Qt::endl;
        return kExitUsage;
    }
    if (call.parser.isSet(QString::fromLatin1(kSvgOption))) {
        call.out << QString::fromStdString(QrSvg(*code));
        return kExitOk;
    }
    // Wrapped lines make a code no scanner reads.
    if (call.terminalColumns > 0 && call.terminalColumns < code->Size()) {
        call.err << QStringLiteral(
                        "pinword-cli: the code is %1 columns wide and this terminal has %2; "
                        "--svg writes it as an image%3")
                        .arg(code->Size())
                        .arg(call.terminalColumns)
                        .arg(call.tournament.PageAddress().empty()
                                 ? QStringLiteral(", and --url makes it a shorter link")
                                 : QString())
                 << Qt::endl;
        return kExitUsage;
    }
    call.out << HalfBlocks(*code);
    return kExitOk;
}

int Announce(const Call &call) {
    call.out << ToQString(call.tournament.Announcement()) << Qt::endl;
    return kExitOk;
}

int Link(const Call &call) {
    if (call.tournament.PageAddress().empty()) {
        call.err << QStringLiteral(
                        "pinword-cli: link needs --url: this build knows no page address")
                 << Qt::endl;
        return kExitUsage;
    }
    call.out << ToQString(call.tournament.Link()) << Qt::endl;
    return kExitOk;
}

// What a text holds to decode: the password and the season a link gives
// beside it (-1 for none), or, for a broken link, why it cannot be read.
struct ToDecode {
    QString password;
    std::int16_t season = -1;
    bool fromLink = false;
    QString broken;
};

// A link is read as the page opens it, whatever the address before it: the
// kana after "#p=" and the season after "&s=".
ToDecode FromReceived(const QString &text) {
    const std::u16string received = text.toStdU16String();
    const std::optional<std::u16string_view> fragment = LinkFragmentIn(received);
    const auto content = fragment ? LinkContentOf(*fragment) : std::nullopt;
    if (!content) {
        return {text, -1, false, {}};
    }
    if (const auto *fault = std::get_if<ReadBackFault>(&*content)) {
        // Its first line: the rest says what the window and the page show
        // instead, which a command line does not.
        const std::u16string_view message = fault->message;
        return {{}, -1, true, ToQString(message.substr(0, message.find(u'\n')))};
    }
    const auto &link = std::get<LinkContent>(*content);
    return {ToQString(link.password), link.season, true, {}};
}

int ReadPassword(const Call &call, bool checkOnly) {
    const std::optional<QString> given =
        PasswordText(call.parser.positionalArguments(), call.in, call.err);
    if (!given) {
        return kExitNotAPassword;
    }
    const ToDecode read = FromReceived(*given);
    if (!read.broken.isEmpty()) {
        call.err << QStringLiteral("pinword-cli: not a password: ") << read.broken << Qt::endl;
        return kExitNotAPassword;
    }
    DecodeResult result = DecodePassword(read.password.toStdU16String(), read.season);
    if (const auto *error = std::get_if<DecodeError>(&result)) {
        call.err << QStringLiteral("pinword-cli: not a password: ")
                 << Explain(*error, read.password) << Qt::endl;
        return kExitNotAPassword;
    }
    DecodedPassword &decoded = std::get<DecodedPassword>(result);
    // A link writes an unknown check character as "?": shown as these rules
    // show it, as the window and the page show a link.
    const char16_t first = decoded.text.front();
    if (read.fromLink && decoded.check == CheckVerdict::Unknown &&
        (first == kPlaceholder || first == kFallback)) {
        decoded.text.front() = PasswordFor(decoded.readings.front()).front();
    }
    if (checkOnly && decoded.check == CheckVerdict::Differs) {
        call.err << QStringLiteral(
                        "pinword-cli: not a password: position 1: \"%1\" is not the check "
                        "character of these rules")
                        .arg(ToQString(decoded.text).front())
                 << Qt::endl;
        return kExitNotAPassword;
    }
    if (checkOnly) {
        call.out << QStringLiteral("OK") << Qt::endl;
    } else if (call.parser.isSet(QString::fromLatin1(kJsonOption))) {
        QJsonObject rules;
        for (const RuleField &field : kDecodedFields) {
            rules.insert(QString::fromLatin1(field.name), DecodedValue(decoded, field.member));
        }
        const QJsonObject object{{QStringLiteral("password"), ToQString(decoded.text)},
                                 {QStringLiteral("rules"), rules},
                                 {QStringLiteral("check"), NamesOf(decoded.check).word}};
        call.out << QJsonDocument(object).toJson(QJsonDocument::Compact) << Qt::endl;
    } else {
        PrintDecoded(decoded, call.out);
    }
    return kExitOk;
}

int Decode(const Call &call) { return ReadPassword(call, false); }
int Check(const Call &call) { return ReadPassword(call, true); }

// What a command takes besides --help and --version.
enum Takes : unsigned {
    kTakesRules = 1U << 0,     // the rule options
    kTakesJson = 1U << 1,      // --json
    kTakesUrl = 1U << 2,       // --url
    kTakesSvg = 1U << 3,       // --svg
    kTakesPassword = 1U << 4,  // a PASSWORD after the command; without it, nothing
};

struct Command {
    // As typed; composing has no word of its own.
    const char16_t *name;
    // As complaints name it.
    const char16_t *called;
    unsigned takes;
    int (*run)(const Call &);
};

int Run(const QStringList &arguments, QIODevice &in, int terminalColumns, QTextStream &out,
        QTextStream &err);

// One call a line, for scripts that make many: each line a JSON array of the
// arguments, answered at once by a JSON line of the status and what the call
// wrote, so that a script keeps one process instead of starting one a call.
int Batch(const Call &call) {
    QByteArray line;
    int number = 0;
    for (bool more = true; more;) {
        char byte = 0;
        more = call.in.getChar(&byte);
        if (more && byte != '\n') {
            line += byte;
            continue;
        }
        if (!more && line.isEmpty()) {
            break;
        }
        ++number;
        const QJsonDocument document = QJsonDocument::fromJson(line);
        line.clear();
        QStringList arguments{QStringLiteral("pinword-cli")};
        const QJsonArray array = document.array();
        for (const QJsonValue &value : array) {
            arguments << value.toString();
        }
        const bool wellFormed = document.isArray() && std::all_of(array.begin(), array.end(),
                                                                  [](const QJsonValue &value) {
                                                                      return value.isString();
                                                                  });
        QString written;
        QString complaints;
        int status = kExitUsage;
        {
            QTextStream out(&written);
            QTextStream err(&complaints);
            if (wellFormed) {
                // No call of a batch reads standard input: that is where the lines come from.
                QBuffer nothing;
                nothing.open(QIODevice::ReadOnly);
                status = Run(arguments, nothing, 0, out, err);
            } else {
                err << QStringLiteral("pinword-cli: batch line %1 is not a JSON array of strings")
                           .arg(number)
                    << Qt::endl;
            }
        }
        const QJsonObject answer{{QStringLiteral("status"), status},
                                 {QStringLiteral("out"), written},
                                 {QStringLiteral("err"), complaints}};
        call.out << QJsonDocument(answer).toJson(QJsonDocument::Compact) << Qt::endl;
        if (call.out.status() != QTextStream::Ok) {
            break;
        }
    }
    return kExitOk;
}

constexpr Command kCommands[] = {
    {u"", u"composing", kTakesRules | kTakesJson, Compose},
    {u"announce", u"announce", kTakesRules | kTakesUrl, Announce},
    {u"link", u"link", kTakesRules | kTakesUrl, Link},
    {u"qr", u"qr", kTakesRules | kTakesUrl | kTakesSvg, Qr},
    {u"decode", u"decode", kTakesPassword | kTakesJson, Decode},
    {u"check", u"check", kTakesPassword, Check},
    {u"batch", u"batch", 0, Batch},
};

const Command *CommandNamed(const QString &name) {
    for (const Command &command : kCommands) {
        if (name == QStringView(command.name)) {
            return &command;
        }
    }
    return nullptr;
}

// Why the command line does not fit its command, if it does not. The faults
// are looked for in one order, so that a call with two always names the same.
std::optional<QString> Misfit(const Command &command, const QCommandLineParser &parser) {
    const QString called = QString::fromUtf16(command.called);
    const auto notWith = [&called](const QString &option) {
        return QStringLiteral("--%1 does not go with %2").arg(option, called);
    };
    const auto given = [&command, &parser](const char *option, unsigned takes) {
        return (command.takes & takes) == 0 && parser.isSet(QString::fromLatin1(option));
    };
    for (const auto &[option, takes] :
         {std::pair{kUrlOption, kTakesUrl}, {kSvgOption, kTakesSvg}}) {
        if (given(option, takes)) {
            return notWith(QString::fromLatin1(option));
        }
    }
    const QStringList positional = parser.positionalArguments();
    const bool password = (command.takes & kTakesPassword) != 0;
    if (password && positional.size() < 2) {
        return QStringLiteral("%1 needs a PASSWORD").arg(called);
    }
    // A password to read carries its own rules.
    for (const auto *options : {&kValueOptions, &kFlagOptions}) {
        for (const Rule *option : *options) {
            if (given(option->cli.option, kTakesRules)) {
                return notWith(OptionName(option));
            }
        }
    }
    if (given(kJsonOption, kTakesJson)) {
        return notWith(QString::fromLatin1(kJsonOption));
    }
    if (!password && positional.size() > 1) {
        return ((command.takes & kTakesRules) != 0 ? QStringLiteral("%1 takes rule options, not %2")
                                                   : QStringLiteral("%1 takes nothing, not %2"))
            .arg(called, Echo(positional.at(1)));
    }
    return std::nullopt;
}

int Run(const QStringList &arguments, QIODevice &in, int terminalColumns, QTextStream &out,
        QTextStream &err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prints the entry password of the tournament rules given as options; rules not given "
        "keep their defaults.\n"
        "  pinword-cli announce [options]  prints the announcement to post for those rules\n"
        "  pinword-cli link [options]      prints the tournament link (--url)\n"
        "  pinword-cli qr [options]        prints a QR code of the tournament (--url, --svg)\n"
        "  pinword-cli decode PASSWORD     shows the rules a password holds\n"
        "  pinword-cli check PASSWORD      says OK for a password the game's encoding can "
        "produce\n"
        "  pinword-cli batch               reads a JSON array of arguments a line from "
        "standard input and answers each at once with a JSON line of its status, output and "
        "complaints\n"
        "A PASSWORD may be hiragana, katakana, half-width katakana or romaji, with any "
        "separators, a whole announcement, or a tournament link (from any address). A PASSWORD "
        "of \"-\" is read from standard input, read to its end (up to 16 MiB).\n"
        "A URL is an http:// or https:// address (the scheme in any case) with a host, and "
        "no blank, control, direction or other invisible format character.\n"
        "qr writes no code into a terminal narrower than the code: its lines would wrap and "
        "no scanner would read it; --svg, or --url for a shorter code, serves instead."));
    parser.addPositionalArgument(
        QStringLiteral("command"),
        QStringLiteral("announce, link, qr, or decode or check with a PASSWORD."),
        QStringLiteral("[announce|link|qr|decode PASSWORD|check PASSWORD]"));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    AddOptions(parser);

    if (!parser.parse(arguments)) {
        // The parser would repeat an unknown option whole, whatever it holds.
        const QStringList unknown = parser.unknownOptionNames();
        err << QStringLiteral("pinword-cli: ")
            << (unknown.isEmpty() ? parser.errorText()
                                  : QStringLiteral("unknown option %1").arg(Echo(unknown.first())))
            << Qt::endl;
        return kExitUsage;
    }
    // A plain QCoreApplication has no Qt options of its own: --help-all is --help.
    if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"))) {
        out << HelpText(parser);
        return kExitOk;
    }
    if (parser.isSet(versionOption)) {
        out << QStringLiteral("pinword-cli %1").arg(QStringLiteral(PINWORD_VERSION)) << Qt::endl;
        return kExitOk;
    }
    const QString name = parser.positionalArguments().value(0);
    const Command *command = CommandNamed(name);
    if (command == nullptr) {
        err << QStringLiteral(
                   "pinword-cli: unknown command %1; the commands are announce, link, qr, decode "
                   "and check")
                   .arg(Echo(name))
            << Qt::endl;
        return kExitUsage;
    }
    if (const std::optional<QString> misfit = Misfit(*command, parser)) {
        err << QStringLiteral("pinword-cli: ") << *misfit << Qt::endl;
        return kExitUsage;
    }
    TournamentRules rules;
    if ((command->takes & kTakesRules) != 0) {
        const std::optional<TournamentRules> given = RulesFromOptions(parser, err);
        if (!given) {
            return kExitUsage;
        }
        rules = *given;
    }
    QString url;
    if ((command->takes & kTakesUrl) != 0) {
        const std::optional<QString> given = PageUrl(parser, err);
        if (!given) {
            return kExitUsage;
        }
        url = *given;
    }
    // The box starts empty: a command line holds no check character from
    // the game for the tournament to keep.
    return command->run({parser,
                         Tournament::Loaded(url.toStdU16String()).WithBox({}).WithRules(rules), in,
                         terminalColumns, out, err});
}

}  // namespace

int RunCli(const QStringList &arguments, QIODevice &in, QTextStream &out, QTextStream &err,
           int terminalColumns) {
    const int status = Run(arguments, in, terminalColumns, out, err);
    out.flush();
    if (out.status() != QTextStream::Ok) {
        return OutputFailed(err);
    }
    return status;
}

int OutputFailed(QTextStream &err) {
    err << QStringLiteral("pinword-cli: cannot write the output") << Qt::endl;
    return kExitCannotWrite;
}

int RunCli(int argc, char *argv[], QIODevice &in, QTextStream &out, QTextStream &err,
           int terminalColumns) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        const std::optional<std::u16string> argument = FromUtf8(argv[i]);
        // A command line that is not text is bad input, whichever argument
        // it is: no option or command can be told from it.
        if (!argument) {
            const QByteArray bytes(argv[i]);
            err << QStringLiteral("pinword-cli: argument %1 is not UTF-8 text at %2")
                       .arg(i)
                       .arg(BadByte(
                           bytes, Utf8Length(std::string_view(
                                      bytes.constData(), static_cast<std::size_t>(bytes.size())))))
                << Qt::endl;
            return kExitUsage;
        }
        arguments << ToQString(*argument);
    }
    return RunCli(arguments, in, out, err, terminalColumns);
}

}  // namespace pinword
