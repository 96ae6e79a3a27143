// Writes the single-file web page: the template with the window's captions,
// items and texts filled in (from the same headers as the window), the style,
// the script, the engine and the icon inlined, and a Content-Security-Policy
// that admits exactly the inlined style and script. Beside it, site/: the
// same page as index.html with a web app manifest and a service worker.
//
// Usage: make_page TEMPLATE STYLE UNPACKER ENGINE_WASM_GZ ICON_32 ICON_192 ICON_512
//                  SERVICE_WORKER OUTPUT_DIR SCRIPT...
#include <QByteArray>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/alphabet.h"
#include "engine/read_back.h"
#include "engine/rule_lists.h"
#include "engine/rules.h"
#include "engine/texts.h"
#include "engine/utf8.h"
#include "web/bridge.h"

namespace {

using namespace pinword;

// Every text reaches the page escaped: the credits come from the build's settings.
std::string Html(std::u16string_view text) {
    std::string out;
    for (char c : Utf8(text)) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            case '\r':
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A menu caption without its access key: "オールリセット(&R)" reads "オールリセット".
std::u16string_view WithoutAccessKey(std::u16string_view caption) {
    const std::size_t key = caption.rfind(u"(&");
    return key == std::u16string_view::npos ? caption : caption.substr(0, key);
}

std::string Base64(const std::string &bytes) {
    return QByteArray::fromStdString(bytes).toBase64().toStdString();
}

QString Q(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// JSON as the page inlines it: "</" written "<\/", so that no text can end
// the script element that holds it.
std::string Json(const QJsonDocument &document,
                 QJsonDocument::JsonFormat format = QJsonDocument::Compact) {
    std::string json = document.toJson(format).toStdString();
    for (std::size_t at = json.find("</"); at != std::string::npos; at = json.find("</", at)) {
        json.insert(at + 1, "\\");
    }
    return json;
}

const std::map<std::string, std::u16string, std::less<>> kTexts = {
    {"Caption", std::u16string(texts::kCaption)},
    {"PassCopy", std::u16string(texts::kPassCopy)},
    {"Password", std::u16string(texts::kPasswordName)},
    {"InitialPassword", std::u16string(kInitialPassword)},
    {"Menu", std::u16string(WithoutAccessKey(texts::kMenu))},
    {"ReadBack", std::u16string(WithoutAccessKey(texts::kReadItem))},
    {"Reset", std::u16string(WithoutAccessKey(texts::kResetItem))},
    {"Version", std::u16string(WithoutAccessKey(texts::kVersionItem))},
    {"VersionTitle", std::u16string(texts::kVersionTitle)},
    {"VersionText", texts::VersionText()},
    {"Copyright", texts::CopyrightText()},
    {"ReadBackTitle", std::u16string(kReadBackTitle)},
    {"CopyFailed", std::u16string(texts::kCopyFailed)},
    {"CopyByHand", std::u16string(texts::kCopyByHand)},
    {"Copied", std::u16string(texts::kCopied)},
    {"AnnouncementCopied", std::u16string(texts::kAnnouncementCopied)},
    {"LinkCopied", std::u16string(texts::kLinkCopied)},
    {"Announce", std::u16string(WithoutAccessKey(texts::kAnnounceItem))},
    {"CopyLink", std::u16string(texts::kCopyLink)},
    {"Big", std::u16string(WithoutAccessKey(texts::kBigItem))},
    {"BigTitle", std::u16string(texts::kBigViewTitle)},
    {"BigHelp", std::u16string(texts::kBigViewHelp)},
    {"Close", std::u16string(texts::kClose)},
    {"ReadAloud", std::u16string(texts::kReadAloud)},
    {"ReadAll", std::u16string(texts::kReadAll)},
    {"NoJapaneseVoice", std::u16string(texts::kNoJapaneseVoice)},
    {"SpokenUnknown", std::u16string(texts::kSpokenUnknown)},
    {"Description", std::u16string(texts::kDescription)},
    {"NeedsScripts", std::u16string(texts::kNeedsScripts)},
    {"NeedsWasm", std::u16string(texts::kNeedsWasm)},
    {"EngineFailed", std::u16string(texts::kEngineFailed)},
    {"FixedRules", std::u16string(texts::kFixedRules)},
    {"LinkTitle", std::u16string(texts::kLinkTitle)},
    {"Qr", std::u16string(texts::kQrTitle)},
    {"Share", std::u16string(texts::kShare)},
    {"SaveImage", std::u16string(texts::kSaveImage)},
    {"ShareFailed", std::u16string(texts::kShareFailed)},
    {"QrTooLong", std::u16string(texts::kQrTooLong)},
    {"ImageSaved", std::u16string(texts::kImageSaved)},
    {"PassCopyName", std::u16string(texts::kPassCopyName)},
    {"StepAt", std::u16string(texts::kStepAt)},
};

const TournamentRules kDefaults{};

std::string Options(const Rule &list) {
    std::string out;
    const int chosen = kDefaults.*list.field;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        out += "<option value=\"" + std::to_string(i) + "\"" +
               (static_cast<int>(i) == chosen ? " selected" : "") + ">" + Html(list.items[i]) +
               "</option>";
    }
    return out;
}

std::string Radios(const std::string &name, const Rule &list) {
    std::string out;
    const int chosen = kDefaults.*list.field;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        out += "<label class=\"choice\"><input type=\"radio\" name=\"" + name + "\" value=\"" +
               std::to_string(i) + "\"" + (static_cast<int>(i) == chosen ? " checked" : "") +
               " disabled> " + Html(list.items[i]) + "</label>";
    }
    return out;
}

std::string CheckBoxes() {
    std::string out;
    // A caption breaks, if at all, only before its penalty: "…入れると" / "＋２打".
    constexpr std::u16string_view kPenalty = u"＋２打";
    for (const items::NoveltyRule &rule : items::kNoveltyRules) {
        const std::size_t penalty = rule.caption.find(kPenalty);
        const std::string caption =
            penalty == std::u16string_view::npos
                ? "<span class=\"word\">" + Html(rule.caption) + "</span>"
                : "<span class=\"word\">" + Html(rule.caption.substr(0, penalty)) +
                      "</span><wbr><span class=\"word\">" + Html(kPenalty) + "</span>";
        out += "<label class=\"choice\"><input type=\"checkbox\" id=\"" + std::string(rule.name) +
               "\"" + (kDefaults.*rule.field != 0 ? " checked" : "") + " disabled> " + caption +
               "</label>";
    }
    return out;
}

// A rule's frame as the page shows it: a list, a number, or a group of
// radio buttons or check boxes; fixed ones disabled for good, the others
// until the engine is ready.
std::string Frame(const Rule &rule, const std::string &indent) {
    const std::string name = rule.name;
    std::string css = name;
    std::transform(css.begin(), css.end(), css.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string live = rule.fixed ? "" : " class=\"live\"";
    const std::string labelled = indent + "<fieldset class=\"frame " + css +
                                 "\"><legend><label for=\"" + name + "\">" + Html(rule.caption) +
                                 "</label></legend>\n" + indent + "  ";
    switch (rule.kind) {
        case RuleKind::List:
            return labelled + "<select id=\"" + name + "\"" + live + " disabled>" + Options(rule) +
                   "</select></fieldset>\n";
        case RuleKind::Number:
            return labelled + "<input type=\"number\" id=\"" + name +
                   "\" min=\"1\" max=\"256\" value=\"" + std::to_string(kDefaults.*rule.field) +
                   "\" disabled></fieldset>\n";
        case RuleKind::Options:
            return indent + "<fieldset class=\"frame choices " + css + "\"><legend>" +
                   Html(rule.caption) + "</legend>" + Radios(name, rule) + "</fieldset>\n";
        case RuleKind::Check:
            break;
    }
    return {};
}

// The fixed rules, folded away, in the catalogue's order.
std::string FixedRules() {
    std::string out;
    for (const Rule &rule : kRules) {
        if (rule.fixed) {
            out += Frame(rule, "      ");
        }
    }
    out.pop_back();
    return out;
}

// The rules a player sets, in the catalogue's order; the novelty rules share
// one frame at the end.
std::string LiveRules() {
    std::string out;
    for (const Rule &rule : kRules) {
        if (!rule.fixed && rule.kind != RuleKind::Check) {
            out += Frame(rule, "    ");
        }
    }
    return out + "    <fieldset class=\"frame choices novelty\"><legend>" +
           Html(frames::kNoveltyRules) + "</legend>" + CheckBoxes() + "</fieldset>";
}

// The record's fields by name, in order, for the script.
std::string Fields() {
    QJsonArray names;
    for (const RuleField &field : kRuleFields) {
        names.append(QString::fromLatin1(field.name));
    }
    return Json(QJsonDocument(names));
}

std::string Read(const char *path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error(std::string("cannot read ") + path);
    }
    return {std::istreambuf_iterator<char>(file), {}};
}

template <typename Map>
const auto &Find(const Map &map, std::string_view key) {
    const auto found = map.find(key);
    if (found == map.end()) {
        throw std::runtime_error("unknown name in the template: " + std::string(key));
    }
    return found->second;
}

// The numbers the script and the engine's bindings agree on, by name.
std::string Bridge() {
    return Json(QJsonDocument(QJsonObject{{"LARGE_TEXT", bridge::kLargeText}}));
}

// The texts the script shows or says, by name, as JSON.
std::string ScriptTexts() {
    static constexpr const char *kNames[] = {
        "Copied",          "AnnouncementCopied", "LinkCopied", "ShareFailed",
        "QrTooLong",       "ImageSaved",         "StepAt",     "NeedsWasm",
        "EngineFailed",    "ReadBackTitle",      "LinkTitle",  "ReadAloud",
        "NoJapaneseVoice", "SpokenUnknown"};
    QJsonObject texts;
    for (const char *name : kNames) {
        texts.insert(QString::fromLatin1(name), Q(Find(kTexts, name)));
    }
    // A failed copy says what to do instead.
    texts.insert("CopyFailed", Q(Find(kTexts, "CopyFailed") + Find(kTexts, "CopyByHand")));
    return Json(QJsonDocument(texts));
}

std::string Base64Sha256(const std::string &text) {
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256)
        .toBase64()
        .toStdString();
}

// Scripts and styles only as inlined here; WebAssembly compiled by the
// script; images only inlined; the manifest and the service worker (hosted
// copy) from the page's own origin; nothing else. The page itself fetches
// nothing; connections to its own origin stay open for crawlers' and
// auditors' checks run in the page (robots.txt).
std::string ContentSecurityPolicy(const std::string &style, const std::string &unpacker,
                                  const std::string &script) {
    return "default-src 'none'; script-src 'sha256-" + Base64Sha256(unpacker) + "' 'sha256-" +
           Base64Sha256(script) + "' 'wasm-unsafe-eval'; style-src 'sha256-" + Base64Sha256(style) +
           "'; img-src data:; connect-src 'self'; manifest-src 'self'; worker-src 'self'; "
           "base-uri 'none'";
}

struct Parts {
    std::string style;
    std::string unpacker;
    std::string script;
    std::string engine;
    std::string icon;
    bool hosted;
};

std::string Expand(std::string_view key, const Parts &parts) {
    const std::size_t colon = key.find(':');
    const std::string_view kind = key.substr(0, colon);
    const std::string_view name = colon == std::string_view::npos ? "" : key.substr(colon + 1);
    if (kind == "style")
        return parts.style;
    if (kind == "unpacker")
        return parts.unpacker;
    if (kind == "script")
        return parts.script;
    if (kind == "engine")
        return Base64(parts.engine);
    if (kind == "icon")
        return "data:image/png;base64," + Base64(parts.icon);
    if (kind == "csp")
        return ContentSecurityPolicy(parts.style, parts.unpacker, parts.script);
    if (kind == "site")
        return parts.hosted ? " data-hosted" : "";
    if (kind == "fields")
        return Fields();
    if (kind == "bridge")
        return Bridge();
    if (kind == "texts")
        return ScriptTexts();
    if (kind == "fixedRules")
        return FixedRules();
    if (kind == "liveRules")
        return LiveRules();
    if (kind == "text")
        return Html(Find(kTexts, name));
    if (kind == "version")
        return Utf8(PINWORD_VERSION_TEXT);
    throw std::runtime_error("unknown placeholder in the template: " + std::string(key));
}

std::string Fill(const std::string &page, const Parts &parts) {
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = page.find("{{", at);
        if (open == std::string::npos) {
            out.append(page, at);
            return out;
        }
        const std::size_t close = page.find("}}", open);
        if (close == std::string::npos) {
            throw std::runtime_error("unclosed {{ in a template");
        }
        out.append(page, at, open - at);
        out += Expand(std::string_view(page).substr(open + 2, close - open - 2), parts);
        at = close + 2;
    }
}

// The icons travel inside the manifest, so that the page admits images only as data.
std::string Manifest(const std::string &icon192, const std::string &icon512) {
    const auto icon = [](const std::string &png, const char *size) {
        return QJsonObject{{"src", QString::fromStdString("data:image/png;base64," + Base64(png))},
                           {"sizes", size},
                           {"type", "image/png"},
                           {"purpose", "any"}};
    };
    const QJsonObject manifest{
        {"name", Q(texts::kCaption)},
        {"short_name", Q(texts::kShortName)},
        {"description", Q(texts::kDescription)},
        {"lang", "ja"},
        {"start_url", "./"},
        {"scope", "./"},
        {"display", "standalone"},
        {"theme_color", "#2e7d32"},
        {"background_color", "#d8dde3"},
        {"icons", QJsonArray{icon(icon192, "192x192"), icon(icon512, "512x512")}},
    };
    return Json(QJsonDocument(manifest), QJsonDocument::Indented);
}

void Write(const std::filesystem::path &path, const std::string &text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// A script or style as it ships: its comments, indentation and blank lines
// are for those who read the source, not for every player's download. Only
// whole-line comments go from a script, so no code is ever cut.
std::string Shipped(const std::string &source, bool style) {
    std::string text = source;
    if (style) {
        for (std::size_t open = text.find("/*"); open != std::string::npos;
             open = text.find("/*", open)) {
            const std::size_t close = text.find("*/", open);
            if (close == std::string::npos) {
                throw std::runtime_error("unclosed comment in the style");
            }
            text.erase(open, close + 2 - open);
        }
    }
    std::string shipped;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || (!style && line.compare(start, 2, "//") == 0)) {
            continue;
        }
        shipped += line.substr(start) + "\n";
    }
    return shipped;
}

// The page's script files as one classic script: strict, and in a block
// that keeps their shared names out of the window's.
std::string Script(std::span<char *const> files) {
    std::string script = "'use strict';\n{\n";
    for (const char *file : files) {
        script += Shipped(Read(file), false);
    }
    return script + "}\n";
}

}  // namespace

int main(int argc, char *argv[]) {
    if (argc < 11) {
        std::cerr << "usage: make_page TEMPLATE STYLE UNPACKER ENGINE_WASM_GZ ICON_32 ICON_192 "
                     "ICON_512 SERVICE_WORKER OUTPUT_DIR SCRIPT...\n";
        return 2;
    }
    try {
        const std::string page = Read(argv[1]);
        Parts parts{Shipped(Read(argv[2]), true),
                    Shipped(Read(argv[3]), false),
                    Script(std::span<char *const>(argv + 10, static_cast<std::size_t>(argc - 10))),
                    Read(argv[4]),
                    Read(argv[5]),
                    false};
        const std::filesystem::path out(argv[9]);
        Write(out / "pinword.html", Fill(page, parts));
        parts.hosted = true;
        const std::string index = Fill(page, parts);
        std::filesystem::create_directories(out / "site");
        Write(out / "site" / "index.html", index);
        Write(out / "site" / "manifest.webmanifest", Manifest(Read(argv[6]), Read(argv[7])));
        Write(out / "site" / "robots.txt", "User-agent: *\nAllow: /\n");
        // A new page, a new cache: the worker's name carries the page's hash.
        std::string worker = Read(argv[8]);
        const std::string version = Base64Sha256(index).substr(0, 12);
        worker.replace(worker.find("{{version}}"), 11, version);
        Write(out / "site" / "sw.js", worker);
    } catch (const std::exception &error) {
        std::cerr << "make_page: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
