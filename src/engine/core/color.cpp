/*
 * Parses "#" hex text channel by channel into bytes, which FromBytes turns into a Color; a wrong
 * length or a non-hex digit gives nullopt, and missing alpha stays 255.
 */
#include "engine/core/color.h"

#include <array>
#include <charconv>

#include "engine/core/math.h"

namespace cubeburst {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;

    const std::size_t digits = text.size() == 3 ? 1 : 2;
    std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size() / digits; ++i) {
        const char* first = text.data() + i * digits;
        if (std::from_chars(first, first + digits, bytes[i], 16).ptr != first + digits)
            return std::nullopt;
        // Repeats the single digit, so 8 becomes 0x88 (136) and f reaches 255.
        if (digits == 1) bytes[i] *= 0x11;
    }
    return FromBytes({bytes[0], bytes[1], bytes[2], bytes[3]});
}

} // namespace cubeburst
