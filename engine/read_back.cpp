/*
 * Turns a received password text into what the read-back window shows. ReadBack hands the text and
 * any season to DecodePassword. On an error, Fault builds a Japanese message from the fault kind
 * and the span to select. On success, Rules takes the first reading for the controls and adds
 * three things: a warning when the check character differs, a note when spring and autumn cannot
 * be told apart, and the screen-reader line from SaidOnRead.
 */
#include "read_back.h"

#include <algorithm>
#include <vector>

#include "alphabet.h"
#include "password_engine.h"
#include "password_slots.h"
#include "posted.h"
#include "rule_lists.h"
#include "texts.h"
#include "utf8.h"

namespace pinword {
namespace {

// Replaces each {n}, {c} and {e} in a message.
std::u16string Fill(std::u16string_view pattern, int position, std::u16string_view given,
                    std::u16string_view expected = {}) {
    // Only a three-character "{x}" is replaced: n by the position in decimal, c by given, and any
    // other key by expected. A brace without a "}" two characters later is copied as it stands;
    // "{n}文字目" at position 3 gives "3文字目".
    std::u16string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'{' && i + 2 < pattern.size() && pattern[i + 2] == u'}') {
            const char16_t key = pattern[i + 1];
            text +=
                key == u'n' ? Decimal16(position) : std::u16string(key == u'c' ? given : expected);
            // Steps past the key, and the loop's increment then steps past the closing brace.
            i += 2;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

constexpr std::u16string_view kCannotRead = u"このパスワードは読み込めません。\n";

// WrongLength has no pattern here: it falls through to the empty view, and Fault words its three
// length cases itself.
std::u16string_view FaultPattern(DecodeFault fault) {
    switch (fault) {
        case DecodeFault::WrongLength:
            break;
        case DecodeFault::NotInAlphabet:
            return u"{n}文字目の{c}は、パスワードに使われない文字です。";
        case DecodeFault::CheckOnlyKana:
            return u"{n}文字目の{c}は、1文字目（チェック文字）にしか使われません。";
        case DecodeFault::WrongConstant:
            return u"{n}文字目は必ず「{e}」です。{c}ではありません。";
        case DecodeFault::NeverYielded:
            return u"{n}文字目に{c}が来ることはありません。";
        case DecodeFault::SeasonContradiction:
            return u"{n}文字目の{c}は冬を表しますが、4文字目は冬を表していません。";
        case DecodeFault::RewriteContradiction:
            return u"{n}文字目の{c}が、14文字目と16文字目の天候と合いません。";
        case DecodeFault::NoPasswordLine:
            return u"パスワードだけが書かれた行が見つかりません。"
                   u"16文字のパスワードの行を含めてください。";
        case DecodeFault::TwoPasswords:
            return u"違うパスワードが2つ書かれています。"
                   u"読み込むパスワードを1つだけにしてください。";
    }
    return {};
}

// The kana that slots 2, 3 and 9 always hold.
std::u16string_view ConstantKana(int position) {
    // Position 2 gives し, 3 gives あ, and any other position gives う. The value reaches a message
    // only through {e}, which only the WrongConstant pattern reads.
    return position == 2 ? u"し" : position == 3 ? u"あ" : u"う";
}

ReadBackFault Fault(std::u16string_view text, const DecodeError &error) {
    // Every message opens with the cannot-read line, and the decoder's span becomes the selection
    // the user corrects.
    ReadBackFault fault{error.position, std::u16string(kCannotRead), error.start, error.length};
    if (error.fault != DecodeFault::WrongLength) {
        // Quoting by QuotedCharacter shows a control or right-to-left character by its code, so it
        // cannot reorder the message around it.
        const std::u16string_view given = text.substr(error.start, error.length);
        fault.message += Fill(FaultPattern(error.fault), error.position, QuotedCharacter(given),
                              ConstantKana(error.position));
    } else if (error.length > 0) {
        fault.message += Fill(
            u"パスワードが長すぎます。{n}"
            u"文字目のあとに余分な文字があります（パスワードは16文字です）。",
            error.position, {});
    } else if (error.position > 1) {
        fault.message +=
            Fill(u"パスワードが短すぎます。{n}文字目から先がありません（パスワードは16文字です）。",
                 error.position, {});
    } else {
        fault.message += u"パスワードが入力されていません。16文字のパスワードを入力してください。";
    }
    return fault;
}

ReadBackRules Rules(const DecodedPassword &decoded) {
    // The three empty strings are the warning, the note and the spoken line, filled below only
    // where they apply.
    ReadBackRules read{decoded.readings.front(), decoded.check, decoded.text, {}, {}, {}};
    read.said = SaidOnRead(read.rules);
    // The given first character is compared against the first character of the password these
    // rules would make.
    if (read.check == CheckVerdict::Differs) {
        read.warning = Fill(
            u"1文字目の「{c}」は、このルールのチェック文字ではありません。"
            u"正しいチェック文字は「{e}」です。",
            1, decoded.text.substr(0, 1), PasswordFor(read.rules).substr(0, 1));
    }
    // More than one season across the readings means the kana fit both spring and autumn, and the
    // controls show the first one.
    const std::vector<std::int16_t> seasons = PossibleValues(decoded, &TournamentRules::Season);
    if (seasons.size() > 1) {
        read.information =
            u"このパスワードでは春と秋の区別がつきません。春にしましたが、秋の大会かもしれません。";
    }
    return read;
}

}  // namespace

std::u16string SaidOnRead(const TournamentRules &rules) {
    // Minus one, which marks typed text, or any index past the course list, is spoken as "－".
    const std::int16_t course = rules.Course;
    return texts::ReadDone(course >= 0 && static_cast<std::size_t>(course) < items::kCourse.size()
                               ? items::kCourse[static_cast<std::size_t>(course)]
                               : u"－");
}

ReadBackResult ReadBack(std::u16string_view text, std::int16_t season) {
    // The season, where one is given, lets the decoder settle spring or autumn. Past the error
    // check, the result holds a DecodedPassword.
    const DecodeResult result = DecodePassword(text, season);
    if (const auto *error = std::get_if<DecodeError>(&result)) {
        return Fault(text, *error);
    }
    return Rules(std::get<DecodedPassword>(result));
}

}  // namespace pinword
