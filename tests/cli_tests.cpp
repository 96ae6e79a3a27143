#include <gtest/gtest.h>

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>
#include <ostream>

#include "build_settings.h"
#include "cli.h"
#include "engine/password_engine.h"
#include "engine/qr_code.h"
#include "engine/tournament.h"
#include "scanner.h"

namespace pinword {
namespace {

struct CliRun {
    int status;
    QString out;
    QString err;
};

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

const QString kDefaultLine = QStringLiteral("すしあう　ひうきに　うさより　すいつか\n");

TEST(Cli, PrintsTheDefaultPasswordWithNoOptions) {
    const CliRun run = RunPinwordCli({});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.out, kDefaultLine);
    EXPECT_TRUE(run.err.isEmpty());
}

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

    const QJsonObject defaults =
        QJsonDocument::fromJson(RunPinwordCli({"--json"}).out.toUtf8()).object();
    EXPECT_TRUE(defaults.value("eligible").toBool(false));
    EXPECT_EQ(defaults.value("password").toString() + '\n', kDefaultLine);
}

struct BadCall {
    QStringList arguments;
    const char *mentions;
};

void PrintTo(const BadCall &call, std::ostream *os) {
    *os << call.arguments.join(u' ').toStdString();
}

class CliRejects : public testing::TestWithParam<BadCall> {};

TEST_P(CliRejects, WithOneLineAndStatusTwo) {
    const CliRun run = RunPinwordCli(GetParam().arguments);
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().mentions))) << run.err.toStdString();
}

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
        BadCall{{"--course"}, "course"}, BadCall{{"extra"}, "extra"}));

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

TEST(CliCheck, SaysOkOnlyForPasswordsTheEncodingProduces) {
    const CliRun ok = RunPinwordCli({"check", "スシアウ　ヒウキニ　ウサヨリ　スイツカ"});
    EXPECT_EQ(ok.status, kExitOk);
    EXPECT_EQ(ok.out, QStringLiteral("OK\n"));

    for (const char *bad :
         {"すしあう　ひうきに　うさより　すいつ", "すしあう　ひうきに　うさより　すいつし",
          "はしあう　ひうきに　うさより　すいつか", "すしあう　ひを"}) {
        const CliRun run = RunPinwordCli({"check", QString::fromUtf8(bad)});
        EXPECT_EQ(run.status, kExitNotAPassword) << bad;
        EXPECT_TRUE(run.out.isEmpty()) << bad;
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("pinword-cli: not a password: "))) << bad;
        EXPECT_EQ(run.err.count(u'\n'), 1) << bad;
    }
}

TEST(CliDecode, NamesThePositionThatIsWrong) {
    const CliRun run = RunPinwordCli({"decode", "すしあう　ひをきに　うさより　すいつか"});
    EXPECT_EQ(run.status, kExitNotAPassword);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err,
              QStringLiteral("pinword-cli: not a password: position 6: \"を\" is only ever the "
                             "first character\n"));
}

TEST(CliDecode, NamesACharacterBeyondTheBmpWhole) {
    const CliRun run =
        RunPinwordCli({"check", QStringLiteral("すしあうひう\U00020BB7にうさよりすいつか")});
    EXPECT_EQ(run.status, kExitNotAPassword);
    EXPECT_EQ(run.err, QStringLiteral("pinword-cli: not a password: position 7: \"\U00020BB7\" is "
                                      "not a password character\n"));
}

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

TEST(Cli, HelpAllIsTheHelp) {
    const CliRun help = RunPinwordCli({"--help"});
    const CliRun all = RunPinwordCli({"--help-all"});
    EXPECT_EQ(all.status, kExitOk);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--help-all")));
    EXPECT_EQ(all.out, help.out);
}

TEST(Cli, EchoesABadValueCutShort) {
    const CliRun run = RunPinwordCli({"--course", QString(131072, u'x')});
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_LT(run.err.size(), 300) << run.err.left(400).toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("(131072 characters)")));
}

TEST(Cli, EchoesControlAndFormatCharactersByCodeOnOneLine) {
    struct Case {
        QStringList arguments;
        const char *says;
    };
    for (const Case &c : {Case{{"--course", "a\nb"}, "\"aU+000Ab\""},
                          Case{{"--course", "\x1b[31mx"}, "\"U+001B[31mx\""},
                          Case{{"--tee", QStringLiteral("\u202Eback")}, "\"U+202Eback\""},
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

TEST(CliDecode, ReadsTheTextFromStandardInputForADash) {
    const CliRun announce = RunPinwordCli({"announce", "--season", "autumn", "--cup", "5"});
    const CliRun decode = RunPinwordCli({"decode", "--json", "-"}, announce.out.toUtf8());
    ASSERT_EQ(decode.status, kExitOk) << decode.err.toStdString();
    const QJsonObject rules =
        QJsonDocument::fromJson(decode.out.toUtf8()).object().value("rules").toObject();
    EXPECT_EQ(rules.value("Season").toInt(-1), 2);
    EXPECT_EQ(rules.value("Cup").toInt(), 5);

    QByteArray large(10 << 20, ' ');
    large.replace(large.size() / 2, 4, "\nPW:");
    const QByteArray password = QStringLiteral("すしあう　ひうきに　うさより　すいつか\n").toUtf8();
    large.replace(large.size() / 2 + 4, password.size(), password);
    const CliRun check = RunPinwordCli({"check", "-"}, large);
    EXPECT_EQ(check.status, kExitOk) << check.err.toStdString();
    EXPECT_EQ(check.out, QStringLiteral("OK\n"));

    struct Refused {
        QByteArray input;
        const char *says;
    };
    for (const Refused &r : {Refused{QByteArray("\xe3\x81\x99\xff"), "not UTF-8 text"},
                             Refused{QByteArray((16 << 20) + 1, ' '), "longer than 16 MiB"},
                             Refused{QByteArray(), "this one has 0"}}) {
        const CliRun run = RunPinwordCli({"check", "-"}, r.input);
        EXPECT_EQ(run.status, kExitNotAPassword);
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(r.says))) << run.err.toStdString();
    }
}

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

TEST(CliDecode, NamesWhereATooLongPasswordGoesOn) {
    const CliRun run = RunPinwordCli({"check", "すしあう　ひうきに　うさより　すいつかか"});
    EXPECT_EQ(run.status, kExitNotAPassword);
    EXPECT_EQ(run.err, QStringLiteral("pinword-cli: not a password: position 17: \"か\" is more "
                                      "than a password's 16 kana\n"));
    const CliRun foreign = RunPinwordCli({"check", "sushiau hiukini usayori suitsukka"});
    EXPECT_TRUE(foreign.err.contains(QStringLiteral("position 16: \"k\" is not a password")))
        << foreign.err.toStdString();
}

TEST(Cli, NamesTextThatIsNotUtf8) {
    struct Case {
        std::vector<const char *> arguments;
        int status;
        const char *says;
    };
    for (const Case &c :
         {Case{{"pinword-cli", "decode", "\xe3\x81\x99\xff"},
               kExitNotAPassword,
               "not a password: argument 2 is not UTF-8 text"},
          Case{{"pinword-cli", "check", "\xc0\xaf"}, kExitNotAPassword, "not UTF-8 text"},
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
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("code.png"));
    QProcess render;
    render.start(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), png});
    render.write(svg.toUtf8());
    render.closeWriteChannel();
    render.waitForFinished(60000);
    return test_support::ScannedText(png);
}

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

TEST(CliQr, HalfBlocksDrawTheLightModules) {
    const CliRun run = RunPinwordCli({"qr", "--url", "https://example.org/"});
    ASSERT_EQ(run.status, kExitOk);
    const QrCode code = *MakeQrCode(
        QrText(TournamentRules{}, PasswordFor(TournamentRules{}), u"https://example.org/"));
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), (code.Size() + 1) / 2);
    for (int y = 0; y < code.Size(); ++y) {
        for (int x = 0; x < code.Size(); ++x) {
            const QChar cell = lines[y / 2].at(x);
            const bool light =
                y % 2 == 0 ? (cell == u'█' || cell == u'▀') : (cell == u'█' || cell == u'▄');
            EXPECT_EQ(light, !code.Dark(x, y)) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    BadQr, CliRejects,
    testing::Values(BadCall{{"qr", "--url", "ftp://example.org/"}, "--url accepts an http"},
                    BadCall{{"qr", "--url", "example.org"}, "--url accepts"},
                    BadCall{{"qr", "extra"}, "qr takes rule options"},
                    BadCall{{"qr", "--json"}, "--json does not go with qr"},
                    BadCall{{"qr", "--course", "13"}, "--course accepts"},
                    BadCall{{"--svg"}, "--svg does not go with composing"},
                    BadCall{{"announce", "--url", "https://example.org/"},
                            "--url does not go with announce"},
                    BadCall{{"decode", "--svg", "すしあう"}, "--svg does not go with decode"}));

}  // namespace
}  // namespace pinword
