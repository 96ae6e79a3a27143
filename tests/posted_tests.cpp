// Passwords as players post them, the announcement and the tournament link.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "engine/decode.h"
#include "engine/password_engine.h"
#include "engine/posted.h"
#include "engine/read_back.h"
#include "engine/tournament.h"
#include "engine/utf8.h"

namespace pinword {
namespace {

using R = TournamentRules;

// Converts UTF-16 text to a UTF-8 std::string, so that gtest failure messages and parameter
// printouts show the kana as readable text.
std::string Printable(std::u16string_view text) { return Utf8(text); }

// Each password kana in romaji, as a player might type it.
const std::map<char16_t, std::pair<std::u16string_view, std::u16string_view>> kSpellings = {
    {u'あ', {u"a", u"a"}},    {u'い', {u"i", u"i"}},    {u'う', {u"u", u"u"}},
    {u'え', {u"e", u"e"}},    {u'か', {u"ka", u"ka"}},  {u'き', {u"ki", u"ki"}},
    {u'く', {u"ku", u"ku"}},  {u'け', {u"ke", u"ke"}},  {u'さ', {u"sa", u"sa"}},
    {u'し', {u"shi", u"si"}}, {u'す', {u"su", u"su"}},  {u'せ', {u"se", u"se"}},
    {u'た', {u"ta", u"ta"}},  {u'ち', {u"chi", u"ti"}}, {u'つ', {u"tsu", u"tu"}},
    {u'て', {u"te", u"te"}},  {u'な', {u"na", u"na"}},  {u'に', {u"ni", u"ni"}},
    {u'は', {u"ha", u"ha"}},  {u'ひ', {u"hi", u"hi"}},  {u'ふ', {u"fu", u"hu"}},
    {u'へ', {u"he", u"he"}},  {u'ま', {u"ma", u"ma"}},  {u'み', {u"mi", u"mi"}},
    {u'む', {u"mu", u"mu"}},  {u'や', {u"ya", u"ya"}},  {u'ゆ', {u"yu", u"yu"}},
    {u'よ', {u"yo", u"yo"}},  {u'ら', {u"ra", u"ra"}},  {u'り', {u"ri", u"ri"}},
    {u'を', {u"wo", u"wo"}},  {u'ん', {u"nn", u"n'"}},
};

// Picks the column of kSpellings to use: Hepburn takes the first spelling of each pair and Kunrei
// the second. The two differ only for し, ち, つ, ふ and ん.
enum class Spelling { Hepburn, Kunrei };

// Builds a romaji form of a password, one kana at a time, so that tests can feed the decoder what
// a player might type. With upper set, the letters come out in capitals, as in "SUSHIAU".
std::u16string Romaji(std::u16string_view password, Spelling spelling, bool upper = false) {
    std::u16string text;
    for (char16_t c : password) {
        // A character missing from the table, such as □, ？ or a separator, has no romaji and is
        // handled below rather than spelled.
        const auto found = kSpellings.find(c);
        if (found == kSpellings.end()) {
            text += c == u'\u3000' ? u' ' : c;
            continue;
        }
        // The ternary picks the first or second string of the pair. Each letter is then copied,
        // possibly raised to upper case.
        for (char16_t letter :
             spelling == Spelling::Hepburn ? found->second.first : found->second.second) {
            // Only a to z are shifted to capitals. The apostrophe in the second spelling of ん,
            // "n'", passes through unchanged.
            text += upper && letter >= u'a' && letter <= u'z' ? letter - u'a' + u'A' : letter;
        }
    }
    return text;
}

// Returns the text with every hiragana turned into its katakana, leaving separators, □ and other
// characters alone.
std::u16string Katakana(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t &c : out) {
        // The hiragana block ぁ to ゖ sits exactly 0x60 below its katakana. So あ (U+3042) plus 0x60
        // gives ア (U+30A2), and ん becomes ン.
        if (c >= u'ぁ' && c <= u'ゖ') {
            c = static_cast<char16_t>(c + 0x60);
        }
    }
    return out;
}

// Rule sets whose passwords hold many different kana, ん and を among them.
const R kRuleSets[] = {
    R{},
    R{.Course = 11, .Tee = 1, .Weather = 2, .WindSpeed = 1},
    R{.Course = 8, .Season = 0, .Weather = 1, .Cup = 1, .Mirror = 1},
    R{.Course = 3, .Season = 3, .Cup = 9, .WindSpeed = 1, .WindFix = 13, .Rough = 1, .Tree = 1},
    R{.Course = 6,
      .Tee = 1,
      .Season = 2,
      .Weather = 1,
      .Cup = 14,
      .WindFix = 7,
      .Senior = 1,
      .BackSpin = 1,
      .BigCup = 1,
      .Banker = 1},
};

// For each rule set, every posted form of its password must decode to the same hiragana text and
// readings as the bare password.
TEST(Posted, EveryFormReadsAsTheHiragana) {
    for (const R &rules : kRuleSets) {
        // PasswordFor yields the 19-character text: four groups of four kana, joined by three
        // ideographic spaces at indices 4, 9 and 14.
        const std::u16string password = PasswordFor(rules);
        // The decode of the password as generated is the reference that every form below is
        // compared with.
        const DecodeResult plain = DecodePassword(password);
        ASSERT_TRUE(std::holds_alternative<DecodedPassword>(plain));
        // Drops the three group separators to get the 16 kana alone. Indices 0 to 3, 5 to 8, 10 to
        // 13 and 15 to 18 are kept.
        const std::u16string kana = password.substr(0, 4) + password.substr(5, 4) +
                                    password.substr(10, 4) + password.substr(15, 4);
        // Builds the half-width katakana form of the 16 kana, which has no separators.
        std::u16string halfWidth;
        for (char16_t c : kana) {
            // kFull and kHalf list the same 32 password kana in the same order, so an index found
            // in one names its partner in the other. Both are static, so they are built once for
            // the whole loop.
            static const std::u16string_view kFull =
                u"あいうえかきくけさしすせたちつてなにはひふへまみむやゆよらりをん";
            static const std::u16string_view kHalf = u"ｱｲｳｴｶｷｸｹｻｼｽｾﾀﾁﾂﾃﾅﾆﾊﾋﾌﾍﾏﾐﾑﾔﾕﾖﾗﾘｦﾝ";
            // Each half-width katakana is a single UTF-16 unit, so kHalf[at] lines up with kFull.
            // A character not in kFull, such as □, is copied unchanged.
            const std::size_t at = kFull.find(c);
            halfWidth += at == std::u16string_view::npos ? c : kHalf[at];
        }
        // The forms cover the ways players post a password. These are katakana, half-width kana,
        // both romaji spellings and capitals, quotes, and punctuation or line breaks inside the
        // password. They also include blanks and invisible characters, a variation selector,
        // labels and long-vowel marks, pluses, emoji, and message lines around the password. Some
        // forms use password with its separators and others use kana without them, so both are
        // exercised.
        const std::u16string forms[] = {
            Katakana(password),
            halfWidth,
            Romaji(password, Spelling::Hepburn),
            Romaji(kana, Spelling::Kunrei),
            Romaji(password, Spelling::Hepburn, true),
            u"「" + password + u"」",
            u"\"" + kana + u"\"",
            u"`" + Romaji(password, Spelling::Kunrei) + u"`",
            kana.substr(0, 4) + u"-" + kana.substr(4, 4) + u"/" + kana.substr(8, 4) + u"." +
                kana.substr(12, 2) + u"," + kana.substr(14),
            kana.substr(0, 4) + u"\n" + kana.substr(4, 4) + u"\r\n" + kana.substr(8),
            // Blanks and invisible characters anywhere.
            kana.substr(0, 3) + u"\t" + kana.substr(3, 3) + u"\u00A0" + kana.substr(6, 3) +
                u"\u200B" + kana.substr(9, 3) + u"\uFEFF" + kana.substr(12, 2) + u"\u200E" +
                kana.substr(14, 1) + u"\u202E" + kana.substr(15),
            // The first variation selector, where the ideographs end.
            kana.substr(0, 8) + u"\uFE00" + kana.substr(8),
            u"参加パスワードです\n\n  " + password + u"  \nよろしく！",
            // Labels, the input method's long-vowel mark and tildes, pluses, decorations.
            u"パスワード：" + password,
            u"PW: " + password,
            u"参加パスワード：" + kana.substr(0, 4) + u"ー" + kana.substr(4, 4) + u"ｰ" +
                kana.substr(8, 4) + u"〜" + kana.substr(12, 2) + u"～" + kana.substr(14),
            Romaji(kana.substr(0, 4), Spelling::Hepburn) + u"+" +
                Romaji(kana.substr(4, 8), Spelling::Kunrei) + u"+" +
                Romaji(kana.substr(12), Spelling::Hepburn),
            u"\u26F3" + password + u"\u2605",
            u"\U0001F000" + kana.substr(0, 8) + u"\U0001FAFF" + kana.substr(8),
            u"\u203B " + kana.substr(0, 8) + u"\U0001F3CC\uFE0F\u200D\u2642\uFE0F" +
                kana.substr(8) + u" \U0001F1EF\U0001F1F5",
            u"大会です\nパス: " + password + u"\nよろしく\U0001F64F",
        };
        // Each form must decode and give back the canonical hiragana with ideographic spaces,
        // whatever spacing or script it was posted in.
        for (const std::u16string &form : forms) {
            const DecodeResult read = DecodePassword(form);
            const auto *decoded = std::get_if<DecodedPassword>(&read);
            // Printable(form) labels a failure with the form that caused it, since the forms array
            // has no names.
            ASSERT_NE(decoded, nullptr) << Printable(form);
            EXPECT_EQ(decoded->text, password) << Printable(form);
            // The readings must match those of the bare password exactly. No form may add a
            // reading or drop one.
            EXPECT_EQ(decoded->readings, std::get<DecodedPassword>(plain).readings)
                << Printable(form);
        }
        // The announcement's season line settles spring or autumn.
        const DecodeResult announced = DecodePassword(Announcement(rules, password, u""));
        ASSERT_TRUE(std::holds_alternative<DecodedPassword>(announced));
        EXPECT_EQ(std::get<DecodedPassword>(announced).readings, std::vector<R>{rules});
    }
}

// A posted text paired with the canonical password it should decode to.
struct ReadForm {
    std::u16string_view text;
    std::u16string_view password;
};

// gtest finds this overload through argument-dependent lookup. It uses it to print a parameter, so
// failures show the text as UTF-8 instead of raw bytes.
void PrintTo(const ReadForm &form, std::ostream *os) { *os << Printable(form.text); }

// Parameterized fixture; each ReadForm value becomes its own test.
class ReadForms : public testing::TestWithParam<ReadForm> {};

TEST_P(ReadForms, ReadAsThePassword) {
    const DecodeResult read = DecodePassword(GetParam().text);
    const auto *decoded = std::get_if<DecodedPassword>(&read);
    ASSERT_NE(decoded, nullptr);
    // The comparison is made as UTF-8 so that a mismatch prints both passwords readably.
    EXPECT_EQ(Printable(decoded->text), Printable(GetParam().password));
}

// An input method takes n before a consonant as ん.
INSTANTIATE_TEST_SUITE_P(SingleN, ReadForms,
                         testing::Values(ReadForm{u"nshiau hiukina usayori sukutsuka",
                                                  u"んしあう　ひうきな　うさより　すくつか"},
                                         ReadForm{u"□shiau hiukini usayori suinka",
                                                  u"□しあう　ひうきに　うさより　すいんか"},
                                         ReadForm{u"□SHIAU HIUKINI USAYORI SUINKA",
                                                  u"□しあう　ひうきに　うさより　すいんか"}));

// An ASCII "?" typed in the check-character position is read as the full-width ？ that the decoder
// uses there.
TEST(Posted, AnAsciiQuestionMarkFirstIsTheFallback) {
    const DecodeResult read = DecodePassword(u"?しあう ひうきに うさより すいつか");
    ASSERT_TRUE(std::holds_alternative<DecodedPassword>(read));
    // front() is the first code unit, the check character; the rest of the password is not
    // examined here.
    EXPECT_EQ(std::get<DecodedPassword>(read).text.front(), u'？');
}

// One undecodable text together with everything the decoder and the read-back must report about
// it.
struct FaultyForm {
    std::u16string_view text;
    // The character number the fault is charged to, from 1 to 16. It is 0 when no single password
    // line was found or two differing ones were, and 1 for empty or blank input.
    int position;
    DecodeFault fault;
    // The exact part of text that the error's start and length must cover. It is empty when the
    // fault lies past the last character typed.
    std::u16string_view selected;
    std::u16string_view says;  // in the read-back's message
};

void PrintTo(const FaultyForm &form, std::ostream *os) { *os << Printable(form.text); }

// Parameterized fixture over FaultyForm, so that each faulty text runs as its own test.
class FaultyForms : public testing::TestWithParam<FaultyForm> {};

// The decoder must name the character number and fault kind and select the offending characters.
// ReadBack must then report the same selection in a message that quotes them.
TEST_P(FaultyForms, NameThePositionAndSelectIt) {
    const FaultyForm &form = GetParam();
    const DecodeResult result = DecodePassword(form.text);
    const auto *error = std::get_if<DecodeError>(&result);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->position, form.position);
    EXPECT_EQ(error->fault, form.fault);
    // Slicing the input with start and length checks the selection itself. In "suitsuxa", for
    // example, it must be the two letters "xa" that spell one character, not just the "x".
    EXPECT_EQ(Printable(form.text.substr(error->start, error->length)), Printable(form.selected));

    const ReadBackResult read = ReadBack(form.text);
    const auto &fault = std::get<ReadBackFault>(read);
    // The first 17 code units are the fixed heading: the sentence, its full stop and a line break.
    EXPECT_EQ(fault.message.substr(0, 17), u"このパスワードは読み込めません。\n");
    // says is matched anywhere in the message, so a case need give only the part that names the
    // position and the characters.
    EXPECT_NE(fault.message.find(form.says), std::u16string::npos) << Printable(fault.message);
    // What the front ends select.
    EXPECT_EQ(fault.selectionStart, error->start);
    EXPECT_EQ(fault.selectionLength, error->length);
    // Nothing quoted can turn the message around.
    EXPECT_EQ(
        fault.message.find_first_of(u"\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u200F"),
        std::u16string::npos);
}

// The cases pin down which character a fault is charged to. A text that is too long or too short
// is charged to its first character that no password holds. An announcement with one bad line is
// charged within that line. A kana with a voicing mark is one wrong character, not a right one
// plus extra. The cases also fix the wording of each message kind and show that bidirectional
// controls and lone surrogates are named by code rather than quoted.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaultyForms,
    testing::Values(
        FaultyForm{u"sushiau hiukini usayori suitsuxa", 16, DecodeFault::NotInAlphabet, u"xa",
                   u"16文字目の「xa」"},
        FaultyForm{u"SUSHIAU HIUKINI USAYORI SUITSUKO", 16, DecodeFault::NotInAlphabet, u"KO",
                   u"16文字目の「KO」"},
        FaultyForm{u"sushiau hiukini usayori suitsu", 16, DecodeFault::WrongLength, u"",
                   u"16文字目から先がありません"},
        // にゃ is one character, not ん and や.
        FaultyForm{u"sushiau hiukini usayori suitsunya", 16, DecodeFault::NotInAlphabet, u"nya",
                   u"16文字目の「nya」"},
        // Full-width letters are romaji too: ｚａ is ざ.
        FaultyForm{u"すしあう　ひうきに　うさより　すいつｚａ", 16, DecodeFault::NotInAlphabet,
                   u"ｚａ", u"16文字目の「ｚａ」"},
        FaultyForm{u"す\u3099しあう　ひうきに　うさより　すいつか", 1, DecodeFault::NotInAlphabet,
                   u"す\u3099", u"1文字目の「す\u3099」"},
        FaultyForm{u"す\u3099\u3099しあう　ひうきに　うさより　すいつか", 1,
                   DecodeFault::NotInAlphabet, u"す\u3099\u3099", u"1文字目の「す\u3099\u3099」"},
        FaultyForm{u"すしあう　ひう\u202Eきに　うさより　すいつxか", 16, DecodeFault::NotInAlphabet,
                   u"x", u"16文字目の「x」"},
        // Too long or too short, the first character no password holds is the fault.
        FaultyForm{u"…suitsukka", 4, DecodeFault::NotInAlphabet, u"k", u"4文字目の「k」"},
        FaultyForm{u"sushiau hiukini usayori suitsukka", 16, DecodeFault::NotInAlphabet, u"k",
                   u"16文字目の「k」"},
        FaultyForm{u"すしあう　ひうＸきに　うさより　すいつかか", 7, DecodeFault::NotInAlphabet,
                   u"Ｘ", u"7文字目の「Ｘ」"},
        FaultyForm{u"すしあう　ひう〒に　うさより", 7, DecodeFault::NotInAlphabet, u"〒",
                   u"7文字目の「〒」"},
        FaultyForm{u"すしあう　ひうきに　うさより　すいつかか", 16, DecodeFault::WrongLength, u"か",
                   u"16文字目のあとに余分な文字"},
        // One wrong kana in a pasted announcement: that line's fault.
        FaultyForm{u"大会です\nましあひ　ひうぎな　うさしふ　すらつか\nコース: 12", 7,
                   DecodeFault::NotInAlphabet, u"ぎ", u"7文字目の「ぎ」"},
        FaultyForm{u"大会です\nPW: ましあひ　ひうきな　うさしふ　す@らつか\nよろしく", 14,
                   DecodeFault::NotInAlphabet, u"@", u"14文字目の「@」"},
        FaultyForm{u"すしあう　ひう\x07に　うさより　すいつか", 7, DecodeFault::NotInAlphabet,
                   u"\x07", u"7文字目のU+0007は"},
        FaultyForm{u"すしあう　ひう\u05D0にうさよりすいつか", 7, DecodeFault::NotInAlphabet,
                   u"\u05D0", u"7文字目のU+05D0は"},
        FaultyForm{u"ｽｼｱｳ ﾋｳｷﾆ ｳｻﾖﾘ ｽｲﾂｶﾞ", 16, DecodeFault::NotInAlphabet, u"ｶﾞ",
                   u"16文字目の「ｶﾞ」"},
        // One short, a mark typed apart still makes its kana another character.
        FaultyForm{u"すしあう　ひうきに　うさより　すいか゛", 15, DecodeFault::NotInAlphabet,
                   u"か゛", u"15文字目の「か゛」"},
        FaultyForm{u"すしあう　ひうきに　うさより　すいぬ゛", 15, DecodeFault::NotInAlphabet,
                   u"ぬ゛", u"15文字目の「ぬ゛」"},
        FaultyForm{u"大会のお知らせ\nよろしくお願いします", 0, DecodeFault::NoPasswordLine, u"",
                   u"パスワードだけが書かれた行が見つかりません"},
        FaultyForm{u"す\nし\nあ", 0, DecodeFault::NoPasswordLine, u"",
                   u"パスワードだけが書かれた行が見つかりません"},
        // One character after a label is what the line holds.
        FaultyForm{u"PW: あ", 2, DecodeFault::WrongLength, u"", u"2文字目から先がありません"},
        FaultyForm{u"すしあう ひうきに うさより すいつか\nましあひ ひうきな うさしふ すらつか", 0,
                   DecodeFault::TwoPasswords, u"ましあひ ひうきな うさしふ すらつか",
                   u"違うパスワードが2つ"},
        // Every message of a read, as the window and the page show it.
        FaultyForm{u"", 1, DecodeFault::WrongLength, u"",
                   u"パスワードが入力されていません。16文字のパスワードを入力してください。"},
        FaultyForm{u" 　 ", 1, DecodeFault::WrongLength, u"", u"パスワードが入力されていません。"},
        FaultyForm{
            u"すしあうひうき", 8, DecodeFault::WrongLength, u"",
            u"パスワードが短すぎます。8文字目から先がありません（パスワードは16文字です）。"},
        FaultyForm{
            u"すしあう　ひうきに　うさより　すいつか　あい", 16, DecodeFault::WrongLength, u"あい",
            u"パスワードが長すぎます。16文字目のあとに余分な文字があります（パスワードは16文字"
            u"です）。"},
        FaultyForm{u"すしあう　ひXきに　うさより　すいつか", 6, DecodeFault::NotInAlphabet, u"X",
                   u"6文字目の「X」は、パスワードに使われない文字です。"},
        FaultyForm{u"すしあう　ひうきに　うさよヲ　すいつか", 12, DecodeFault::CheckOnlyKana, u"ヲ",
                   u"12文字目の「ヲ」は、1文字目（チェック文字）にしか使われません。"},
        FaultyForm{u"すしいう　ひうきに　うさより　すいつか", 3, DecodeFault::WrongConstant, u"い",
                   u"3文字目は必ず「あ」です。「い」ではありません。"},
        FaultyForm{u"すしあう　ひうきま　うさより　すいつか", 8, DecodeFault::NeverYielded, u"ま",
                   u"8文字目に「ま」が来ることはありません。"},
        FaultyForm{u"すしあつ　ひうあに　うさより　すいつか", 7, DecodeFault::SeasonContradiction,
                   u"あ", u"7文字目の「あ」は冬を表しますが、4文字目は冬を表していません。"},
        FaultyForm{u"すしあう　ひうきに　うさより　にいつか", 13, DecodeFault::RewriteContradiction,
                   u"に", u"13文字目の「に」が、14文字目と16文字目の天候と合いません。"},
        FaultyForm{u"  すしあうひうきにうさよりすいつ？", 16, DecodeFault::NotInAlphabet, u"？",
                   u"16文字目の「？」は"},
        FaultyForm{u"すしあう ひう\U00020BB7に うさより すいつか", 7, DecodeFault::NotInAlphabet,
                   u"\U00020BB7", u"7文字目の「\U00020BB7」は"},
        // A low surrogate is no pair's start, even before another one.
        FaultyForm{u"すしあう ひう\xDC00\xDC00に うさより すいつか", 7, DecodeFault::NotInAlphabet,
                   u"\xDC00", u"7文字目の"},
        // Boxes and rings typed for the unknown check character □.
        FaultyForm{u"■しあう　ひうきに　うさより　すいつか", 1, DecodeFault::NotInAlphabet, u"■",
                   u"1文字目の「■」は"},
        FaultyForm{u"☐しあう ひうきに うさより すいつか", 1, DecodeFault::NotInAlphabet, u"☐",
                   u"1文字目の「☐」は"},
        FaultyForm{u"◻しあうひうきにうさよりすいつか", 1, DecodeFault::NotInAlphabet, u"◻",
                   u"1文字目の「◻」は"},
        FaultyForm{u"▢しあう　ひうきに　うさより　すいつか", 1, DecodeFault::NotInAlphabet, u"▢",
                   u"1文字目の「▢」は"},
        FaultyForm{u"⬜しあう　ひうきに　うさより　すいつか", 1, DecodeFault::NotInAlphabet, u"⬜",
                   u"1文字目の「⬜」は"},
        FaultyForm{u"◇しあう　ひうきに　うさより　すいつか", 1, DecodeFault::NotInAlphabet, u"◇",
                   u"1文字目の「◇」は"},
        FaultyForm{u"○しあう　ひうきに　うさより　すいつか", 1, DecodeFault::NotInAlphabet, u"○",
                   u"1文字目の「○」は"},
        FaultyForm{u"⍰しあう　ひうきに　うさより　すいつか", 1, DecodeFault::NotInAlphabet, u"⍰",
                   u"1文字目の「⍰」は"}));

// "~" is typed between groups as "～" and "〜" are.
TEST(Posted, AnAsciiTildeSeparatesGroups) {
    // ASCII "~", the full-width tilde and the wave dash are each accepted between groups, in kana
    // and in romaji.
    for (std::u16string_view text :
         {u"すしあう~ひうきに~うさより~すいつか", u"すしあう～ひうきに〜うさより~すいつか",
          u"sushiau~hiukini~usayori~suitsuka"}) {
        const DecodeResult read = DecodePassword(text);
        ASSERT_TRUE(std::holds_alternative<DecodedPassword>(read)) << Printable(text);
        // Whatever separator was typed, the decoded text uses ideographic spaces between groups.
        EXPECT_EQ(std::get<DecodedPassword>(read).text, u"すしあう　ひうきに　うさより　すいつか");
    }
}

// The same password posted twice, once in hiragana with spaces and once in katakana without, must
// count as one password and not as TwoPasswords. The note line between them is not taken for a
// password.
TEST(Posted, TheSamePasswordTwiceIsOnePassword) {
    const DecodeResult read = DecodePassword(
        u"すしあう ひうきに うさより すいつか\n（もう一度）\nスシアウヒウキニウサヨリスイツカ");
    // Only success is checked; the readings are not compared.
    EXPECT_TRUE(std::holds_alternative<DecodedPassword>(read));
}

// QuotedCharacter shows printable characters inside 「」. Invisible, bidirectional, surrogate, tag
// and combining characters are named as U+ codes instead, so a message cannot be rearranged or
// hidden by what it quotes.
TEST(Posted, QuotesSafeCharactersAndNamesTheOthersByCode) {
    EXPECT_EQ(QuotedCharacter(u"X"), u"「X」");
    EXPECT_EQ(QuotedCharacter(u"\U0001F600"), u"「\U0001F600」");
    EXPECT_EQ(QuotedCharacter(u"\u202E"), u"U+202E");
    EXPECT_EQ(QuotedCharacter(u"\u00A0"), u"U+00A0");
    // The last character before the surrogates is quoted; the first of them is named.
    EXPECT_EQ(QuotedCharacter(u"\uD7FF"), u"「\uD7FF」");
    EXPECT_EQ(QuotedCharacter(u"\xD800"), u"U+D800");
    EXPECT_EQ(QuotedCharacter(u"\U000E0041"), u"U+E0041");
    // Either end of the right-to-left scripts beyond the BMP.
    EXPECT_EQ(QuotedCharacter(u"\U00010800"), u"U+10800");
    EXPECT_EQ(QuotedCharacter(u"\U00010FFF"), u"U+10FFF");
    // The combining voiced sound mark alone would attach to the bracket, so it is named rather
    // than quoted.
    EXPECT_EQ(QuotedCharacter(u"\u3099"), u"U+3099");
    // A long run is cut after 12 characters and marked with an ellipsis, which keeps the message
    // short. Forty k's become twelve k's and …
    EXPECT_EQ(QuotedCharacter(std::u16string(40, u'k')), u"「kkkkkkkkkkkk…」");
}

// One announcement to build, with the lines it must contain.
struct AnnouncementCase {
    const char *name;
    R rules;
    // The text typed in the password box; its check character may be kept in the announcement.
    std::u16string_view boxText;  // empty: the rules' own password
    // Page address for the link line; when empty, the last line names the program instead.
    std::u16string_view pageUrl;
    std::vector<std::u16string_view> lines;  // each must be a whole line of the text
};

void PrintTo(const AnnouncementCase &c, std::ostream *os) { *os << c.name; }

class Announcements : public testing::TestWithParam<AnnouncementCase> {};

// Builds an announcement and splits it into lines. It checks the expected lines, the line count
// and the last line, then reads the whole text back to the same rules.
TEST_P(Announcements, SayEverythingAndReadBackToTheirRules) {
    const AnnouncementCase &c = GetParam();
    // An empty boxText means the box holds the rules' own password.
    const std::u16string box = c.boxText.empty() ? PasswordFor(c.rules) : std::u16string(c.boxText);
    const std::u16string text = Announcement(c.rules, box, c.pageUrl);
    // The password the announcement shows, which decides below whether a line about the first
    // character is expected.
    const std::u16string password = ShownPassword(c.rules, box);
    std::vector<std::u16string> lines;
    // The bound is <= size, so a text ending in '\n' yields a final empty line. When find returns
    // npos, min clamps end to the size: "a\nb" gives "a" and "b", and "a\n" gives "a" and "".
    for (std::size_t begin = 0; begin <= text.size();) {
        const std::size_t end = std::min(text.find(u'\n', begin), text.size());
        lines.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    for (std::u16string_view expected : c.lines) {
        // std::find compares whole lines, so a line that merely contains the expected text does
        // not match.
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
            << Printable(expected) << " in\n"
            << Printable(text);
    }
    // There are 11 lines, one more for a page link, and one more for the note added when the shown
    // password starts with □ or ？. The "novelty rules" case, with no page and a □, must have 12.
    EXPECT_EQ(lines.size(), 11 + (c.pageUrl.empty() ? 0 : 1) +
                                (password.front() == u'□' || password.front() == u'？' ? 1 : 0))
        << Printable(text);
    // Anything after '#' in the page address is dropped, so an address that already carries a
    // fragment is given a fresh one.
    const std::u16string_view page = c.pageUrl.substr(0, c.pageUrl.find(u'#'));
    // Without a page, the last line starts with the 8 characters "pinword ". With one, it starts
    // with the page followed by the 3 characters "#p=".
    EXPECT_EQ(lines.back().substr(0, page.empty() ? 8 : page.size() + 3),
              page.empty() ? u"pinword " : std::u16string(page) + u"#p=");

    // The whole announcement, not just its password line, must read back to the exact rules it was
    // made from.
    const ReadBackResult read = ReadBack(text);
    const auto *rules = std::get_if<ReadBackRules>(&read);
    ASSERT_NE(rules, nullptr) << Printable(std::get<ReadBackFault>(read).message);
    EXPECT_EQ(rules->rules, c.rules);
    // No information note, such as the spring-or-autumn doubt, may remain, because the season line
    // settles it.
    EXPECT_TRUE(rules->information.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Announcements,
    testing::Values(
        AnnouncementCase{
            "default rules, check character known",
            R{},
            {},
            {},
            {u"すしあう　ひうきに　うさより　すいつか", u"コース: 01)さくら山温泉Ｃ.Ｃ.",
             u"季節: 夏", u"色物ルール: なし", u"pinword 0.00.0025 で作成"}},
        AnnouncementCase{"novelty rules, □ to confirm in the game",
                         R{.Course = 8, .Season = 3, .Weather = 2, .Mirror = 1, .Tree = 1},
                         {},
                         {},
                         {u"コース: 09)シルクロードクラシック", u"季節: 冬", u"天候: 100％雨",
                          u"色物ルール: ミラーコース、木に当てると＋２打",
                          u"1文字目の「□」は、ゲームの入力画面で確かめてから入力してください。"}},
        AnnouncementCase{"autumn, which the kana cannot tell from spring",
                         R{.Course = 4, .Season = 2, .Cup = 5, .Rough = 1},
                         {},
                         u"https://example.org/pinword/index.html",
                         {u"季節: 秋（パスワードだけでは春と秋の区別がつきません）",
                          u"カップ位置: パターン05（113 413 115 215 134 245）",
                          u"https://example.org/pinword/index.html"
                          u"#p=?shiatsu-hishikeku-usayori-suhatsuka&s=autumn"}},
        // Read as spring from its season line, not for want of one.
        AnnouncementCase{"spring, which the kana cannot tell from autumn",
                         R{.Course = 4, .Season = 0, .Cup = 5, .Rough = 1},
                         {},
                         {},
                         {u"季節: 春（パスワードだけでは春と秋の区別がつきません）"}},
        AnnouncementCase{"a check character kept from the game",
                         R{.Course = 3, .Season = 3, .Weather = 1, .Cup = 5, .Mirror = 1},
                         u"まシアウ　ハシアニ　ウサシフ　ニヘツカ",
                         u"https://example.org/p/#p=old",
                         {u"ましあう　はしあに　うさしふ　にへつか", u"季節: 冬"}}));

// Covers 12 courses × 4 seasons × 3 weathers × 3 variants = 432 rule sets. Each must round-trip
// through both the announcement text and its link.
TEST(Announcement, ReadsBackToItsRulesForEveryCourseSeasonAndWeather) {
    R rules;
    for (rules.Course = 0; rules.Course < 12; ++rules.Course) {
        for (rules.Season = 0; rules.Season < 4; ++rules.Season) {
            for (rules.Weather = 0; rules.Weather < 3; ++rules.Weather) {
                // Variant 0 leaves the flags off with cup 0. Variant 1 sets Tee and Banker with
                // cup 7. Variant 2 sets WindSpeed with cup 14.
                for (int variant = 0; variant < 3; ++variant) {
                    rules.Tee = static_cast<std::int16_t>(variant == 1);
                    rules.WindSpeed = static_cast<std::int16_t>(variant == 2);
                    rules.Cup = static_cast<std::int16_t>(variant * 7);
                    rules.Banker = static_cast<std::int16_t>(variant == 1);
                    const std::u16string text =
                        Announcement(rules, PasswordFor(rules), u"https://example.org/p/");
                    const ReadBackResult read = ReadBack(text);
                    ASSERT_TRUE(std::holds_alternative<ReadBackRules>(read)) << Printable(text);
                    EXPECT_EQ(std::get<ReadBackRules>(read).rules, rules) << Printable(text);
                    // The page address given has no '#', so the last '#' in the text starts the
                    // link's fragment on the last line.
                    const std::u16string link = text.substr(text.rfind(u'#'));
                    // ReadLink accepts the fragment with its leading '#'.
                    const std::optional<ReadBackResult> opened = ReadLink(link);
                    ASSERT_TRUE(opened && std::holds_alternative<ReadBackRules>(*opened));
                    EXPECT_EQ(std::get<ReadBackRules>(*opened).rules, rules) << Printable(link);
                }
            }
        }
    }
}

// A link carries the password as romaji groups joined by '-'. An "&s=" season is added only when
// the kana cannot tell the season.
TEST(Link, CarriesTheKanaAndOnlyAnOpenSeason) {
    // The defaults' season needs no "&s=", since the defaults' announcement shows summer and not
    // an open season.
    EXPECT_EQ(LinkFragment(R{}, PasswordFor(R{})), u"p=sushiau-hiukini-usayori-suitsuka");
    const R autumn{.Season = 2};
    // An empty password is passed to LinkFragment here, and the rules alone still settle the
    // season word.
    EXPECT_TRUE(LinkFragment(autumn, u"").ends_with(u"&s=autumn"));
    const R spring{.Season = 0};
    EXPECT_TRUE(LinkFragment(spring, u"").ends_with(u"&s=spring"));
    // Course 9 under 100％晴 tells spring from autumn by itself.
    EXPECT_EQ(LinkFragment(R{.Course = 8, .Season = 2, .Weather = 1}, u"").find(u"&s="),
              std::u16string::npos);
}

// Each rule set's own link must open to those rules with no note and no warning.
TEST(Link, OpensTheTournamentItCarries) {
    for (const R &rules : kRuleSets) {
        const std::optional<ReadBackResult> read = ReadLink(u"#" + LinkFragment(rules, u""));
        ASSERT_TRUE(read.has_value());
        const auto *opened = std::get_if<ReadBackRules>(&*read);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->rules, rules);
        EXPECT_TRUE(opened->information.empty());
        EXPECT_TRUE(opened->warning.empty());
    }
    // With no fragment at all, ReadLink returns nothing rather than a fault, so there is nothing
    // to open.
    EXPECT_FALSE(ReadLink(u"").has_value());
    EXPECT_FALSE(ReadLink(u"#").has_value());
}

// A link fragment as someone might write it by hand, whether it should open, and text expected in
// its note or message.
struct HandWritten {
    std::u16string_view fragment;
    bool opens;
    // An empty says matches any message, since find of an empty string returns 0.
    std::u16string_view says;  // in the message (a box), if any
};

void PrintTo(const HandWritten &link, std::ostream *os) { *os << Printable(link.fragment); }

class HandWrittenLinks : public testing::TestWithParam<HandWritten> {};

// Every hand-written fragment here yields a result. It either opens, with any note in warning or
// information, or gives a fault that selects nothing and stays short.
TEST_P(HandWrittenLinks, ReadAsAPastedPasswordOrOpenNothing) {
    const std::optional<ReadBackResult> read = ReadLink(GetParam().fragment);
    ASSERT_TRUE(read.has_value());
    if (GetParam().opens) {
        const auto *rules = std::get_if<ReadBackRules>(&*read);
        ASSERT_NE(rules, nullptr) << Printable(std::get<ReadBackFault>(*read).message);
        // warning and information are joined so that a case need not say which of the two holds
        // its text.
        EXPECT_NE((rules->warning + rules->information).find(GetParam().says),
                  std::u16string::npos);
    } else {
        const auto *fault = std::get_if<ReadBackFault>(&*read);
        ASSERT_NE(fault, nullptr);
        EXPECT_TRUE(fault->message.starts_with(u"このリンクは開けません。"));
        // The box shows the defaults: nothing in it is selected.
        EXPECT_EQ(fault->selectionStart, 0u);
        EXPECT_EQ(fault->selectionLength, 0u);
        EXPECT_NE(fault->message.find(GetParam().says), std::u16string::npos)
            << Printable(fault->message);
        // Keeps a fault message under 300 code units, however long the link.
        EXPECT_LT(fault->message.size(), 300u);
    }
}

// Fragments with or without '#', in kana or romaji, with a wrong check character, which opens with
// a note naming the right one, or percent-encoded. The ones that must not open are broken percent
// escapes, markup, a cut-short password, a fragment with no p=, and one with a bidirectional
// control.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandWrittenLinks,
    testing::Values(HandWritten{u"#p=すしあうひうきにうさよりすいつか", true, u""},
                    HandWritten{u"p=sushiau-hiukini-usayori-suitsuka", true, u""},
                    HandWritten{u"#p=はしあうひうきにうさよりすいつか", true,
                                u"1文字目の「は」は、このルールのチェック文字ではありません。"
                                u"正しいチェック文字は「す」"},
                    HandWritten{u"#p=%E2%96%A1%E3%81%97%E3%81%82%E3%81%A4%E3%81%B2%E3%81%86%E3%81"
                                u"%8D%E3%81%AB%E3%81%86%E3%81%95%E3%82%88%E3%82%8A%E3%81%99%E3%81"
                                u"%84%E3%81%A4%E3%81%8B",
                                true, u"秋の大会かもしれません"},
                    HandWritten{u"#p=%E3%81", false, u"壊れて"},
                    HandWritten{u"#p=%ZZ", false, u"壊れて"},
                    HandWritten{u"#p=%C0%AF", false, u"壊れて"},
                    HandWritten{u"#p=<img src=x onerror=alert(1)>", false, u"HTML"},
                    HandWritten{u"#p=%3Cscript%3E", false, u"HTML"},
                    HandWritten{u"#p=すしあう", false, u"5文字目から先がありません"},
                    HandWritten{u"#title=pinword", false, u"パスワードがありません"},
                    HandWritten{u"#p=\u202Eすしあう", false, u"5文字目から先がありません"}));

// The season word after "&s=" is read whatever its letter case.
TEST(Link, ReadsTheSeasonInAnyCase) {
    struct Case {
        R rules;
        std::u16string_view word;
        std::u16string_view typed;
    };
    // Spring, the first season, as well: the link settles it, so no note says it may be autumn.
    for (const Case &c :
         {Case{R{.Season = 2}, u"autumn", u"AUTUMN"}, Case{R{.Season = 0}, u"spring", u"Spring"}}) {
        std::u16string fragment = LinkFragment(c.rules, u"");
        // Replaces the generated lower-case word with the typed spelling, for example "autumn"
        // with "AUTUMN".
        fragment.replace(fragment.find(c.word), c.word.size(), c.typed);
        const std::optional<ReadBackResult> read = ReadLink(fragment);
        ASSERT_TRUE(read && std::holds_alternative<ReadBackRules>(*read)) << Printable(fragment);
        EXPECT_EQ(std::get<ReadBackRules>(*read).rules, c.rules) << Printable(fragment);
        // With spring settled by the link, no note may say it could be autumn.
        EXPECT_TRUE(std::get<ReadBackRules>(*read).information.empty()) << Printable(fragment);
    }
}

// Rules and box text, with the password the program should show for them.
struct KeptCheck {
    const char *name;
    R rules;
    // Text in the password box, in any accepted form or not a password at all.
    std::u16string_view box;
    std::u16string_view shown;
};

void PrintTo(const KeptCheck &c, std::ostream *os) { *os << c.name; }

class KeptCheckCharacters : public testing::TestWithParam<KeptCheck> {};

// The box's check character stays exactly while slots 2 to 16 stay.
TEST_P(KeptCheckCharacters, StayWhileSlotsTwoToSixteenStay) {
    const KeptCheck &c = GetParam();
    EXPECT_EQ(Printable(ShownPassword(c.rules, c.box)), Printable(c.shown));
    EXPECT_EQ(Printable(KeepCheckCharacter(PasswordFor(c.rules), c.box)), Printable(c.shown));
    const std::u16string announced = Announcement(c.rules, c.box, u"https://example.org/");
    // Appending "\n" requires the shown password to end a line, not merely to appear somewhere in
    // the text.
    EXPECT_NE(announced.find(std::u16string(c.shown) + u"\n"), std::u16string::npos)
        << Printable(announced);
    const std::optional<ReadBackResult> opened = ReadLink(LinkFragment(c.rules, c.box));
    ASSERT_TRUE(opened && std::holds_alternative<ReadBackRules>(*opened));
    EXPECT_EQ(Printable(std::get<ReadBackRules>(*opened).readText), Printable(c.shown));
}

// The box's check character is kept only when its slots 2 to 16 match the rules. When the rules
// fix their own check character, as the defaults do with す, that wins. A changed slot, or a box
// that is no password, gives □.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptCheckCharacters,
    testing::Values(
        KeptCheck{"read as spring, now autumn", R{.Course = 4, .Season = 2, .Cup = 5, .Rough = 1},
                  u"ましあつ　ひしけく　うさより　すはつか",
                  u"ましあつ　ひしけく　うさより　すはつか"},
        KeptCheck{"read as spring, still spring", R{.Course = 4, .Season = 0, .Cup = 5, .Rough = 1},
                  u"ましあつ　ひしけく　うさより　すはつか",
                  u"ましあつ　ひしけく　うさより　すはつか"},
        KeptCheck{"kept in another form", R{.Course = 4, .Season = 2, .Cup = 5, .Rough = 1},
                  u"mashiatsu hishikeku usayori suhatsuka",
                  u"ましあつ　ひしけく　うさより　すはつか"},
        KeptCheck{"slot 5 changed", R{.Course = 4, .Season = 2, .Cup = 5, .Mirror = 1, .Rough = 1},
                  u"ましあつ　ひしけく　うさより　すはつか",
                  u"□しあつ　はしけく　うさより　すはつか"},
        KeptCheck{"the rules know their check character", R{},
                  u"ましあう　ひうきに　うさより　すいつか",
                  u"すしあう　ひうきに　うさより　すいつか"},
        KeptCheck{"nothing kept", R{.Course = 4, .Season = 2, .Cup = 5, .Rough = 1},
                  u"□しあつ　ひしけく　うさより　すはつか",
                  u"□しあつ　ひしけく　うさより　すはつか"},
        KeptCheck{"a box that is no password", R{.Course = 4, .Season = 2, .Cup = 5, .Rough = 1},
                  u"ましあつ", u"□しあつ　ひしけく　うさより　すはつか"}));

// A link holding 5000 kana must be refused with a message that says it is too long.
TEST(Link, RefusesATooLongLink) {
    const std::optional<ReadBackResult> read = ReadLink(u"#p=" + std::u16string(5000, u'す'));
    ASSERT_TRUE(read.has_value());
    EXPECT_NE(std::get<ReadBackFault>(*read).message.find(u"長すぎます"), std::u16string::npos);
}

// The course as a screen reader hears it; an index beyond the list names none.
TEST(ReadBack, SaysTheCourseRead) {
    // Courses 0 and 11 name the first and last of the 12 courses. Courses 12 and -1 lie outside 0
    // to 11, so no course is named and "－" is said.
    const struct {
        std::int16_t course;
        std::u16string_view said;
    } cases[] = {
        {0, u"パスワードを読み込みました。コース: 01)さくら山温泉Ｃ.Ｃ."},
        {11, u"パスワードを読み込みました。コース: 12)川奈ホテルＧ.Ｃ."},
        {12, u"パスワードを読み込みました。コース: －"},
        {-1, u"パスワードを読み込みました。コース: －"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Printable(SaidOnRead(R{.Course = c.course})), Printable(c.said)) << c.course;
    }
    // ReadBack's spoken line must equal what SaidOnRead gives for the same rules.
    const ReadBackResult read = ReadBack(PasswordFor(R{.Course = 11}));
    ASSERT_TRUE(std::holds_alternative<ReadBackRules>(read));
    EXPECT_EQ(Printable(std::get<ReadBackRules>(read).said), Printable(cases[1].said));
}

// Text containing a surrogate pair must survive a UTF-8 round trip. Each listed byte sequence must
// be refused as a whole.
TEST(Utf8, RoundTripsAndRefusesWhatIsNotText) {
    const std::u16string text = u"すしあう\U0001F600x";
    EXPECT_EQ(FromUtf8(Utf8(text)), text);
    for (std::string_view bad :
         {"\xff", "\xe3\x81", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
        EXPECT_FALSE(FromUtf8(bad).has_value()) << bad;
    }
    // Only a high surrogate starts a pair: U+D7FF before a lone low one stays itself.
    EXPECT_EQ(Utf8(u"\uD7FF\xDC00").substr(0, 3), "\xED\x9F\xBF");
}

// Bytes shown as hex, so that a failure shows where they differ.
std::string Hex(std::string_view bytes) {
    // Upper-case digits, indexed by a 4-bit value from 0 to 15.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char byte : bytes) {
        // The char is cast to unsigned char first, so a byte of 0x80 or more gives an index from 0
        // to 255 and never a negative one.
        const auto value = static_cast<unsigned char>(byte);
        // Each byte becomes two digits and a space, the high nibble first: 0xC2 gives "C2 ".
        hex += {kDigits[value >> 4], kDigits[value & 0xF], ' '};
    }
    return hex;
}

// A UTF-16 text and the UTF-8 bytes it must encode to and decode from.
struct Utf8Form {
    std::u16string_view text;
    std::string_view bytes;
};

// Prints the bytes as hex, since raw bytes beyond ASCII print poorly.
void PrintTo(const Utf8Form &form, std::ostream *os) { *os << Hex(form.bytes); }

class Utf8Boundaries : public testing::TestWithParam<Utf8Form> {};

// Encoding, decoding and Utf8Length must all agree on each boundary case.
TEST_P(Utf8Boundaries, EncodeAndDecodeEachOther) {
    const Utf8Form &form = GetParam();
    EXPECT_EQ(Hex(Utf8(form.text)), Hex(form.bytes));
    const std::optional<std::u16string> text = FromUtf8(form.bytes);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, form.text);
    // For valid bytes, Utf8Length counts every byte as text.
    EXPECT_EQ(Utf8Length(form.bytes), form.bytes.size());
}

// The first and last code point of each length, around the surrogates, and
// the supplementary planes' first surrogate pairs.
INSTANTIATE_TEST_SUITE_P(
    CodePoints, Utf8Boundaries,
    testing::Values(Utf8Form{std::u16string_view(u"\0", 1), std::string_view("\0", 1)},
                    Utf8Form{u"\u007F", "\x7F"}, Utf8Form{u"\u0080", "\xC2\x80"},
                    Utf8Form{u"\u07FF", "\xDF\xBF"}, Utf8Form{u"\u0800", "\xE0\xA0\x80"},
                    Utf8Form{u"\uD7FF", "\xED\x9F\xBF"}, Utf8Form{u"\uE000", "\xEE\x80\x80"},
                    Utf8Form{u"\uFFFF", "\xEF\xBF\xBF"},
                    Utf8Form{u"\U00010000", "\xF0\x90\x80\x80"},
                    Utf8Form{u"\U000103FF", "\xF0\x90\x8F\xBF"},
                    Utf8Form{u"\U00010400", "\xF0\x90\x90\x80"},
                    Utf8Form{u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
                    Utf8Form{u"a\u0080\U00010000z", "a\xC2\x80\xF0\x90\x80\x80z"}));

// A byte string that is not UTF-8, with how much of its start is valid.
struct NotUtf8 {
    std::string_view bytes;
    // The length of the valid leading part, which Utf8Length must report.
    std::size_t text;  // how many leading bytes are text
};

void PrintTo(const NotUtf8 &form, std::ostream *os) { *os << Hex(form.bytes); }

class Utf8Refuses : public testing::TestWithParam<NotUtf8> {};

// FromUtf8 refuses the whole string, while Utf8Length stops before the first bad sequence. A
// leading "a" followed by a bad sequence gives 1, and a bad first byte gives 0.
TEST_P(Utf8Refuses, FromTheFirstBadByte) {
    EXPECT_FALSE(FromUtf8(GetParam().bytes).has_value());
    EXPECT_EQ(Utf8Length(GetParam().bytes), GetParam().text);
}

// Just past each boundary: overlong forms, surrogates, beyond U+10FFFF, a
// continuation byte with no lead, a sequence cut short.
INSTANTIATE_TEST_SUITE_P(Bytes, Utf8Refuses,
                         testing::Values(NotUtf8{"a\xC1\xBF", 1}, NotUtf8{"a\xE0\x9F\xBF", 1},
                                         NotUtf8{"a\xF0\x8F\xBF\xBF", 1},
                                         NotUtf8{"a\xED\xA0\x80", 1}, NotUtf8{"a\xED\xBF\xBF", 1},
                                         NotUtf8{"a\xF4\x90\x80\x80", 1}, NotUtf8{"a\x80", 1},
                                         NotUtf8{"\xC2\x80\xC2", 2},
                                         NotUtf8{"\xF8\x88\x80\x80\x80", 0}));

}  // namespace
}  // namespace pinword
