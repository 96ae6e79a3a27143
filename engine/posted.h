#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "password_slots.h"

namespace pinword {

// One character of a password as players post it: what it reads as, and
// where it stands in the text as given.
struct PostedCharacter {
    // Hiragana, □ or ？ where the character is one a password can hold in
    // any of its forms; 0 where it is none.
    char16_t kana = 0;
    std::size_t start = 0;
    std::size_t length = 0;

    std::size_t End() const { return start + length; }
};

// The characters of the line read. Only the first 17 are kept: enough to
// read a password and to point at what lies beyond one.
struct PostedLine {
    std::array<PostedCharacter, kSlotCount + 1> first{};
    std::size_t count = 0;
    // Where the first character starts and the last one ends.
    std::size_t start = 0;
    std::size_t end = 0;
    // The first character that no password holds (kana 0), and its
    // position from 1; position 0 where there is none.
    PostedCharacter firstForeign;
    std::size_t firstForeignPosition = 0;
    std::size_t foreignCount = 0;

    // The 16 characters of a password, every one in a password's alphabet.
    bool IsPassword() const;
    bool SameKana(const PostedLine &other) const;
};

enum class PostedFault {
    None,
    NoPasswordLine,  // several lines, none of them only a password
    TwoPasswords,    // several lines holding two different passwords
};

struct PostedText {
    PostedFault fault = PostedFault::None;
    // The password's line: the whole text where it is one password (line
    // breaks being separators), else the one line that holds nothing else,
    // else the one line that would be a password but for one character.
    PostedLine line;
    // TwoPasswords: the second password's line, to point at.
    PostedLine other;
    // The season a line "季節: …" names (as the announcement writes it), or -1.
    std::int16_t season = -1;
};

// Reads a password in the forms players post it: hiragana or katakana, half-
// width katakana, romaji as an input method reads it (Hepburn or kunrei-
// shiki, either case), any separators, quotes around it, a label such as
// "パスワード：" before it; blanks, invisible characters, pictographs and
// symbols anywhere. Of a text of several lines, the one line that holds a
// password.
PostedText ReadPosted(std::u16string_view text);

// A character as a message may quote it: as it stands, or by its code
// ("U+202E") where it is a control, format, invisible or right-to-left
// character that could hide or reorder the message around it.
std::u16string QuotedCharacter(std::u16string_view character, std::u16string_view open = u"「",
                               std::u16string_view close = u"」");

}  // namespace pinword
