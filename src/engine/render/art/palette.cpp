/*
 * Reads drawings as rows of characters and turns colour names into colours. A palette looks a name
 * up among its own entries, then as a hex colour, then in the shared palette, which it loads only
 * when first needed and keeps.
 */
#include "engine/render/art/palette.h"

#include <sstream>

#include "engine/content/asset.h"
#include "engine/core/text.h"

namespace cubeburst {
namespace {

using SharedColors = std::map<std::string, Color, std::less<>>;
constexpr const char* kSharedPalette = "palette";
constexpr int kLongestAliasChain = 16;

ASSET(SharedColors, kSharedPalette);

} // namespace

std::unique_lock<std::recursive_mutex> LockContentForPainting() {
    // Recursive, so a thread that already holds the lock can reach Resolve's shared lookup without
    // blocking itself.
    static std::recursive_mutex content;
    return std::unique_lock(content);
}

Drawing::Drawing(const Value& text) {
    std::istringstream words(text.AsText());
    // Rows are separated by any white space, so a row cannot contain a blank. The longest row sets
    // the width.
    for (std::string row; words >> row;) {
        size.x = std::max(size.x, static_cast<int>(row.size()));
        rows.push_back(row);
    }
    size.y = static_cast<int>(rows.size());
    if (rows.empty()) text.Fail("a drawing needs at least one row");
}

char Drawing::At(int x, int y) const {
    // Rows may differ in length: with "ab" above "abcd", the width is 4 and At(3, 0) is kEmpty.
    const bool inside = y >= 0 && y < size.y && x >= 0 && x < std::ssize(rows[y]);
    return inside ? rows[y][x] : kEmpty;
}

Palette::Palette(const Value& document) : own(DecodeOr(document, "palette", Value::MapOf())) {
    for (const auto& [name, color] : own.Members()) Read(color);
}

Color Palette::Resolve(std::string_view text, const Value& usedAt, int depth) const {
    // Every alias and every '*' goes one level deeper, so a name that leads back to itself ends
    // here instead of recursing forever.
    if (depth > kLongestAliasChain) usedAt.Fail("the palette's names go round in a circle");
    // Splitting at the last star applies factors from left to right: "red*0.5*2" shades red by
    // 0.5, then the result by 2. A star in first place is part of the name.
    if (const std::size_t star = text.rfind('*'); star != std::string_view::npos && star > 0) {
        const std::optional<double> factor = ParseNumber(text.substr(star + 1));
        if (!factor) usedAt.Fail("expected a brightness after '*'");
        return Resolve(text.substr(0, star), usedAt, depth + 1).Shaded(static_cast<float>(*factor));
    }
    // Passing the entry on makes a later failure point at the alias that caused it, not at the
    // place that used it.
    if (const Value* entry = own.Find(text)) return Resolve(entry->AsText(), *entry, depth + 1);
    if (const std::optional<Color> hex = Color::FromHex(text)) return *hex;

    if (!shared) {
        const auto lock = LockContentForPainting();
        shared = Asset<SharedColors>::Load(kSharedPalette, usedAt).Shared();
    }
    if (const auto found = shared->find(text); found != shared->end()) return found->second;
    std::vector<std::string_view> known;
    for (const auto& [name, color] : own.Members()) known.push_back(name);
    for (const auto& [name, color] : *shared) known.push_back(name);
    usedAt.Fail(UnknownName("colour", text, known));
}

} // namespace cubeburst
