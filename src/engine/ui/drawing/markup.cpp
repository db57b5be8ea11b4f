/*
 * Turns a string with inline tags into a flat list of letters, each carrying the bold and colour
 * state in force where it stands. ReadLetters walks the text from the front, offering each
 * position to TakeTag first and decoding one character where that declines. WithoutTags makes the
 * same walk but copies bytes, so both agree on what is a tag.
 */
#include "engine/ui/drawing/markup.h"

#include <bit>

#include "engine/ui/theme.h"

namespace cubeburst {
namespace {

/// The tags that are open.
struct OpenTags {
    int bold = 0;
    std::vector<Color> colors;
};

std::optional<Color> ColorNamed(std::string_view name) {
    const auto& palette = Theme::Current().palette;
    const auto found = palette.find(std::string(name));
    return found == palette.end() ? Color::FromHex(name) : found->second;
}

/// Takes a tag off the front of the text, if one is there.
bool TakeTag(std::string_view& text, OpenTags& open) {
    constexpr std::string_view kColor = "color=";
    // The text must not be empty here; both callers loop until it is.
    const std::size_t end = text.front() == '<' ? text.find('>') : text.npos;
    if (end == text.npos) return false;
    const std::string_view tag = text.substr(1, end - 1);
    if (tag == "b") {
        ++open.bold;
    } else if (tag == "/b") {
        // A stray closing tag is still swallowed, but the count stays at zero.
        open.bold = std::max(0, open.bold - 1);
    } else if (tag == "/color") {
        if (!open.colors.empty()) open.colors.pop_back();
    } else if (const auto color =
                   tag.starts_with(kColor) ? ColorNamed(tag.substr(kColor.size())) : std::nullopt) {
        open.colors.push_back(*color);
    } else {
        return false;
    }
    text.remove_prefix(end + 1);
    return true;
}

char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading ones give the length: 0xC3 has two, leaves 3 as its payload, and with 0xA9 makes
    // 0xE9.
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return '?';
    char32_t code = lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that breaks the sequence stays in the text and is read as the next lead.
        if (text.empty() || (text.front() & 0xc0) != 0x80) return '?';
        code = code << 6 | (text.front() & 0x3f);
        text.remove_prefix(1);
    }
    return code;
}

} // namespace

std::vector<Letter> ReadLetters(std::string_view text, bool tags) {
    std::vector<Letter> letters;
    OpenTags open;
    while (!text.empty()) {
        if (tags && TakeTag(text, open)) continue;
        Letter letter{TakeCharacter(text), open.bold > 0, std::nullopt};
        if (!open.colors.empty()) letter.color = open.colors.back();
        if (letter.code == '\t') letter.code = ' ';
        if (letter.code >= ' ' || letter.code == '\n') letters.push_back(letter);
    }
    return letters;
}

std::string WithoutTags(std::string_view text) {
    std::string plain;
    OpenTags open;
    while (!text.empty()) {
        if (TakeTag(text, open)) continue;
        plain += text.front();
        text.remove_prefix(1);
    }
    return plain;
}

} // namespace cubeburst
