#pragma once

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace pinword {

// The 32 kana a password is written in. A set, not a sequence: nothing
// orders or computes with them.
inline constexpr std::array<char16_t, 32> kAlphabet = {
    u'あ', u'い', u'う', u'え', u'か', u'き', u'く', u'け',  //
    u'さ', u'し', u'す', u'せ', u'た', u'ち', u'つ', u'て',  //
    u'な', u'に', u'は', u'ひ', u'ふ', u'へ', u'ま', u'み',  //
    u'む', u'や', u'ゆ', u'よ', u'ら', u'り', u'を', u'ん',  //
};

// The katakana form of each kana above, at the same place; a password read
// back may be written in either.
inline constexpr std::array<char16_t, 32> kKatakanaForms = {
    u'ア', u'イ', u'ウ', u'エ', u'カ', u'キ', u'ク', u'ケ',  //
    u'サ', u'シ', u'ス', u'セ', u'タ', u'チ', u'ツ', u'テ',  //
    u'ナ', u'ニ', u'ハ', u'ヒ', u'フ', u'ヘ', u'マ', u'ミ',  //
    u'ム', u'ヤ', u'ユ', u'ヨ', u'ラ', u'リ', u'ヲ', u'ン',  //
};

// Slot 1 when no check character is known for the rules.
inline constexpr char16_t kPlaceholder = u'\u25A1';  // □
// Slot 1 when the rules are eligible but the table entry is empty.
inline constexpr char16_t kFallback = u'\uFF1F';  // ？
// Between the four groups of the displayed text; never held by a slot.
inline constexpr char16_t kSeparator = u'\u3000';
// Only ever a check character, never written into slots 2 to 16.
inline constexpr char16_t kCheckOnlyKana = u'を';

// The syllables of the password's kana in romaji, both spellings; a link
// writes each kana as its first entry here (Hepburn, ん as "nn").
inline constexpr std::pair<std::u16string_view, char16_t> kRomaji[] = {
    {u"a", u'あ'},   {u"i", u'い'},   {u"u", u'う'},   {u"e", u'え'},   //
    {u"ka", u'か'},  {u"ki", u'き'},  {u"ku", u'く'},  {u"ke", u'け'},  //
    {u"sa", u'さ'},  {u"shi", u'し'}, {u"si", u'し'},  {u"su", u'す'},  //
    {u"se", u'せ'},  {u"ta", u'た'},  {u"chi", u'ち'}, {u"ti", u'ち'},  //
    {u"tsu", u'つ'}, {u"tu", u'つ'},  {u"te", u'て'},  {u"na", u'な'},  //
    {u"ni", u'に'},  {u"ha", u'は'},  {u"hi", u'ひ'},  {u"fu", u'ふ'},  //
    {u"hu", u'ふ'},  {u"he", u'へ'},  {u"ma", u'ま'},  {u"mi", u'み'},  //
    {u"mu", u'む'},  {u"ya", u'や'},  {u"yu", u'ゆ'},  {u"yo", u'よ'},  //
    {u"ra", u'ら'},  {u"ri", u'り'},  {u"wo", u'を'},  {u"nn", u'ん'},  //
    {u"n'", u'ん'},  {u"n", u'ん'},                                     //
};

inline constexpr std::u16string_view kInitialPassword =
    u"すしあう\u3000ひうきに\u3000うさより\u3000すいつか";

constexpr bool IsPasswordKana(char16_t c) {
    return std::find(kAlphabet.begin(), kAlphabet.end(), c) != kAlphabet.end();
}

}  // namespace pinword
