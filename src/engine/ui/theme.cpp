/*
 * Reads and writes text styles and gives access to the theme that the UiSystem holds. A style in
 * content is either a list of fields or the name of an entry under the theme's `textStyles`.
 */
#include "engine/ui/theme.h"

#include "engine/ui/system/ui_system.h"

namespace cubeburst {

RECORD(TextStyle) {
    FIELDS(typeface, size, outline, shadow, edgeColor);
}

void Codec<TextStyle>::Read(TextStyle& style, const Value& value, const Reading& reading) {
    if (!value.IsText()) return TextStyle::Fields().Read(&style, value, reading);
    // Looks in the content itself, not in Theme::Current(), because the theme's own styles are
    // read through this codec too.
    const Value styles = Content::Read("theme")["textStyles"];
    const Value* named = styles.Find(value.AsText());
    if (!named) {
        std::vector<std::string_view> known;
        for (const auto& member : styles.Members()) known.push_back(member.key);
        value.Fail(UnknownName("text style", value.AsText(), known));
    }
    // A named style replaces the old one entirely; without the reset, fields that it leaves out
    // could keep earlier values.
    style = {};
    TextStyle::Fields().Read(&style, *named, reading);
}

Value Codec<TextStyle>::Write(const TextStyle& style) {
    return TextStyle::Fields().Write(&style);
}

ASSET(Theme, "theme");
RECORD(Theme) {
    FIELDS(palette, textStyles, clickSound, focusMark, focusColor, overlayButton,
           overlayButtonColor);
}

const Theme& Theme::Current() {
    return UiSystem::Current().GetTheme();
}

Color Theme::Named(const std::string& name) {
    const auto found = Current().palette.find(name);
    if (found == Current().palette.end())
        throw ContentError(fmt::format("unknown colour '{}'", name));
    return found->second;
}

} // namespace cubeburst
