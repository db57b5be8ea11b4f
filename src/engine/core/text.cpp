/*
 * Splits, trims, converts and encodes text byte by byte, and words the error for a name that is
 * not known. Split() and Trim() return views into the caller's text, which must outlive them,
 * while the others return values of their own. Parsing and decoding answer bad input with an empty
 * optional.
 */
#include "engine/core/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

#include <fmt/core.h>

namespace cubeburst {
namespace {

constexpr std::string_view kBase64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    // from_chars takes a minus sign but no plus, so one plus is dropped here. "+-5" keeps its plus
    // and is therefore refused.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Catches values out of range and empty text by the error, and trailing characters by the end:
    // "12px" stops at the p.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// Moves just the 26 letters from `from` on; other bytes, those of UTF-8 sequences included, stay
// as they are.
std::string ShiftCase(std::string_view text, char from, char to) {
    std::string shifted(text);
    for (char& c : shifted) {
        if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
    }
    return shifted;
}

// Levenshtein distance in a single row: after each letter of `a`, row[j] is the cost of turning
// the letters read so far into the first j of `b`. `diagonal` saves the previous row's entry at j
// - 1 before it is overwritten.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const char letter : a) {
        std::size_t diagonal = row[0]++;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t replaced = diagonal + (letter == b[j - 1] ? 0 : 1);
            diagonal = row[j];
            row[j] = std::min({replaced, row[j] + 1, row[j - 1] + 1});
        }
    }
    return row.back();
}

} // namespace

// There is one piece more than there are separators: "a,,b" gives "a", "" and "b", and empty text
// gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t end = text.find(separator); end != text.npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string ToLower(std::string_view text) {
    return ShiftCase(text, 'A', 'a');
}
std::string ToUpper(std::string_view text) {
    return ShiftCase(text, 'a', 'A');
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match at 0 for ever. Text already replaced is not searched again, so
    // turning "a" into "aa" ends.
    for (std::size_t at = text.find(from); !from.empty() && at != text.npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseWhole<int>(text);
}

std::optional<double> ParseNumber(std::string_view text) {
    const std::optional<double> number = ParseWhole<double>(text);
    // from_chars also accepts "inf" and "nan", which are refused here.
    return number && std::isfinite(*number) ? number : std::nullopt;
}

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
    std::string text;
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const std::uint8_t byte : bytes) {
        bits = bits << 8 | byte;
        // Writes a digit for every six bits gathered. Bits already written stay higher up in
        // `bits`, where the mask hides them.
        for (bitCount += 8; bitCount >= 6; bitCount -= 6)
            text += kBase64[bits >> (bitCount - 6) & 63];
    }
    // One last byte leaves 2 bits, moved up by 4, and two leave 4 bits, moved up by 2, so the
    // final digit is filled with zeros.
    if (bitCount > 0) text += kBase64[bits << (6 - bitCount) & 63];
    // The outer remainder keeps a length that is already a multiple of 4 from gaining four more
    // signs.
    text.append((4 - text.size() % 4) % 4, '=');
    return text;
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // A third '=' stays in the text and fails below, as it is no digit.
    for (int padding = 0; padding < 2 && text.ends_with('='); ++padding) text.remove_suffix(1);

    std::vector<std::uint8_t> bytes;
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char c : text) {
        const std::size_t digit = kBase64.find(c);
        if (digit == kBase64.npos) return std::nullopt;
        bits = bits << 6 | static_cast<std::uint32_t>(digit);
        bitCount += 6;
        if (bitCount < 8) continue;
        bitCount -= 8;
        // The cast drops the older bits above this byte. Bits left over at the end are ignored:
        // "TQ==" holds 12 bits, which give the byte 0x4d and 4 spare ones.
        bytes.push_back(static_cast<std::uint8_t>(bits >> bitCount));
    }
    return bytes;
}

std::string UnknownName(std::string_view kind, std::string_view name,
                        std::span<const std::string_view> known) {
    const std::string lowered = ToLower(name);
    std::string_view nearest;
    std::size_t shortest = std::string::npos;
    for (const std::string_view candidate : known) {
        const std::size_t distance = EditDistance(lowered, ToLower(candidate));
        // Of equally near names the first wins. Empty ones are passed over because an empty
        // `nearest` means that nothing was found.
        if (candidate.empty() || distance >= shortest) continue;
        nearest = candidate;
        shortest = distance;
    }
    if (nearest.empty()) return fmt::format("unknown {} '{}'", kind, name);
    return fmt::format("unknown {} '{}' (did you mean '{}'?)", kind, name, nearest);
}

} // namespace cubeburst
