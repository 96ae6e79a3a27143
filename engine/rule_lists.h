#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "rules.h"

// The items of the window's lists and the captions of its option buttons,
// in index order. The password depends only on the indexes; the texts are
// shared by the window and the command line.
namespace pinword::items {

inline constexpr std::array<std::u16string_view, 27> kChara = {
    u"アヤ",           u"カズマ",         u"プリン",         u"ムサシ",
    u"サクラ",         u"ガルーダ",       u"ブロンソン",     u"ドギー",
    u"マリオン",       u"ファルコン",     u"ニーナ",         u"Ｚ",
    u"スズキ",         u"ヒトミ",         u"シルビア",       u"レイラ",
    u"クーガー",       u"ベイダー",       u"ナナコ",         u"ゴンゾウ",
    u"シャーク",       u"グロリア",       u"リン",           u"ローズ",
    u"男性キャラ限定", u"女性キャラ限定", u"キャラ限定なし",
};

inline constexpr std::array<std::u16string_view, 12> kCourse = {
    u"01)さくら山温泉Ｃ.Ｃ.",
    u"02)アロハビーチリゾート",
    u"03)ウエスタンバレーＣ.Ｃ.",
    u"04)バグパイプクラシック",
    u"05)ユナイテッドフォレストＧ.Ｃ.",
    u"06)ノーザンフォックスＣ.Ｃ.",
    u"07)ワンダーランドＣ.Ｃ.",
    u"08)ワイルドグリーンＣ.Ｃ.",
    u"09)シルクロードクラシック",
    u"10)ブルーラグーンＣ.Ｃ.",
    u"11)富士桜Ｃ.Ｃ.",
    u"12)川奈ホテルＧ.Ｃ.",
};

inline constexpr std::array<std::u16string_view, 4> kClub = {
    u"クラブ限定なし", u"スタンダードクラブ", u"ビギナーズクラブ", u"ＢＲＡＭＢＬＥクラブ"};

inline constexpr std::array<std::u16string_view, 3> kBall = {
    u"ボール限定なし", u"スタンダードボール", u"ビギナーズボール"};

inline constexpr std::array<std::u16string_view, 1> kTourName = {u"ＢＲＡＭＢＬＥ選手権"};

inline constexpr std::array<std::u16string_view, 16> kCup = {
    u"ランダム",
    u"パターン01（134 425 355 315 533 251）",
    u"パターン02（133 231 525 415 432 114）",
    u"パターン03（152 455 435 515 331 124）",
    u"パターン04（154 144 215 515 331 225）",
    u"パターン05（113 413 115 215 134 245）",
    u"パターン06（122 224 345 215 134 143）",
    u"パターン07（131 533 255 415 432 112）",
    u"パターン08（152 241 342 215 311 544）",
    u"パターン09（111 514 252 415 114 513）",
    u"パターン10（125 311 532 515 114 411）",
    u"パターン11（135 135 442 115 412 431）",
    u"パターン12（131 333 212 115 412 433）",
    u"パターン13（151 542 122 315 311 452）",
    u"パターン14（154 353 352 315 215 355）",
    u"パターン15（124 122 252 515 114 325）",
};

inline constexpr std::array<std::u16string_view, 16> kWindFix = {
    u"ランダム",   u"パターン01", u"パターン02", u"パターン03", u"パターン04", u"パターン05",
    u"パターン06", u"パターン07", u"パターン08", u"パターン09", u"パターン10", u"パターン11",
    u"パターン12", u"パターン13", u"パターン14", u"パターン15",
};

inline constexpr std::array<std::u16string_view, 2> kTee = {u"レギュラー", u"バック"};
inline constexpr std::array<std::u16string_view, 4> kSeason = {u"春", u"夏", u"秋", u"冬"};
inline constexpr std::array<std::u16string_view, 3> kWeather = {u"ランダム", u"100％晴",
                                                                u"100％雨"};
inline constexpr std::array<std::u16string_view, 2> kWindSpeed = {u"ランダム", u"強風"};

}  // namespace pinword::items

// The captions of the window's frames.
namespace pinword::frames {

inline constexpr std::u16string_view kChara = u"キャラ";
inline constexpr std::u16string_view kCourse = u"コース";
inline constexpr std::u16string_view kTee = u"ティ";
inline constexpr std::u16string_view kClub = u"クラブ";
inline constexpr std::u16string_view kBall = u"ボール";
inline constexpr std::u16string_view kSeason = u"季節";
inline constexpr std::u16string_view kTourNo = u"大会No.";
inline constexpr std::u16string_view kTourName = u"大会名";
inline constexpr std::u16string_view kWeather = u"天候";
inline constexpr std::u16string_view kCup = u"カップ位置";
inline constexpr std::u16string_view kWindSpeed = u"風速";
inline constexpr std::u16string_view kWindFix = u"風固定";
inline constexpr std::u16string_view kNoveltyRules = u"色物ルール";

}  // namespace pinword::frames

namespace pinword {

enum class RuleKind : unsigned char { List, Options, Check, Number };

// How pinword-cli spells a rule.
struct CliSpelling {
    // The option's name; nullptr where the command line has none.
    const char *option = nullptr;
    // The number that names item 0, or kNamesOnly where only names are taken.
    int firstNumber = 0;
    // ASCII names of the items in index order, '|'-separated; may be empty.
    const char *keywords = "";
    const char *valueName = "";
    const char *description = "";
    // Where --help lists the option.
    int helpRank = 0;
};

inline constexpr int kNamesOnly = -1;

// A rule of the tournament as every front end shows it.
struct Rule {
    // The control's name, which is the record field's.
    const char *name;
    std::int16_t TournamentRules::*field;
    RuleKind kind;
    // The caption of its frame; a check box's own caption.
    std::u16string_view caption;
    // A list's items, an option group's button captions.
    std::span<const std::u16string_view> items;
    // Shown at its default and never changed in the window.
    bool fixed;
    // The password carries it (the check character aside).
    bool carried;
    CliSpelling cli;
};

// Every rule, in the record's order, which is the window's from top left.
inline constexpr auto kRules = std::to_array<Rule>({
    {"Chara",
     &TournamentRules::Chara,
     RuleKind::List,
     frames::kChara,
     items::kChara,
     true,
     false,
     {"chara", 0, "", "N", "Character list index 0 to 26 (26 is キャラ限定なし), or its item text.",
      7}},
    {"Course",
     &TournamentRules::Course,
     RuleKind::List,
     frames::kCourse,
     items::kCourse,
     false,
     true,
     {"course", 1, "", "N", "Course 1 to 12, as numbered in the course list, or its item text.",
      0}},
    {"Tee",
     &TournamentRules::Tee,
     RuleKind::Options,
     frames::kTee,
     items::kTee,
     false,
     true,
     {"tee", kNamesOnly, "regular|back", "TEE", "regular or back (レギュラー, バック).", 1}},
    {"Club",
     &TournamentRules::Club,
     RuleKind::List,
     frames::kClub,
     items::kClub,
     true,
     false,
     {"club", 0, "", "N", "Club list index 0 to 3 (0 is クラブ限定なし), or its item text.", 8}},
    {"Ball",
     &TournamentRules::Ball,
     RuleKind::List,
     frames::kBall,
     items::kBall,
     true,
     false,
     {"ball", 0, "", "N", "Ball list index 0 to 2 (0 is ボール限定なし), or its item text.", 9}},
    {"Season",
     &TournamentRules::Season,
     RuleKind::Options,
     frames::kSeason,
     items::kSeason,
     false,
     true,
     {"season", kNamesOnly, "spring|summer|autumn|winter", "SEASON",
      "spring, summer, autumn or winter (春, 夏, 秋, 冬).", 2}},
    {"TourNo", &TournamentRules::TourNo, RuleKind::Number, frames::kTourNo, {}, true, false, {}},
    {"TourName",
     &TournamentRules::TourName,
     RuleKind::List,
     frames::kTourName,
     items::kTourName,
     true,
     false,
     {}},
    {"Weather",
     &TournamentRules::Weather,
     RuleKind::Options,
     frames::kWeather,
     items::kWeather,
     false,
     true,
     {"weather", kNamesOnly, "random|sunny|rain", "WEATHER",
      "random, sunny or rain (ランダム, 100％晴, 100％雨).", 3}},
    {"Cup",
     &TournamentRules::Cup,
     RuleKind::List,
     frames::kCup,
     items::kCup,
     false,
     true,
     {"cup", 0, "", "N", "Cup position pattern 0 to 15 (0 is ランダム), or its item text.", 5}},
    {"WindSpeed",
     &TournamentRules::WindSpeed,
     RuleKind::Options,
     frames::kWindSpeed,
     items::kWindSpeed,
     false,
     true,
     {"wind", kNamesOnly, "random|strong", "WIND",
      "Wind strength: random or strong (ランダム, 強風).", 4}},
    {"WindFix",
     &TournamentRules::WindFix,
     RuleKind::List,
     frames::kWindFix,
     items::kWindFix,
     false,
     true,
     {"wind-pattern", 0, "", "N", "Wind pattern 0 to 15 (0 is ランダム), or its item text.", 6}},
    {"Mirror",
     &TournamentRules::Mirror,
     RuleKind::Check,
     u"ミラーコース",
     {},
     false,
     true,
     {"mirror", 0, "", "", "ミラーコース: mirrored course.", 10}},
    {"Senior",
     &TournamentRules::Senior,
     RuleKind::Check,
     u"上級者モード",
     {},
     false,
     true,
     {"expert", 0, "", "", "上級者モード: expert mode.", 11}},
    {"BackSpin",
     &TournamentRules::BackSpin,
     RuleKind::Check,
     u"バックスピン使用不可",
     {},
     false,
     true,
     {"no-backspin", 0, "", "", "バックスピン使用不可: back spin not allowed.", 12}},
    {"BigCup",
     &TournamentRules::BigCup,
     RuleKind::Check,
     u"デカカップ",
     {},
     false,
     true,
     {"big-cup", 0, "", "", "デカカップ: enlarged cups.", 13}},
    {"Rough",
     &TournamentRules::Rough,
     RuleKind::Check,
     u"ラフに入れると＋２打",
     {},
     false,
     true,
     {"rough", 0, "", "", "ラフに入れると＋２打: rough costs two strokes.", 14}},
    {"Banker",
     &TournamentRules::Banker,
     RuleKind::Check,
     u"バンカーに入れると＋２打",
     {},
     false,
     true,
     {"bunker", 0, "", "", "バンカーに入れると＋２打: bunker costs two strokes.", 15}},
    {"Tree",
     &TournamentRules::Tree,
     RuleKind::Check,
     u"木に当てると＋２打",
     {},
     false,
     true,
     {"tree", 0, "", "", "木に当てると＋２打: a tree costs two strokes.", 16}},
});

namespace catalogue {

template <typename Keep>
constexpr std::size_t Count(Keep keep) {
    std::size_t count = 0;
    for (const Rule &rule : kRules) {
        count += keep(rule) ? 1 : 0;
    }
    return count;
}

// The rules kept, as whatever `make` makes of each, in the catalogue's order.
template <std::size_t N, typename Keep, typename Make>
constexpr auto Select(Keep keep, Make make) {
    std::array<decltype(make(kRules[0])), N> selected{};
    std::size_t at = 0;
    for (const Rule &rule : kRules) {
        if (keep(rule)) {
            selected[at++] = make(rule);
        }
    }
    return selected;
}

constexpr bool Any(const Rule &) { return true; }
constexpr bool Carried(const Rule &rule) { return rule.carried; }
constexpr bool IsCheck(const Rule &rule) { return rule.kind == RuleKind::Check; }
constexpr RuleField FieldOf(const Rule &rule) { return {rule.name, rule.field}; }

}  // namespace catalogue

// Every field by name, in the record's order (JSON, the page, tests).
inline constexpr auto kRuleFields =
    catalogue::Select<catalogue::Count(catalogue::Any)>(catalogue::Any, catalogue::FieldOf);

// The fields a password carries: what decoding tells.
inline constexpr auto kDecodedFields =
    catalogue::Select<catalogue::Count(catalogue::Carried)>(catalogue::Carried, catalogue::FieldOf);

// Every field 0, not its default: the ground that bits of fields are OR-ed onto.
inline constexpr TournamentRules kZeroRules = [] {
    TournamentRules rules;
    for (const Rule &rule : kRules) {
        rules.*rule.field = 0;
    }
    return rules;
}();

}  // namespace pinword

namespace pinword::items {

// The novelty rules' check boxes, in window order.
struct NoveltyRule {
    const char *name = nullptr;
    std::u16string_view caption;
    std::int16_t TournamentRules::*field = nullptr;
};

inline constexpr auto kNoveltyRules = catalogue::Select<catalogue::Count(catalogue::IsCheck)>(
    catalogue::IsCheck, [](const Rule &rule) {
        return NoveltyRule{rule.name, rule.caption, rule.field};
    });

}  // namespace pinword::items
