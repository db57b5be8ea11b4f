#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// One character of a text, with what the tags around it say.
struct Letter {
    char32_t code = 0;
    bool bold = false;
    std::optional<Color> color;
};

/// Decodes UTF-8, with a question mark for each broken byte. What only looks like a tag stays as it
/// is.
std::vector<Letter> ReadLetters(std::string_view text, bool tags);
std::string WithoutTags(std::string_view text);

} // namespace cubeburst
