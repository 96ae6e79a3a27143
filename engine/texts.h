#pragma once

#include <string>
#include <string_view>

#include "build_settings.h"

// The texts every front end shows (window, page, pinword-cli), without Qt.
namespace pinword::texts {

inline constexpr std::u16string_view kCaption =
    u"ＢＲＡＭＢＬＥ「オリジナル全国大会参加パスワード」生成支援ツール";

inline constexpr std::u16string_view kPassCopy = u"コピー";
inline constexpr std::u16string_view kPassCopyName = u"パスワードをコピー";
inline constexpr std::u16string_view kPasswordName = u"パスワード";

inline constexpr std::u16string_view kMenu = u"メニュー(&F)";
inline constexpr std::u16string_view kCopyItem = u"クリップボードにコピー(&C)";
inline constexpr std::u16string_view kAnnounceItem = u"告知文をコピー(&N)";
inline constexpr std::u16string_view kBigItem = u"大きく表示(&B)";
inline constexpr std::u16string_view kQrItem = u"QRコードを表示(&Q)";
inline constexpr std::u16string_view kCopyImageItem = u"画像をコピー(&I)";
inline constexpr std::u16string_view kSaveImageItem = u"画像を保存(&S)...";
inline constexpr std::u16string_view kReadItem = u"パスワードを読み込む(&L)";
inline constexpr std::u16string_view kResetItem = u"オールリセット(&R)";
inline constexpr std::u16string_view kVersionItem = u"バージョン情報(&A)";
inline constexpr std::u16string_view kExitItem = u"終了(&X)";

inline constexpr std::u16string_view kVersionTitle = u"バージョン情報";
inline constexpr std::u16string_view kCopyFailed = u"クリップボードにコピーできませんでした。";

// The page's copy confirmations and its sharing commands.
inline constexpr std::u16string_view kCopied = u"コピーしました";
inline constexpr std::u16string_view kAnnouncementCopied = u"告知文をコピーしました";
inline constexpr std::u16string_view kLinkCopied = u"リンクをコピーしました";
inline constexpr std::u16string_view kCopyByHand = u"パスワードを選んで、手でコピーしてください。";
inline constexpr std::u16string_view kCopyLink = u"リンクをコピー";
inline constexpr std::u16string_view kLinkTitle = u"大会のリンク";

// The web page's own.
inline constexpr std::u16string_view kDescription =
    u"ゴルフゲームの「オリジナル全国大会」の参加パスワードを、ルールを選ぶだけで作ります。"
    u"告知文やリンクで大会を共有し、受け取ったパスワードからルールを読み込めます。";
inline constexpr std::u16string_view kNeedsScripts =
    u"このページを使うには JavaScript が必要です。"
    u"ブラウザーの設定で JavaScript を有効にしてください。";
inline constexpr std::u16string_view kNeedsWasm =
    u"このページを使うには WebAssembly が必要です。"
    u"WebAssembly が使える新しいブラウザーで開いてください。";
inline constexpr std::u16string_view kEngineFailed =
    u"パスワードを計算するプログラム（WebAssembly）を読み込めませんでした。"
    u"ページを開き直してください。";
inline constexpr std::u16string_view kFixedRules = u"固定：キャラ・クラブ・ボール・大会No.・大会名";
// What a screen reader hears of the fixed controls, and after a read.
inline constexpr std::u16string_view kFixedDescription = u"固定";
inline constexpr std::u16string_view kReadDone = u"パスワードを読み込みました。コース: ";
inline std::u16string ReadDone(std::u16string_view course) {
    return std::u16string(kReadDone) + std::u16string(course);
}
// A step of the large view: "5文字目　ひ".
inline constexpr std::u16string_view kStepAt = u"文字目\u3000";
inline constexpr std::u16string_view kShortName = u"参加パスワード";
// A hand-over stopped by a list whose typed text is none of its items.
inline std::u16string NoItemChosen(std::u16string_view caption) {
    return u"「" + std::u16string(caption) +
           u"」の欄に、リストにない文字が入力されています。\nリストから項目を選んでください。";
}

// Handing the tournament over: its QR code, the share sheet, a picture.
inline constexpr std::u16string_view kQrTitle = u"QRコード";
inline constexpr std::u16string_view kShare = u"共有";
inline constexpr std::u16string_view kSaveImage = u"画像で保存";
inline constexpr std::u16string_view kCopyImage = u"画像をコピー";
inline constexpr std::u16string_view kShareFailed =
    u"共有できませんでした。代わりに「告知文をコピー」で送ってください。";
inline constexpr std::u16string_view kImageFilter = u"PNG 画像 (*.png)";
inline constexpr std::u16string_view kSaveFailed = u"画像を保存できませんでした。";
// What a tournament's QR code carries, said beside it.
inline constexpr std::u16string_view kQrCarriesLink =
    u"このQRコードは大会のリンクです。読み取ると、このページで大会が開きます。";
inline constexpr std::u16string_view kQrCarriesAnnouncement =
    u"このQRコードは告知文です。読み取ると、告知文が文字で表示されます。";
inline constexpr std::u16string_view kImageSaved = u"画像を保存しました";
inline constexpr std::u16string_view kImageCopied = u"画像をコピーしました";
// Where the page's address makes the tournament's link too long for a code.
inline constexpr std::u16string_view kQrTooLong =
    u"ページのアドレスが長すぎて、大会のリンクをQRコードにできません。"
    u"代わりに「告知文をコピー」で送ってください。";

// The password at console size.
inline constexpr std::u16string_view kBigViewTitle = u"大きく表示";
inline constexpr std::u16string_view kBigViewHelp =
    u"Space、Enter、→ またはタップで次の文字、← で前の文字、"
    u"S で読み上げの入・切、A で全部読む、Esc で閉じます。";
inline constexpr std::u16string_view kClose = u"閉じる";
// Reading the password aloud in a Japanese voice.
inline constexpr std::u16string_view kReadAloud = u"読み上げ";
inline constexpr std::u16string_view kReadAll = u"全部読む";
inline constexpr std::u16string_view kNoJapaneseVoice = u"日本語の音声がないため、読み上げは使えません";
// Said for the unknown check character, in kana alone: every Japanese voice
// reads kana, not every one reads kanji.
inline constexpr std::u16string_view kSpokenUnknown = u"ゲームの がめんで たしかめて ください";

// The version box: five lines joined by CR LF. A credit left empty when
// configuring leaves out its part, label and brackets included.
inline std::u16string VersionText() {
    const std::u16string_view author = PINWORD_AUTHOR;
    const std::u16string_view contact = PINWORD_CONTACT;
    const std::u16string_view thanks = PINWORD_THANKS;
    std::u16string text(kCaption);
    text += u"\u3000\u3000\r\n";
    text +=
        u"\u3000\u3000version 2005.01.05\u3000（夏＆色物なし＆カップ風固定ランダム対応バージョン）"
        u"\u3000\u3000\r\n";
    text += u"\r\n";
    if (!author.empty()) {
        text += u"* プログラム作成者 ";
        text += author;
    }
    if (!contact.empty()) {
        text += author.empty() ? u"* (E-mail:" : u" (E-mail:";
        text += contact;
        text += u")";
    }
    text += u"\r\n";
    if (!thanks.empty()) {
        text += u"* Special Thanks To ";
        text += thanks;
    }
    return text;
}

// The credits line at the foot of the window, its empty parts left out.
inline std::u16string CopyrightText() {
    const std::u16string_view author = PINWORD_AUTHOR;
    const std::u16string_view contact = PINWORD_CONTACT;
    const std::u16string_view thanks = PINWORD_THANKS;
    std::u16string text;
    if (!author.empty()) {
        text += u"作成 ";
        text += author;
    }
    if (!contact.empty()) {
        text += text.empty() ? u"<" : u" <";
        text += contact;
        text += u">";
    }
    if (!thanks.empty()) {
        text += text.empty() ? u"Thanks: " : u"\u3000Thanks: ";
        text += thanks;
    }
    return text;
}

}  // namespace pinword::texts
