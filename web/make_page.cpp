// Writes the single-file web page: the template with the window's captions,
// items and texts filled in (from the same headers as the window), and the
// style, the script and the engine inlined.
//
// Usage: make_page TEMPLATE STYLE SCRIPT ENGINE_WASM OUTPUT
#include <array>
#include <cstdio>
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

namespace {

using namespace pinword;

std::string Utf8(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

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
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[n >> 18];
        out += kDigits[(n >> 12) & 63];
        out += kDigits[(n >> 6) & 63];
        out += kDigits[n & 63];
    }
    if (i < bytes.size()) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) {
            n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        out += kDigits[n >> 18];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

struct List {
    std::span<const std::u16string_view> items;
    std::int16_t TournamentRules::*field;
    std::u16string_view frame;
};

const std::map<std::string, List, std::less<>> kLists = {
    {"Chara", {items::kChara, &TournamentRules::Chara, frames::kChara}},
    {"Course", {items::kCourse, &TournamentRules::Course, frames::kCourse}},
    {"Club", {items::kClub, &TournamentRules::Club, frames::kClub}},
    {"Ball", {items::kBall, &TournamentRules::Ball, frames::kBall}},
    {"TourName", {items::kTourName, &TournamentRules::TourName, frames::kTourName}},
    {"Cup", {items::kCup, &TournamentRules::Cup, frames::kCup}},
    {"WindFix", {items::kWindFix, &TournamentRules::WindFix, frames::kWindFix}},
    {"Tee", {items::kTee, &TournamentRules::Tee, frames::kTee}},
    {"Season", {items::kSeason, &TournamentRules::Season, frames::kSeason}},
    {"Weather", {items::kWeather, &TournamentRules::Weather, frames::kWeather}},
    {"WindSpeed", {items::kWindSpeed, &TournamentRules::WindSpeed, frames::kWindSpeed}},
    {"TourNo", {{}, &TournamentRules::TourNo, frames::kTourNo}},
    {"NoveltyRules", {{}, nullptr, frames::kNoveltyRules}},
};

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
};

const TournamentRules kDefaults{};

std::string Options(const List &list) {
    std::string out;
    const int chosen = kDefaults.*list.field;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        out += "<option value=\"" + std::to_string(i) + "\"" +
               (static_cast<int>(i) == chosen ? " selected" : "") + ">" + Html(list.items[i]) +
               "</option>";
    }
    return out;
}

std::string Radios(const std::string &name, const List &list) {
    std::string out;
    const int chosen = kDefaults.*list.field;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        out += "<label class=\"choice\"><input type=\"radio\" name=\"" + name + "\" value=\"" +
               std::to_string(i) + "\"" + (static_cast<int>(i) == chosen ? " checked" : "") + "> " +
               Html(list.items[i]) + "</label>";
    }
    return out;
}

std::string CheckBoxes() {
    std::string out;
    for (const items::NoveltyRule &rule : items::kNoveltyRules) {
        out += "<label class=\"choice\"><input type=\"checkbox\" id=\"" + std::string(rule.name) +
               "\"" + (kDefaults.*rule.field != 0 ? " checked" : "") + "> " + Html(rule.caption) +
               "</label>";
    }
    return out;
}

// The record's fields in order with their defaults, for the script.
std::string Fields() {
    std::string out = "[";
    for (const RuleField &field : kRuleFields) {
        out += std::string(out.size() > 1 ? "," : "") + "[\"" + field.name + "\"," +
               std::to_string(kDefaults.*field.member) + "]";
    }
    return out + "]";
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

std::string Expand(std::string_view key, const std::array<std::string, 3> &inlined) {
    const std::size_t colon = key.find(':');
    const std::string_view kind = key.substr(0, colon);
    const std::string_view name = colon == std::string_view::npos ? "" : key.substr(colon + 1);
    if (kind == "style")
        return inlined[0];
    if (kind == "script")
        return inlined[1];
    if (kind == "engine")
        return Base64(inlined[2]);
    if (kind == "fields")
        return Fields();
    if (kind == "checks")
        return CheckBoxes();
    if (kind == "text")
        return Html(Find(kTexts, name));
    if (kind == "frame")
        return Html(Find(kLists, name).frame);
    if (kind == "options")
        return Options(Find(kLists, name));
    if (kind == "default")
        return std::to_string(kDefaults.*Find(kLists, name).field);
    if (kind == "radios")
        return Radios(std::string(name), Find(kLists, name));
    throw std::runtime_error("unknown placeholder in the template: " + std::string(key));
}

}  // namespace

int main(int argc, char *argv[]) {
    if (argc != 6) {
        std::cerr << "usage: make_page TEMPLATE STYLE SCRIPT ENGINE_WASM OUTPUT\n";
        return 2;
    }
    try {
        const std::string page = Read(argv[1]);
        const std::array<std::string, 3> inlined = {Read(argv[2]), Read(argv[3]), Read(argv[4])};
        std::string out;
        std::size_t at = 0;
        while (true) {
            const std::size_t open = page.find("{{", at);
            if (open == std::string::npos) {
                out.append(page, at);
                break;
            }
            const std::size_t close = page.find("}}", open);
            if (close == std::string::npos) {
                throw std::runtime_error("unclosed {{ in the template");
            }
            out.append(page, at, open - at);
            out += Expand(std::string_view(page).substr(open + 2, close - open - 2), inlined);
            at = close + 2;
        }
        std::ofstream(argv[5], std::ios::binary) << out;
    } catch (const std::exception &error) {
        std::cerr << "make_page: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
