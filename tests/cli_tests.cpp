/*
 * Drives the pinword-cli entry point RunCli in-process through gtest. Each test feeds it an
 * argument list and either a byte buffer or a real pipe as standard input, then captures standard
 * output and standard error into strings. Most tests compare the captured text, exit status or
 * JSON with a second run, or with the engine's own PasswordFor, Announcement, TournamentLink,
 * LinkFragment and MakeQrCode, so the CLI must give the engine's results. PipedRun runs RunCli on
 * a separate thread that reads a pipe, and uses Linux's /proc view of that thread to tell when it
 * is blocked. That lets tests feed input in pieces, leave the pipe non-blocking or signal the
 * reader mid-wait. The QR tests render and scan the SVG and check how terminal width limits the
 * text form.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <ostream>
#include <thread>
#include <vector>

#include "build_settings.h"
#include "cli.h"
#include "engine/password_engine.h"
#include "engine/qr_code.h"
#include "engine/tournament.h"
#include "scanner.h"
#include "standard_input.h"

namespace pinword {
namespace {

// The outcome of one RunCli call: its exit status and everything it wrote to standard output and
// to standard error.
struct CliRun {
    int status;
    QString out;
    QString err;
};

// Runs the CLI as a fresh process would, with the program path as argument zero. The input is
// taken by value so the QBuffer reading it stays valid for the whole call. Both streams are
// flushed before returning because QTextStream buffers, and without the flush the strings could
// come back short.
CliRun RunPinwordCli(QStringList arguments, QByteArray input = {}) {
    arguments.prepend(QStringLiteral("/usr/bin/pinword-cli"));
    CliRun run;
    QBuffer in(&input);
    in.open(QIODevice::ReadOnly);
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = RunCli(arguments, in, out, err);
    out.flush();
    err.flush();
    return run;
}

// The password the default rules give, with the line end the plain command adds: 16 kana in four
// groups of four, joined by ideographic spaces (U+3000). Other tests build their expected output
// from it.
const QString kDefaultLine = QStringLiteral("すしあう　ひうきに　うさより　すいつか\n");

// With no arguments the CLI composes the default rules' password, succeeds, and writes nothing to
// standard error.
TEST(Cli, PrintsTheDefaultPasswordWithNoOptions) {
    const CliRun run = RunPinwordCli({});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.out, kDefaultLine);
    EXPECT_TRUE(run.err.isEmpty());
}

// Rule options take either a number or keyword, or the exact item text a selection list shows.
// Both spellings of the same rules must give the same password.
TEST(Cli, NumbersAndItemTextsNameTheSameRules) {
    const CliRun byNumber =
        RunPinwordCli({"--course", "12", "--weather", "rain", "--wind", "strong", "--tee", "back"});
    const CliRun byText = RunPinwordCli({"--course", "12)川奈ホテルＧ.Ｃ.", "--weather", "100％雨",
                                         "--wind", "強風", "--tee", "バック"});
    EXPECT_EQ(byNumber.status, kExitOk);
    EXPECT_EQ(byNumber.out, QStringLiteral("ましあひ　ひうきな　うさしふ　すらつか\n"));
    EXPECT_EQ(byText.out, byNumber.out);
}

TEST(Cli, FlagsAndPatternsReachTheirSlots) {
    const CliRun run =
        RunPinwordCli({"--course", "9", "--season", "spring", "--weather", "sunny", "--wind",
                       "strong", "--cup", "1", "--mirror", "--no-backspin"});
    EXPECT_EQ(run.status, kExitOk);
    // Course 9 in spring under 100％晴 is written as rain, and marked in slot 16.
    EXPECT_EQ(run.out, QStringLiteral("□しあつ　はうきな　うさよち　すせつし\n"));
}

// --json prints an object with the password, whether the rules are eligible, and every rule field
// by name. The password has 19 characters: 16 kana plus three separators. A cup given as its full
// pattern text is read as pattern 3. A character restriction makes the password start with □ and
// the rules ineligible.
TEST(Cli, JsonCarriesPasswordEligibilityAndRules) {
    const CliRun run = RunPinwordCli({"--json", "--cup", "パターン03（152 455 435 515 331 124）",
                                      "--expert", "--chara", "アヤ"});
    ASSERT_EQ(run.status, kExitOk) << run.err.toStdString();
    const QJsonObject object = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(object.value("password").toString().size(), 19);
    EXPECT_TRUE(object.value("password").toString().startsWith(u'□'));
    EXPECT_FALSE(object.value("eligible").toBool(true));
    const QJsonObject rules = object.value("rules").toObject();
    EXPECT_EQ(rules.size(), 19);
    EXPECT_EQ(rules.value("Cup").toInt(), 3);
    EXPECT_EQ(rules.value("Senior").toInt(), 1);
    EXPECT_EQ(rules.value("Chara").toInt(), 0);
    EXPECT_EQ(rules.value("Season").toInt(), 1);
    EXPECT_EQ(rules.value("TourNo").toInt(), 1);

    // The default rules, by contrast, are eligible, and their JSON password is the plain output
    // without its line end.
    const QJsonObject defaults =
        QJsonDocument::fromJson(RunPinwordCli({"--json"}).out.toUtf8()).object();
    EXPECT_TRUE(defaults.value("eligible").toBool(false));
    EXPECT_EQ(defaults.value("password").toString() + '\n', kDefaultLine);
}

// Each numbered option takes its first and its last number, as the item at
// either end of its list.
TEST(Cli, NumberedOptionsTakeTheirFirstAndLastNumbers) {
    // Each case gives an option, the number passed, the JSON rule field it fills and the index
    // that field must hold. Course numbers start at 1 on the command line (1 → 0, 12 → 11); the
    // other options start at 0 and pass through unchanged.
    struct Case {
        const char *option;
        const char *number;
        const char *field;
        int index;
    };
    for (const Case &c :
         {Case{"--course", "1", "Course", 0}, Case{"--course", "12", "Course", 11},
          Case{"--cup", "0", "Cup", 0}, Case{"--cup", "15", "Cup", 15},
          Case{"--wind-pattern", "0", "WindFix", 0}, Case{"--wind-pattern", "15", "WindFix", 15},
          Case{"--chara", "0", "Chara", 0}, Case{"--chara", "26", "Chara", 26},
          Case{"--club", "0", "Club", 0}, Case{"--club", "3", "Club", 3},
          Case{"--ball", "0", "Ball", 0}, Case{"--ball", "2", "Ball", 2}}) {
        const CliRun run = RunPinwordCli({"--json", c.option, c.number});
        EXPECT_EQ(run.status, kExitOk)
            << c.option << ' ' << c.number << ": " << run.err.toStdString();
        const QJsonObject rules =
            QJsonDocument::fromJson(run.out.toUtf8()).object().value("rules").toObject();
        // toInt(-1) makes a missing field read as -1, so it cannot pass for index 0.
        EXPECT_EQ(rules.value(c.field).toInt(-1), c.index) << c.option << ' ' << c.number;
    }
}

// A character, club or ball restriction leaves the check character unknown,
// though the other kana are the default rules'.
TEST(Cli, ARestrictionLeavesTheCheckCharacterUnknown) {
    for (const QStringList &options :
         {QStringList{"--chara", "0"}, QStringList{"--club", "1"}, QStringList{"--ball", "2"}}) {
        // Only the first kana of the default line changes, to □. announce must carry that same
        // line right after a line end, so the password stands on a line of its own there too.
        const QString unknown = u'□' + kDefaultLine.mid(1);
        EXPECT_EQ(RunPinwordCli(options).out, unknown) << options.join(u' ').toStdString();
        const CliRun announce = RunPinwordCli(QStringList{"announce"} + options);
        EXPECT_TRUE(announce.out.contains(u'\n' + unknown)) << announce.out.toStdString();
    }
}

// One rejected call: its arguments, and a piece of text its error line must contain.
struct BadCall {
    QStringList arguments;
    const char *mentions;
};

// Lets gtest print a failing parameter as its command line instead of as raw bytes.
void PrintTo(const BadCall &call, std::ostream *os) {
    *os << call.arguments.join(u' ').toStdString();
}

class CliRejects : public testing::TestWithParam<BadCall> {};

// A rejected call exits with kExitUsage and writes nothing to standard output. It explains itself
// in exactly one line of standard error, and that line holds the expected words.
TEST_P(CliRejects, WithOneLineAndStatusTwo) {
    const CliRun run = RunPinwordCli(GetParam().arguments);
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().mentions))) << run.err.toStdString();
}

// Usage errors covered here: an unknown option; numbers outside their range (course 1–12, cup
// 0–15); values not in an option's list; a missing value; stray words; and options given to a
// command that does not take them.
INSTANTIATE_TEST_SUITE_P(
    BadInput, CliRejects,
    testing::Values(
        BadCall{{"--colour", "red"}, "colour"},
        BadCall{{"--course", "13"}, "--course accepts a number from 1 to 12"},
        BadCall{{"--course", "0"}, "--course"},
        BadCall{{"--cup", "16"}, "--cup accepts a number from 0 to 15"},
        BadCall{{"--wind-pattern", "-1"}, "--wind-pattern"}, BadCall{{"--chara", "27"}, "--chara"},
        BadCall{{"--club", "4"}, "--club"}, BadCall{{"--ball", "3"}, "--ball"},
        BadCall{{"--tee", "front"}, "--tee accepts regular, back"},
        BadCall{{"--season", "1"}, "--season"}, BadCall{{"--weather", "ランダム晴"}, "--weather"},
        BadCall{{"--wind", "calm"}, "--wind"}, BadCall{{"--course", "川奈"}, "--course"},
        BadCall{{"--course"}, "course"}, BadCall{{"extra"}, "extra"},
        BadCall{{"batch", "extra"}, "batch takes nothing, not \"extra\""},
        BadCall{{"batch", "--course", "3"}, "--course does not go with batch"}));

// A batch answers each line as the call it names would have run alone, a
// line that is no array of strings with status 2, and goes on.
TEST(CliBatch, AnswersEachLineAsTheCallAlone) {
    // Seven calls, each sent as a JSON array of strings on one line. "check -" asks for standard
    // input, so its batch answer must equal a lone run with empty input.
    const QList<QStringList> calls{{},
                                   {"--course", "12", "--tee", "back", "--mirror"},
                                   {"--course", "13"},
                                   {"decode", "--json", "ましあひ　ひうきな　うさしふ　すらつか"},
                                   {"check", "すしあう　ひXきに　うさより　すいつか"},
                                   {"check", "-"},
                                   {"link", "--url", "https://example.org/"}};
    QByteArray lines;
    for (const QStringList &call : calls) {
        // Compact output keeps each array on a single line, which the batch needs because it reads
        // one call per line.
        lines += QJsonDocument(QJsonArray::fromStringList(call)).toJson(QJsonDocument::Compact);
        lines += '\n';
    }
    // Not arrays of strings; the last line has no line end.
    lines += "--course 3\n[\"--cup\", 3]\n\n[\"--cup\", \"3\"]";
    // The batch as a whole succeeds and keeps standard error empty. Each line's status, out and
    // err come back inside that line's own JSON answer.
    const CliRun batch = RunPinwordCli({"batch"}, lines);
    EXPECT_EQ(batch.status, kExitOk) << batch.err.toStdString();
    EXPECT_EQ(batch.err, QString());
    // Splitting on line ends leaves one empty piece after the final answer. Dropping it should
    // leave 11 answers: 7 calls, 3 bad lines and the unterminated last call. So every line is
    // answered, the empty one included.
    QStringList answers = batch.out.split(u'\n');
    ASSERT_EQ(answers.takeLast(), QString()) << "each answer ends its line";
    ASSERT_EQ(answers.size(), calls.size() + 4) << batch.out.toStdString();
    const auto answer = [&answers](qsizetype index) {
        return QJsonDocument::fromJson(answers.at(index).toUtf8()).object();
    };
    // Each of the first seven answers must match the same call run alone, field by field.
    for (qsizetype i = 0; i < calls.size(); ++i) {
        const CliRun alone = RunPinwordCli(calls.at(i));
        const QJsonObject got = answer(i);
        EXPECT_EQ(got.value("status").toInt(-1), alone.status) << i;
        EXPECT_EQ(got.value("out").toString(), alone.out) << i;
        EXPECT_EQ(got.value("err").toString(), alone.err) << i;
    }
    EXPECT_EQ(answer(0).value("out").toString(), kDefaultLine);
    EXPECT_EQ(answer(2).value("status").toInt(-1), kExitUsage);
    for (const qsizetype line : {calls.size() + 1, calls.size() + 2, calls.size() + 3}) {
        const QJsonObject got = answer(line - 1);
        EXPECT_EQ(got.value("status").toInt(-1), kExitUsage) << line;
        EXPECT_EQ(got.value("out").toString(), QString()) << line;
        EXPECT_EQ(got.value("err").toString(),
                  QStringLiteral("pinword-cli: batch line %1 is not a JSON array of strings\n")
                      .arg(line));
    }
    // The unterminated last line (index 10) still runs, as --cup 3. Its output must differ from
    // the default, so the check cannot pass by accident.
    const CliRun cup = RunPinwordCli({"--cup", "3"});
    EXPECT_EQ(answer(calls.size() + 3).value("out").toString(), cup.out);
    EXPECT_NE(cup.out, kDefaultLine);
}

// Text decoding prints one "label: value" line per rule, using the window's Japanese labels. The
// last line says whether the check character matches.
TEST(CliDecode, ShowsTheRulesAsTheWindowWould) {
    const CliRun run = RunPinwordCli({"decode", "すしあう", "ひうきに", "うさより", "すいつか"});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.out, QStringLiteral("コース: 01)さくら山温泉Ｃ.Ｃ.\n"
                                      "ティ: レギュラー\n"
                                      "季節: 夏\n"
                                      "天候: ランダム\n"
                                      "カップ位置: ランダム\n"
                                      "風速: ランダム\n"
                                      "風固定: ランダム\n"
                                      "色物ルール: なし\n"
                                      "チェック文字: 一致\n"));
}

// Spring and autumn give the same password here. Plain decode names both seasons, and JSON gives
// Season as the array [0, 2]. The check character is unknown, and Chara is left out of the rules.
TEST(CliDecode, NamesBothSeasonsWhereThePasswordCannotTellThemApart) {
    const QString password =
        RunPinwordCli({"--season", "autumn", "--cup", "5", "--rough", "--tree"}).out.trimmed();
    const CliRun run = RunPinwordCli({"decode", password});
    EXPECT_TRUE(run.out.contains(QStringLiteral("季節: 春 または 秋\n"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("カップ位置: パターン05（")));
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("色物ルール: ラフに入れると＋２打、木に当てると＋２打\n")));
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("チェック文字: 不明\n")));

    const CliRun json = RunPinwordCli({"decode", "--json", password});
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(object.value("password").toString(), password);
    EXPECT_EQ(object.value("check").toString(), QStringLiteral("unknown"));
    const QJsonObject rules = object.value("rules").toObject();
    EXPECT_EQ(rules.value("Season").toArray(), QJsonArray({0, 2}));
    EXPECT_EQ(rules.value("Cup").toInt(), 5);
    EXPECT_EQ(rules.value("Rough").toInt(), 1);
    EXPECT_FALSE(rules.contains("Chara"));
}

// Katakana are accepted where the hiragana of the same password are. Each bad case fails with
// kExitNotAPassword and empty standard output. Its one error line follows a fixed prefix and names
// the cause: the kana count, positions that disagree, a wrong check character, a short text, or
// text holding two different passwords.
TEST(CliCheck, SaysOkOnlyForPasswordsTheEncodingProduces) {
    const CliRun ok = RunPinwordCli({"check", "スシアウ　ヒウキニ　ウサヨリ　スイツカ"});
    EXPECT_EQ(ok.status, kExitOk);
    EXPECT_EQ(ok.out, QStringLiteral("OK\n"));

    struct Bad {
        const char *text;
        const char *reason;
    };
    for (const Bad &bad :
         {Bad{"すしあう　ひうきに　うさより　すいつ", "a password has 16 kana, this one has 15"},
          Bad{"すしあう　ひうきに　うさより　すいつし", "positions 13, 14 and 16 do not fit"},
          Bad{"はしあう　ひうきに　うさより　すいつか",
              "position 1: \"は\" is not the check character of these rules"},
          Bad{"すしあう　ひを", "a password has 16 kana, this one has 6"},
          Bad{"すしあう　ひうきに　うさより　すいつか\nましあひ　ひうきな　うさしふ　すらつか",
              "the text holds two different passwords"}}) {
        const CliRun run = RunPinwordCli({"check", QString::fromUtf8(bad.text)});
        EXPECT_EQ(run.status, kExitNotAPassword) << bad.text;
        EXPECT_TRUE(run.out.isEmpty()) << bad.text;
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("pinword-cli: not a password: ") +
                                       QString::fromUtf8(bad.reason)))
            << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << bad.text;
    }
}

// Positions count only the kana, from 1, skipping separators: を is at position 6 and is named with
// the rule it breaks.
TEST(CliDecode, NamesThePositionThatIsWrong) {
    const CliRun run = RunPinwordCli({"decode", "すしあう　ひをきに　うさより　すいつか"});
    EXPECT_EQ(run.status, kExitNotAPassword);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err,
              QStringLiteral("pinword-cli: not a password: position 6: \"を\" is only ever the "
                             "first character\n"));
}

// A character beyond the Basic Multilingual Plane is two UTF-16 units but a single position. Here
// it is seventh, and it is echoed whole rather than as half a surrogate pair.
TEST(CliDecode, NamesACharacterBeyondTheBmpWhole) {
    const CliRun run =
        RunPinwordCli({"check", QStringLiteral("すしあうひう\U00020BB7にうさよりすいつか")});
    EXPECT_EQ(run.status, kExitNotAPassword);
    EXPECT_EQ(run.err, QStringLiteral("pinword-cli: not a password: position 7: \"\U00020BB7\" is "
                                      "not a password character\n"));
}

// Subcommand errors: decode with no text, announce with bad rule options or stray text, an unknown
// command, and options a subcommand does not take.
INSTANTIATE_TEST_SUITE_P(
    BadCommands, CliRejects,
    testing::Values(
        BadCall{{"decode"}, "decode needs a PASSWORD"},
        BadCall{{"announce", "--course", "13"}, "--course accepts a number from 1 to 12"},
        BadCall{{"announce", "--tee", "front"}, "--tee accepts"},
        BadCall{{"announce", "すしあう"}, "announce takes rule options"},
        BadCall{{"announce", "--json"}, "--json does not go with announce"},
        BadCall{{"encode", "x"}, "unknown command"},
        BadCall{{"decode", "--course", "3", "すしあう"}, "--course does not go with decode"},
        BadCall{{"check", "--json", "すしあう"}, "--json does not go with check"}));

// --help starts with a usage line and lists --wind-pattern. --version prints the program name and
// its version on one line.
TEST(Cli, HelpAndVersionSucceed) {
    const CliRun help = RunPinwordCli({"--help"});
    EXPECT_EQ(help.status, kExitOk);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: pinword-cli")))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("--wind-pattern")));
    const CliRun version = RunPinwordCli({"--version"});
    EXPECT_EQ(version.status, kExitOk);
    EXPECT_EQ(version.out, QStringLiteral("pinword-cli 0.00.0025\n"));
}

// announce must print exactly what Announcement returns for the same rules, password and build
// page address, plus a line end. The rules are read back from --json, so the comparison uses the
// CLI's own reading of the options.
TEST(CliAnnounce, PrintsTheEnginesAnnouncement) {
    for (const QStringList &options :
         {QStringList{}, QStringList{"--season", "autumn", "--cup", "5", "--rough"},
          QStringList{"--course", "9", "--weather", "sunny", "--mirror", "--tree"}}) {
        const CliRun compose = RunPinwordCli(options);
        const CliRun announce = RunPinwordCli(QStringList{"announce"} + options);
        ASSERT_EQ(announce.status, kExitOk) << announce.err.toStdString();
        const TournamentRules rules = [&] {
            const CliRun json = RunPinwordCli(QStringList{"--json"} + options);
            const QJsonObject object =
                QJsonDocument::fromJson(json.out.toUtf8()).object().value("rules").toObject();
            TournamentRules read;
            // Every rule field is filled from the JSON through its member pointer; a field the
            // JSON lacks reads as 0.
            for (const RuleField &field : kRuleFields) {
                read.*field.member = static_cast<std::int16_t>(object.value(field.name).toInt());
            }
            return read;
        }();
        const std::u16string expected = Announcement(rules, PasswordFor(rules), PINWORD_PAGE_URL);
        EXPECT_EQ(announce.out, QString::fromStdU16String(expected) + u'\n');
        // The password stands alone on its line.
        EXPECT_TRUE(announce.out.contains(u'\n' + compose.out)) << announce.out.toStdString();
    }
}

// --help-all prints the same text as --help, and --help mentions it.
TEST(Cli, HelpAllIsTheHelp) {
    const CliRun help = RunPinwordCli({"--help"});
    const CliRun all = RunPinwordCli({"--help-all"});
    EXPECT_EQ(all.status, kExitOk);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--help-all")));
    EXPECT_EQ(all.out, help.out);
}

// A bad value is echoed whole up to 40 characters. Beyond that the echo stops at 40 characters,
// adds …, and gives the full length in characters. A 131072-character value must still yield an
// error shorter than 300 characters.
TEST(Cli, EchoesABadValueCutShort) {
    struct Case {
        qsizetype length;
        QString says;
    };
    const QString forty(40, u'x');
    for (const Case &c : {Case{131072, QStringLiteral("(131072 characters)")},
                          // The longest value repeated whole, and the shortest cut.
                          Case{40, QStringLiteral("not \"%1\"\n").arg(forty)},
                          Case{41, QStringLiteral("not \"%1…\" (41 characters)\n").arg(forty)}}) {
        const CliRun run = RunPinwordCli({"--course", QString(c.length, u'x')});
        EXPECT_EQ(run.status, kExitUsage);
        EXPECT_LT(run.err.size(), 300) << run.err.left(400).toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
    }
}

// Control and invisible format characters in an echoed value are written as U+ codes, so the error
// stays on one line and no raw escape reaches the terminal. A character beyond the BMP such as
// U+1D173 gets a single code, not one per surrogate.
TEST(Cli, EchoesControlAndFormatCharactersByCodeOnOneLine) {
    struct Case {
        QStringList arguments;
        const char *says;
    };
    for (const Case &c :
         {Case{{"--course", "a\nb"}, "\"aU+000Ab\""},
          // A batch line's JSON can carry a NUL.
          Case{{"--course", QStringLiteral("a") + QChar(0) + u'b'}, "\"aU+0000b\""},
          // A blank and the neighbours of those characters show as they are.
          Case{{"--course", QStringLiteral("a b\u061B\u2010")}, "not \"a b\u061B\u2010\"\n"},
          Case{{"--course", "\x1b[31mx"}, "\"U+001B[31mx\""},
          Case{{"--tee", QStringLiteral("\u202Eback")}, "\"U+202Eback\""},
          Case{{"--tee", QStringLiteral("\U0001D173back")}, "\"U+1D173back\""},
          Case{{"--col\nour"}, "unknown option \"colU+000Aour\""},
          Case{{"decode", "x", "--\x07"}, "U+0007"}}) {
        const CliRun run = RunPinwordCli(c.arguments);
        EXPECT_EQ(run.status, kExitUsage);
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith(u'\n'));
        EXPECT_FALSE(run.err.contains(u'\x1b')) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
    }
}

// An unknown option of 100002 characters is cut the same way. The 40-character cut counts
// characters, not UTF-16 units: 50 emoji (100 units) keep 40 whole emoji followed by …. No U+FFFD
// appears from a split pair, and the stated length is 50.
TEST(Cli, CutsALongUnknownOptionAndNeverSplitsACharacter) {
    const CliRun option = RunPinwordCli({"--" + QString(100000, u'y')});
    EXPECT_EQ(option.status, kExitUsage);
    EXPECT_LT(option.err.size(), 300) << option.err.left(400).toStdString();
    EXPECT_TRUE(option.err.contains(QStringLiteral("(100000 characters)")));

    const CliRun emoji = RunPinwordCli({"--course", QStringLiteral("\U0001F600").repeated(50)});
    EXPECT_FALSE(emoji.err.contains(QChar(0xFFFD)));
    EXPECT_TRUE(emoji.err.contains(QStringLiteral("\U0001F600").repeated(40) + u'…'))
        << emoji.err.toStdString();
    EXPECT_TRUE(emoji.err.contains(QStringLiteral("(50 characters)")));
}

// With "-", decode reads its text from standard input. Here that text is a whole announcement,
// whose season line settles autumn as Season 2.
TEST(CliDecode, ReadsTheTextFromStandardInputForADash) {
    const CliRun announce = RunPinwordCli({"announce", "--season", "autumn", "--cup", "5"});
    const CliRun decode = RunPinwordCli({"decode", "--json", "-"}, announce.out.toUtf8());
    ASSERT_EQ(decode.status, kExitOk) << decode.err.toStdString();
    const QJsonObject rules =
        QJsonDocument::fromJson(decode.out.toUtf8()).object().value("rules").toObject();
    EXPECT_EQ(rules.value("Season").toInt(-1), 2);
    EXPECT_EQ(rules.value("Cup").toInt(), 5);

    // Up to the limit, exactly.
    for (const qsizetype size : {10 << 20, 16 << 20}) {
        // A buffer of spaces gets "\nPW:" and the default password laid over its middle. replace
        // swaps equal lengths, so the size stays exactly 10 MiB or 16 MiB, and even 16 MiB is
        // still read.
        QByteArray large(size, ' ');
        large.replace(large.size() / 2, 4, "\nPW:");
        const QByteArray password =
            QStringLiteral("すしあう　ひうきに　うさより　すいつか\n").toUtf8();
        large.replace(large.size() / 2 + 4, password.size(), password);
        ASSERT_EQ(large.size(), size);
        const CliRun check = RunPinwordCli({"check", "-"}, large);
        EXPECT_EQ(check.status, kExitOk) << size << ": " << check.err.toStdString();
        EXPECT_EQ(check.out, QStringLiteral("OK\n"));
    }

    struct Refused {
        QByteArray input;
        const char *says;
    };
    for (const Refused &r : {Refused{QByteArray("\xe3\x81\x99\xff"),
                                     "not UTF-8 text at byte 4 (0xFF), line 1, after \"す\""},
                             Refused{QByteArray("PW:\n\xe3\x81\x99\xe3\x81"),
                                     "not UTF-8 text at byte 8 (0xE3), line 2, after \"す\""},
                             Refused{QByteArray("\xc0\xaf"), "at byte 1 (0xC0), line 1\n"},
                             // Only the last 16 characters before it.
                             Refused{QByteArray("abcdefghijklmnopq\xff"),
                                     "at byte 18 (0xFF), line 1, after \"bcdefghijklmnopq\"\n"},
                             Refused{QByteArray((16 << 20) + 1, ' '), "longer than 16 MiB"},
                             Refused{QByteArray(), "this one has 0"}}) {
        const CliRun run = RunPinwordCli({"check", "-"}, r.input);
        EXPECT_EQ(run.status, kExitNotAPassword);
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(r.says))) << run.err.toStdString();
    }
}

// pinword-cli reading a pipe as its standard input, on another thread; the
// test writes into the pipe.
class PipedRun {
public:
    // A pipe left non-blocking, as whatever starts pinword-cli may leave its
    // standard input: a read of it fails at once while it is empty.
    enum Reading { kBlocking, kNonBlocking };

    // Makes the pipe and starts the reader thread at once. The thread stores its kernel thread id
    // for Interrupt and ReaderBlocksIn, runs RunCli over a StandardInput on the read end, and sets
    // answered_ last, after both streams are flushed.
    explicit PipedRun(QStringList arguments, Reading reading = kBlocking) {
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        read_ = ends[0];
        write_ = ends[1];
        if (reading == kNonBlocking) {
            EXPECT_EQ(fcntl(read_, F_SETFL, fcntl(read_, F_GETFL) | O_NONBLOCK), 0);
        }
        arguments.prepend(QStringLiteral("pinword-cli"));
        thread_ = std::thread([this, arguments] {
            reader_ = gettid();
            StandardInput in(read_);
            QTextStream out(&run_.out), err(&run_.err);
            run_.status = RunCli(arguments, in, out, err);
            out.flush();
            err.flush();
            answered_ = true;
        });
    }
    ~PipedRun() { Finish(); }

    // Loops because a pipe may accept only part of a write. The tests ignore SIGPIPE, so a write
    // after the read end has closed returns an error instead of ending the process.
    void Write(const QByteArray &bytes) {
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t wrote = ::write(write_, bytes.constData() + done,
                                          static_cast<std::size_t>(bytes.size() - done));
            if (wrote <= 0) {
                return;  // the reader has gone
            }
            done += wrote;
        }
    }

    // Returns once the reader has taken everything written so far, or has
    // answered without it.
    void WaitUntilRead() const {
        // FIONREAD gives the bytes still waiting in the pipe. The loop also stops if the ioctl
        // fails or the reader has already answered, so it cannot spin on a finished run.
        int unread = 1;
        while (!answered_ && ioctl(write_, FIONREAD, &unread) == 0 && unread > 0) {
            std::this_thread::yield();
        }
    }

    // Returns once the reader has taken everything written so far and waits
    // in one of these calls for more (poll() or read()), or has answered
    // without it.
    void WaitUntilBlockedIn(const std::vector<long> &calls) const {
        // Bytes still in the pipe mean the reader is not yet waiting for more, so an empty pipe is
        // awaited first. Until the thread has stored its id, reader_ is 0 and the /proc lookup
        // finds nothing, so the loop keeps waiting.
        WaitUntilRead();
        while (!answered_ && !ReaderBlocksIn(calls)) {
            std::this_thread::yield();
        }
    }
    // Accepts either call number, since the reader's wait on a non-blocking pipe may show up as
    // either.
    void WaitUntilPolling() const { WaitUntilBlockedIn({SYS_poll, SYS_ppoll}); }

    // Sends the reader's thread a signal.
    void Interrupt(int signal) const {
        // tgkill sends the signal to the reader's thread alone, within this process, rather than
        // to any thread of the process.
        EXPECT_EQ(syscall(SYS_tgkill, getpid(), reader_.load(), signal), 0);
    }

    // Ends the input, and returns once pinword-cli has answered.
    const CliRun &Finish() {
        // Closing the write end is what the reader sees as the end of input. write_ becomes -1 so
        // that a second Finish, or the destructor, does not close it again.
        if (write_ >= 0) {
            close(write_);
            write_ = -1;
        }
        return Answered();
    }

    // Returns once pinword-cli has answered without the input ending; a
    // write still under way then fails.
    const CliRun &Answered() {
        // Joining waits for the answer. The read end is closed only after that, and only once,
        // since a joined thread is no longer joinable. A writer still blocked on the pipe then
        // fails instead of waiting forever.
        if (thread_.joinable()) {
            thread_.join();
            close(read_);
        }
        return run_;
    }

private:
    // Whether the reader's thread is asleep in one of these calls, as the
    // kernel says: still in a call it was woken from is not yet asleep.
    bool ReaderBlocksIn(const std::vector<long> &calls) const {
        // Linux's per-thread /proc entries, found by the id the reader thread stored.
        const std::string task = "/proc/self/task/" + std::to_string(reader_);
        // The number of the call it is in, or "running".
        const std::string current = ProcText(task + "/syscall");
        char *end = nullptr;
        // A call number parses; "running" or empty text does not, which leaves end at the start
        // and counts as not blocked.
        const long call = std::strtol(current.c_str(), &end, 10);
        if (end == current.c_str() || std::find(calls.begin(), calls.end(), call) == calls.end()) {
            return false;
        }
        // The state follows the command name, which ends at the last ')'.
        const std::string stat = ProcText(task + "/stat");
        // The command name sits in parentheses and may itself contain ')', hence the last one. The
        // state letter comes two characters after it, and 'S' is the kernel's interruptible sleep.
        const std::size_t state = stat.rfind(')') + 2;
        return state < stat.size() && stat[state] == 'S';
    }

    // Reads at most 255 bytes of a /proc file, enough for the leading fields used here. A file
    // that cannot be opened or read gives an empty string.
    static std::string ProcText(const std::string &path) {
        const int file = open(path.c_str(), O_RDONLY);
        if (file < 0) {
            return {};
        }
        char text[256] = {};
        const ssize_t got = ::read(file, text, sizeof text - 1);
        close(file);
        return got > 0 ? std::string(text, static_cast<std::size_t>(got)) : std::string();
    }

    // read_ and write_ are the pipe's two ends, and write_ is -1 once closed. reader_ and
    // answered_ are atomic because the test thread polls them while the reader thread sets them.
    int read_ = -1;
    int write_ = -1;
    std::thread thread_;
    std::atomic<pid_t> reader_ = 0;
    std::atomic<bool> answered_ = false;
    CliRun run_{};
};

// Each case writes its input in parts and waits until each part has been taken. So the reader must
// carry on after seeing only part of the text, and the input ends only at Finish. SIGPIPE is
// ignored so that a write to a departed reader fails instead of ending the test process.
TEST(CliDecode, ReadsStandardInputToItsEndHoweverSlowlyItComes) {
    std::signal(SIGPIPE, SIG_IGN);
    const QByteArray announcement =
        RunPinwordCli({"announce", "--season", "autumn", "--cup", "5"}).out.toUtf8();
    // The offset just past the announcement's second line end, so the first part holds its first
    // two lines.
    const qsizetype secondLine = announcement.indexOf('\n', announcement.indexOf('\n') + 1) + 1;
    struct Case {
        QStringList arguments;
        QList<QByteArray> parts;
        QString says;
    };
    for (const Case &c :
         {Case{{"check", "-"}, {"すしあう　", "ひうきに　うさより　すいつか\n"}, "OK\n"},
          Case{{"check", "-"}, {"PW: ", "すしあう　ひうきに　うさより　すいつか\n"}, "OK\n"},
          // A paste arriving line by line.
          Case{{"decode", "-"},
               {announcement.left(secondLine), announcement.mid(secondLine)},
               "\n季節: 秋\n"}}) {
        PipedRun run(c.arguments);
        for (const QByteArray &part : c.parts) {
            run.Write(part);
            // Before the fix, the reader took a pause for the end.
            run.WaitUntilRead();
        }
        const CliRun &done = run.Finish();
        EXPECT_EQ(done.status, kExitOk) << done.err.toStdString();
        EXPECT_TRUE(done.out.contains(c.says)) << done.out.toStdString();
    }
}

// On a non-blocking pipe the reader must wait in poll for each next part, rather than take an
// empty read for the end of input.
TEST(CliDecode, WaitsForTheRestOfANonBlockingStandardInput) {
    std::signal(SIGPIPE, SIG_IGN);
    PipedRun run({"check", "-"}, PipedRun::kNonBlocking);
    for (const QString &part :
         {QStringLiteral("すしあう　ひうきに"), QStringLiteral("　うさより　すいつか\n")}) {
        run.Write(part.toUtf8());
        // The pipe is empty now: a read fails until more comes.
        run.WaitUntilPolling();
    }
    const CliRun &done = run.Finish();
    EXPECT_EQ(done.status, kExitOk) << done.err.toStdString();
    EXPECT_EQ(done.out, QStringLiteral("OK\n"));
}

// A signal that lands while the reader waits (one with no restart, as a
// caller may install) is no end of the input.
TEST(CliDecode, ReadsOnWhenASignalInterruptsTheWait) {
    std::signal(SIGPIPE, SIG_IGN);
    // Static, so the capture-less handler lambda can reach it and still convert to a plain
    // function pointer.
    static std::atomic<bool> interrupted = false;
    // Zero-initialised, so sa_flags has no SA_RESTART and an interrupted read or poll returns
    // early with EINTR. The previous action is saved for restoring at the end.
    struct sigaction interrupt = {};
    interrupt.sa_handler = [](int) { interrupted = true; };
    struct sigaction before = {};
    ASSERT_EQ(sigaction(SIGUSR1, &interrupt, &before), 0);
    struct Case {
        PipedRun::Reading reading;
        std::vector<long> waitsIn;
    };
    // A blocking pipe is waited on in read, a non-blocking one in poll or ppoll. The signal goes
    // out only once the reader is asleep in that call.
    for (const Case &c : {Case{PipedRun::kBlocking, {SYS_read}},
                          Case{PipedRun::kNonBlocking, {SYS_poll, SYS_ppoll}}}) {
        PipedRun run({"check", "-"}, c.reading);
        run.Write(QStringLiteral("すしあう　ひうきに").toUtf8());
        run.WaitUntilBlockedIn(c.waitsIn);
        interrupted = false;
        run.Interrupt(SIGUSR1);
        // Until it has landed: data written before it would be read instead.
        while (!interrupted) {
            std::this_thread::yield();
        }
        run.Write(QStringLiteral("　うさより　すいつか\n").toUtf8());
        const CliRun &done = run.Finish();
        EXPECT_EQ(done.status, kExitOk) << c.reading << ": " << done.err.toStdString();
        EXPECT_EQ(done.out, QStringLiteral("OK\n"));
    }
    // Puts back whatever SIGUSR1 action was there before the test.
    sigaction(SIGUSR1, &before, nullptr);
}

TEST(CliDecode, RefusesMoreThan16MiBFromAPipeAsFromAFile) {
    std::signal(SIGPIPE, SIG_IGN);
    PipedRun run({"check", "-"});
    // The reader stops at its limit: the rest has nowhere to go.
    std::thread writer([&run] {
        const QByteArray block(1 << 20, ' ');
        for (int i = 0; i < 17; ++i) {
            run.Write(block);
        }
        run.Write(QStringLiteral("すしあう　ひうきに　うさより　すいつか\n").toUtf8());
    });
    // Answered, not Finish: the input never ends, so the reader must answer by itself once it
    // passes 16 MiB, with 17 MiB written ahead of the password. The join then closes the read end,
    // so the writer's blocked write fails and its thread can be joined.
    const CliRun &done = run.Answered();
    writer.join();
    EXPECT_EQ(done.status, kExitNotAPassword);
    EXPECT_TRUE(done.err.contains(QStringLiteral("longer than 16 MiB"))) << done.err.toStdString();
}

// An announcement passed as an argument, not through standard input, also settles the season:
// autumn reads as 秋 in text and as 2 in JSON.
TEST(CliDecode, ReadsTheSeasonLineOfAnAnnouncement) {
    const CliRun announce =
        RunPinwordCli({"announce", "--season", "autumn", "--course", "5", "--cup", "5", "--rough"});
    const CliRun decode = RunPinwordCli({"decode", announce.out});
    EXPECT_TRUE(decode.out.contains(QStringLiteral("\n季節: 秋\n"))) << decode.out.toStdString();
    const CliRun json = RunPinwordCli({"decode", "--json", announce.out});
    EXPECT_EQ(QJsonDocument::fromJson(json.out.toUtf8())
                  .object()
                  .value("rules")
                  .toObject()
                  .value("Season")
                  .toInt(-1),
              2)
        << json.out.toStdString();
}

// pinword reads its own links, from whatever address, with the season they
// name: the rules of the options that made them.
TEST(CliDecode, ReadsATournamentLink) {
    // Two rule sets: autumn with cup pattern 5, and course 12 in rain and strong wind from the
    // back tee.
    const QStringList autumn = {"--course", "12", "--season", "autumn", "--cup", "5"};
    const QStringList rain = {"--course", "12",     "--weather", "rain",
                              "--wind",   "strong", "--tee",     "back"};
    const QStringList url = {"--url", "https://example.org/pw/"};
    // The link made for a test address, trimmed of its line end. The password comes from --json so
    // each decoded text can be compared with it.
    const QString link = RunPinwordCli(QStringList{"link"} + url + autumn).out.trimmed();
    const QString password =
        QJsonDocument::fromJson(RunPinwordCli(QStringList{"--json"} + autumn).out.toUtf8())
            .object()
            .value("password")
            .toString();
    struct Case {
        QString text;
        QStringList options;
    };
    // Texts that must decode to the options they came from: the link itself, an announcement
    // holding it, the same fragment under another host, port and path, a fragment with a
    // percent-encoded password and s=autumn, and romaji in p= naming the rain rules' password.
    for (const Case &c :
         {Case{link, autumn},
          Case{RunPinwordCli(QStringList{"announce"} + url + autumn).out, autumn},
          Case{QString(link).replace(QStringLiteral("https://example.org/pw/"),
                                     QStringLiteral("http://other.example.net:8080/x/index.html")),
               autumn},
          // The form links had before they were written in romaji.
          Case{QStringLiteral("https://example.org/pinword/#p=") +
                   QString::fromLatin1(QUrl::toPercentEncoding(password)) +
                   QStringLiteral("&s=autumn"),
               autumn},
          Case{QStringLiteral("https://example.org/pinword/#p=mashiahi-hiukina-usashifu-suratsuka"),
               rain}}) {
        const CliRun decode = RunPinwordCli({"decode", "--json", c.text});
        ASSERT_EQ(decode.status, kExitOk) << c.text.toStdString() << decode.err.toStdString();
        const QJsonObject read = QJsonDocument::fromJson(decode.out.toUtf8()).object();
        const QJsonObject made =
            QJsonDocument::fromJson(RunPinwordCli(QStringList{"--json"} + c.options).out.toUtf8())
                .object();
        EXPECT_EQ(read.value("password"), made.value("password")) << c.text.toStdString();
        // Only the fields decode reports, listed in kDecodedFields, are compared. Each text must
        // also pass check.
        for (const RuleField &field : kDecodedFields) {
            EXPECT_EQ(read.value("rules").toObject().value(field.name),
                      made.value("rules").toObject().value(field.name))
                << field.name << " from " << c.text.toStdString();
        }
        const CliRun check = RunPinwordCli({"check", c.text});
        EXPECT_EQ(check.status, kExitOk) << c.text.toStdString() << check.err.toStdString();
        EXPECT_EQ(check.out, QStringLiteral("OK\n"));
    }
}

// A broken link is refused with its own words, as a faulty password is.
TEST(CliDecode, SaysWhyABrokenLinkCannotBeRead) {
    struct Case {
        const char *link;
        const char *says;
    };
    // One link's p= holds a cut-off percent-encoded UTF-8 sequence, and the other's holds markup.
    // Both decode and check refuse them with kExitNotAPassword and the link's own message.
    for (const Case &c :
         {Case{"https://example.org/pinword/#p=%E3%81", "リンクの文字が壊れていて読めません。"},
          Case{"https://example.org/#s=autumn&p=<b>x</b>", "（HTMLなど）"}}) {
        for (const char *command : {"decode", "check"}) {
            const CliRun run = RunPinwordCli({command, c.link});
            EXPECT_EQ(run.status, kExitNotAPassword) << command << ' ' << c.link;
            EXPECT_TRUE(run.out.isEmpty());
            EXPECT_TRUE(run.err.startsWith(
                QStringLiteral("pinword-cli: not a password: このリンクは開けません。")))
                << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
            // One line: a command line shows no default tournament instead.
            EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        }
    }
}

// A 17th kana is named by its position as one more than a password holds. Text that is not kana
// also gets a position in its error.
TEST(CliDecode, NamesWhereATooLongPasswordGoesOn) {
    const CliRun run = RunPinwordCli({"check", "すしあう　ひうきに　うさより　すいつかか"});
    EXPECT_EQ(run.status, kExitNotAPassword);
    EXPECT_EQ(run.err, QStringLiteral("pinword-cli: not a password: position 17: \"か\" is more "
                                      "than a password's 16 kana\n"));
    const CliRun foreign = RunPinwordCli({"check", "sushiau hiukini usayori suitsukka"});
    EXPECT_TRUE(foreign.err.contains(QStringLiteral("position 16: \"k\" is not a password")))
        << foreign.err.toStdString();
}

// Uses the argc/argv form of RunCli, which takes raw bytes, with an empty QBuffer as standard
// input. Arguments count from the program name at 0, so the decode text is argument 2, and its
// byte 4 follows the three bytes of す. Arguments that are not UTF-8 are usage errors.
TEST(Cli, NamesTextThatIsNotUtf8) {
    struct Case {
        std::vector<const char *> arguments;
        int status;
        const char *says;
    };
    for (const Case &c :
         {Case{{"pinword-cli", "decode", "\xe3\x81\x99\xff"},
               kExitUsage,
               "pinword-cli: argument 2 is not UTF-8 text at byte 4 (0xFF)"},
          Case{{"pinword-cli", "check", "\xc0\xaf"}, kExitUsage, "not UTF-8 text"},
          Case{{"pinword-cli", "--course", "\xff"}, kExitUsage, "argument 2 is not UTF-8 text"}}) {
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        QBuffer in;
        in.open(QIODevice::ReadOnly);
        std::vector<char *> argv;
        for (const char *argument : c.arguments) {
            argv.push_back(const_cast<char *>(argument));
        }
        EXPECT_EQ(RunCli(static_cast<int>(argv.size()), argv.data(), in, out, err), c.status);
        err.flush();
        EXPECT_TRUE(errText.contains(QString::fromUtf8(c.says))) << errText.toStdString();
        EXPECT_EQ(errText.count(u'\n'), 1);
    }
}

// What a phone's scanner reads from an SVG image: rendered by rsvg-convert,
// read by Debian's zbarimg.
QString Scanned(const QString &svg) {
    // The PNG sits in a temporary directory, which is removed when the function returns, after
    // scanning. rsvg-convert reads the SVG from its standard input; closing the write channel ends
    // that input, and the wait allows up to 60 seconds.
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("code.png"));
    QProcess render;
    render.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), png});
    render.write(svg.toUtf8());
    render.closeWriteChannel();
    render.waitForFinished(60000);
    return test_support::ScannedText(png);
}

// With --url, the SVG must scan as exactly that address, then '#', then the LinkFragment of the
// rules and password. Without --url it must scan as the announcement text.
TEST(CliQr, ItsSvgScansAsTheLinkOrTheAnnouncement) {
    struct Case {
        QStringList options;
        QString url;
    };
    for (const Case &c :
         {Case{{"--course", "12", "--weather", "rain"}, "https://example.org/pinword/"},
          Case{{"--season", "autumn", "--cup", "5", "--rough"}, {}},
          // The longest link: a first character of three bytes, an open season, a long address.
          Case{{"--season", "autumn", "--course", "5", "--mirror", "--tree"},
               "https://players.example.org/tournaments/golf/pinword/index.html"}}) {
        QStringList arguments = QStringList{"qr", "--svg"} + c.options;
        if (!c.url.isEmpty()) {
            arguments << "--url" << c.url;
        }
        const CliRun run = RunPinwordCli(arguments);
        ASSERT_EQ(run.status, kExitOk) << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("<svg ")));
        const CliRun json = RunPinwordCli(QStringList{"--json"} + c.options);
        const QString password =
            QJsonDocument::fromJson(json.out.toUtf8()).object().value("password").toString();
        QString expected;
        if (c.url.isEmpty()) {
            expected = RunPinwordCli(QStringList{"announce"} + c.options).out;
            // chop drops the line end the CLI adds after the announcement, which the code does not
            // hold.
            expected.chop(1);
        } else {
            expected = c.url + u'#' +
                       QString::fromStdU16String(LinkFragment(
                           [&] {
                               TournamentRules rules;
                               const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8())
                                                              .object()
                                                              .value("rules")
                                                              .toObject();
                               for (const RuleField &field : kRuleFields) {
                                   rules.*field.member =
                                       static_cast<std::int16_t>(object.value(field.name).toInt());
                               }
                               return rules;
                           }(),
                           password.toStdU16String()));
        }
        EXPECT_EQ(Scanned(run.out), expected) << arguments.join(u' ').toStdString();
    }
}

// Each output line covers two module rows, so a code 25 modules wide takes 13 lines, the last
// one's lower half lying beyond the code. █ marks both rows light, ▀ only the upper (even y), and
// ▄ only the lower (odd y). A light cell is one where the code is not dark.
TEST(CliQr, HalfBlocksDrawTheLightModules) {
    const CliRun run = RunPinwordCli({"qr", "--url", "https://example.org/"});
    ASSERT_EQ(run.status, kExitOk);
    const QrCode code = *MakeQrCode(
        QrText(TournamentRules{}, PasswordFor(TournamentRules{}), u"https://example.org/"));
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), (code.Size() + 1) / 2);
    for (const QString &line : lines) {
        EXPECT_EQ(line.size(), code.Size());
    }
    for (int y = 0; y < code.Size(); ++y) {
        for (int x = 0; x < code.Size(); ++x) {
            const QChar cell = lines[y / 2].at(x);
            const bool light =
                y % 2 == 0 ? (cell == u'█' || cell == u'▀') : (cell == u'█' || cell == u'▄');
            EXPECT_EQ(light, !code.Dark(x, y)) << x << "," << y;
        }
    }
}

// qr takes rule options and --url but not --json. --svg is refused when composing, with link and
// with decode. link refuses --json, and decode refuses --url.
INSTANTIATE_TEST_SUITE_P(
    BadQr, CliRejects,
    testing::Values(BadCall{{"qr", "--url", "ftp://example.org/"}, "--url accepts an http"},
                    BadCall{{"qr", "--url", "example.org"}, "--url accepts"},
                    BadCall{{"qr", "extra"}, "qr takes rule options"},
                    BadCall{{"qr", "--json"}, "--json does not go with qr"},
                    BadCall{{"qr", "--course", "13"}, "--course accepts"},
                    BadCall{{"--svg"}, "--svg does not go with composing"},
                    BadCall{{"link", "--svg"}, "--svg does not go with link"},
                    BadCall{{"link", "--json"}, "--json does not go with link"},
                    BadCall{{"decode", "--url", "https://example.org/", "すしあう"},
                            "--url does not go with decode"},
                    BadCall{{"decode", "--svg", "すしあう"}, "--svg does not go with decode"}));

// An address that would put a wrong link into a code, or none at all, is
// refused wherever --url goes, and the complaint says what is wrong.
INSTANTIATE_TEST_SUITE_P(
    BadUrl, CliRejects,
    testing::Values(
        BadCall{{"qr", "--url", "https://example.org/\n"},
                "character 21 is a control character (U+000A)"},
        BadCall{{"link", "--url", "https://example.org/\r"}, "control character (U+000D)"},
        BadCall{{"announce", "--url", "https://example.org/\tx"},
                "character 21 is a control character (U+0009)"},
        BadCall{{"qr", "--url", "https://exa mple.org/"}, "character 12 is a blank (U+0020)"},
        BadCall{{"link", "--url", "https://example.org/\u3000"}, "blank (U+3000)"},
        BadCall{{"link", "--url", "https://"}, "names no host"},
        BadCall{{"announce", "--url", "http://"}, "names no host"},
        BadCall{{"link", "--url", "https://user@:8080/"}, "names no host"},
        BadCall{{"qr", "--url", "https://example.org/\x1b[31m"}, "control character (U+001B)"},
        BadCall{{"link", "--url", "https://example.org/\u202egro"}, "direction mark (U+202E)"},
        BadCall{{"link", "--url", "https://example.org/\u200B"},
                "character 21 is an invisible format character (U+200B)"},
        BadCall{{"announce", "--url", "https://exam\u00ADple.org/"},
                "character 13 is an invisible format character (U+00AD)"},
        BadCall{{"link", "--url", "javascript:alert(1)"}, "does not begin with http"},
        BadCall{{"qr", "--url", QStringLiteral("https://example.org/") + QString(2300, u'a')},
                "ページのアドレスが長すぎて"}));

// Every invisible format character, as Qt's Unicode tables know them, is
// refused in a page address and named with its place and code.
TEST(CliUrl, RefusesEveryInvisibleFormatCharacter) {
    int formats = 0;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if (QChar::category(code) != QChar::Other_Format) {
            continue;
        }
        ++formats;
        // (QString::fromUcs4 would drop a U+FEFF as a byte order mark.)
        QString url = QStringLiteral("https://example.org/a");
        if (QChar::requiresSurrogates(code)) {
            url += QChar(QChar::highSurrogate(code));
            url += QChar(QChar::lowSurrogate(code));
        } else {
            url += QChar(static_cast<char16_t>(code));
        }
        url += u'b';
        const CliRun run = RunPinwordCli({"link", "--url", url});
        // The expected code is hexadecimal, padded to at least four digits and upper-cased, as in
        // U+00AD or U+E0001.
        const QString named =
            QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QChar(u'0')).toUpper();
        EXPECT_EQ(run.status, kExitUsage) << named.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << named.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("character 22 is ")) &&
                    run.err.endsWith(QStringLiteral(" (%1)\n").arg(named)))
            << run.err.toStdString();
    }
    // Some 160 in Unicode 14.
    EXPECT_GT(formats, 150);
    // Characters beside them are no format characters.
    const CliRun beside = RunPinwordCli(
        {"link", "--url", QStringLiteral("https://例え.jp/ページ\u00AC\u061B\u06DE\u2070")});
    EXPECT_EQ(beside.status, kExitOk) << beside.err.toStdString();
}

// Each address form must give the link TournamentLink builds: upper-case scheme and host, an IPv6
// literal with port and file, and an address already carrying a fragment. announce must end with
// that same line. --course 5 becomes Course 4 in the rules, since courses count from 1 on the
// command line.
TEST(CliLink, PrintsTheLinkAndAnnouncesWithIt) {
    const TournamentRules autumn{.Course = 4, .Season = 2, .Cup = 5, .Rough = 1};
    const QStringList options = {"--course", "5", "--season", "autumn", "--cup", "5", "--rough"};
    for (const QString url : {"https://example.org/pinword/", "HTTPS://EXAMPLE.ORG/",
                              "http://[::1]:8080/p/index.html", "https://example.org/p/#old"}) {
        const std::u16string expected =
            TournamentLink(autumn, PasswordFor(autumn), url.toStdU16String());
        ASSERT_FALSE(expected.empty()) << url.toStdString();
        const CliRun link = RunPinwordCli(QStringList{"link", "--url", url} + options);
        EXPECT_EQ(link.status, kExitOk) << link.err.toStdString();
        EXPECT_EQ(link.out, QString::fromStdU16String(expected) + u'\n');
        const CliRun announce = RunPinwordCli(QStringList{"announce", "--url", url} + options);
        EXPECT_EQ(announce.out, QString::fromStdU16String(Announcement(autumn, PasswordFor(autumn),
                                                                       url.toStdU16String())) +
                                    u'\n');
        EXPECT_TRUE(announce.out.endsWith(u'\n' + link.out)) << announce.out.toStdString();
    }
    // Only a build with no page address makes a bare link fail, naming --url.
    if (std::u16string_view(PINWORD_PAGE_URL).empty()) {
        const CliRun bare = RunPinwordCli({"link"});
        EXPECT_EQ(bare.status, kExitUsage);
        EXPECT_EQ(bare.err, QStringLiteral("pinword-cli: link needs --url: this build knows no "
                                           "page address\n"));
    }
}

// Lines wider than the terminal wrap, and a wrapped code scans as nothing.
TEST(CliQr, WritesNoCodeIntoATerminalNarrowerThanIt) {
    struct Case {
        QStringList arguments;
        int columns;
        int status;
    };
    // The width handed to RunCli is the terminal's column count. The default code prints at 81
    // columns but not 80, and the short link fits 80 but not 40. --svg and a width of 0 are not
    // limited. A refusal names the width and points to --svg.
    for (const Case &c : {Case{{"qr"}, 80, kExitUsage}, Case{{"qr"}, 81, kExitOk},
                          Case{{"qr"}, 0, kExitOk}, Case{{"qr", "--svg"}, 20, kExitOk},
                          Case{{"qr", "--url", "https://example.org/"}, 80, kExitOk},
                          Case{{"qr", "--url", "https://example.org/"}, 40, kExitUsage}}) {
        QByteArray input;
        QBuffer in(&input);
        in.open(QIODevice::ReadOnly);
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        const int status =
            RunCli(QStringList{"pinword-cli"} + c.arguments, in, out, err, c.columns);
        out.flush();
        err.flush();
        const QString what = c.arguments.join(u' ') + QStringLiteral(" in %1").arg(c.columns);
        EXPECT_EQ(status, c.status) << what.toStdString();
        if (status == kExitUsage) {
            EXPECT_TRUE(outText.isEmpty());
            EXPECT_EQ(errText.count(u'\n'), 1) << errText.toStdString();
            EXPECT_TRUE(errText.contains(QStringLiteral("--svg"))) << errText.toStdString();
            EXPECT_TRUE(errText.contains(QStringLiteral("has %1").arg(c.columns)));
        } else {
            EXPECT_FALSE(outText.isEmpty()) << what.toStdString();
        }
    }
}

}  // namespace
}  // namespace pinword
