#pragma once

#include <array>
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

// The novelty rules' check boxes, in window order.
struct NoveltyRule {
    const char *name;
    std::u16string_view caption;
    std::int16_t TournamentRules::*field;
};

inline constexpr std::array<NoveltyRule, 7> kNoveltyRules = {{
    {"Mirror", u"ミラーコース", &TournamentRules::Mirror},
    {"Senior", u"上級者モード", &TournamentRules::Senior},
    {"BackSpin", u"バックスピン使用不可", &TournamentRules::BackSpin},
    {"BigCup", u"デカカップ", &TournamentRules::BigCup},
    {"Rough", u"ラフに入れると＋２打", &TournamentRules::Rough},
    {"Banker", u"バンカーに入れると＋２打", &TournamentRules::Banker},
    {"Tree", u"木に当てると＋２打", &TournamentRules::Tree},
}};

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
