#include "read_back.h"

#include <algorithm>
#include <vector>

#include "alphabet.h"
#include "password_engine.h"
#include "password_slots.h"

namespace pinword {
namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u00A0' || c == kSeparator;
}

std::u16string Number(int value) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value > 0);
    return digits;
}

// Replaces each {n}, {c} and {e} in a message.
std::u16string Fill(std::u16string_view pattern, int position, std::u16string_view given,
                    std::u16string_view expected = {}) {
    std::u16string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'{' && i + 2 < pattern.size() && pattern[i + 2] == u'}') {
            const char16_t key = pattern[i + 1];
            text += key == u'n' ? Number(position) : std::u16string(key == u'c' ? given : expected);
            i += 2;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

// Where each character of the trimmed text, as the decoder counts them,
// starts in the text as given.
struct KanaPlaces {
    std::size_t trimmedStart = 0;
    std::size_t trimmedEnd = 0;
    std::vector<std::size_t> starts;

    explicit KanaPlaces(std::u16string_view text) {
        trimmedEnd = text.size();
        while (trimmedStart < trimmedEnd && IsBlank(text[trimmedStart])) {
            ++trimmedStart;
        }
        while (trimmedEnd > trimmedStart && IsBlank(text[trimmedEnd - 1])) {
            --trimmedEnd;
        }
        const std::u16string_view trimmed = Trimmed(text);
        for (std::size_t i = 0; i < trimmed.size(); ++i) {
            if (StartsCharacter(trimmed, i)) {
                starts.push_back(trimmedStart + i);
            }
        }
    }

    std::u16string_view Trimmed(std::u16string_view text) const {
        return text.substr(trimmedStart, trimmedEnd - trimmedStart);
    }

    std::u16string_view At(std::u16string_view text, int position) const {
        return CharacterAt(Trimmed(text), starts[position - 1] - trimmedStart);
    }
};

constexpr std::u16string_view kCannotRead = u"このパスワードは読み込めません。\n";

std::u16string_view FaultPattern(DecodeFault fault) {
    switch (fault) {
        case DecodeFault::WrongLength:
            break;
        case DecodeFault::NotInAlphabet:
            return u"{n}文字目の「{c}」は、パスワードに使われない文字です。";
        case DecodeFault::CheckOnlyKana:
            return u"{n}文字目の「{c}」は、1文字目（チェック文字）にしか使われません。";
        case DecodeFault::WrongConstant:
            return u"{n}文字目は必ず「{e}」です。「{c}」ではありません。";
        case DecodeFault::NeverYielded:
            return u"{n}文字目に「{c}」が来ることはありません。";
        case DecodeFault::SeasonContradiction:
            return u"{n}文字目の「{c}」は冬を表しますが、4文字目は冬を表していません。";
        case DecodeFault::RewriteContradiction:
            return u"{n}文字目の「{c}」が、14文字目と16文字目の天候と合いません。";
    }
    return {};
}

// The kana that slots 2, 3 and 9 always hold.
std::u16string_view ConstantKana(int position) {
    return position == 2 ? u"し" : position == 3 ? u"あ" : u"う";
}

ReadBackFault Fault(std::u16string_view text, const DecodeError &error) {
    const KanaPlaces places(text);
    const int count = static_cast<int>(places.starts.size());
    ReadBackFault fault{error.position, std::u16string(kCannotRead), 0, 0};
    if (error.fault == DecodeFault::WrongLength) {
        if (count == 0) {
            fault.message +=
                u"パスワードが入力されていません。16文字のパスワードを入力してください。";
            fault.selectionStart = places.trimmedStart;
        } else if (count <= kSlotCount) {
            fault.message += Fill(
                u"パスワードが短すぎます。{n}文字目から先がありません（パスワードは16文字です）。",
                error.position, {});
            fault.selectionStart = places.trimmedEnd;
        } else {
            fault.message += Fill(
                u"パスワードが長すぎます。{n}"
                u"文字目のあとに余分な文字があります（パスワードは16文字です）。",
                error.position, {});
            fault.selectionStart = places.starts[kSlotCount];
            fault.selectionLength = places.trimmedEnd - fault.selectionStart;
        }
        return fault;
    }
    const std::u16string_view given = places.At(text, error.position);
    fault.message +=
        Fill(FaultPattern(error.fault), error.position, given, ConstantKana(error.position));
    fault.selectionStart = places.starts[error.position - 1];
    fault.selectionLength = given.size();
    return fault;
}

ReadBackRules Rules(const DecodedPassword &decoded) {
    ReadBackRules read{decoded.readings.front(), decoded.check, decoded.text, {}, {}};
    if (read.check == CheckVerdict::Differs) {
        read.warning = Fill(
            u"1文字目の「{c}」は、このルールのチェック文字ではありません。"
            u"正しいチェック文字は「{e}」です。",
            1, decoded.text.substr(0, 1), PasswordFor(read.rules).substr(0, 1));
    }
    const std::vector<std::int16_t> seasons = PossibleValues(decoded, &TournamentRules::Season);
    if (seasons.size() > 1) {
        read.information =
            u"このパスワードでは春と秋の区別がつきません。春にしましたが、秋の大会かもしれません。";
    }
    return read;
}

}  // namespace

ReadBackResult ReadBack(std::u16string_view text) {
    const DecodeResult result = DecodePassword(KanaPlaces(text).Trimmed(text));
    if (const auto *error = std::get_if<DecodeError>(&result)) {
        return Fault(text, *error);
    }
    return Rules(std::get<DecodedPassword>(result));
}

}  // namespace pinword
