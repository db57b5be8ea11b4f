/*
 * Prints the two kinds of range and converts them to and from content values, a FloatRange as a
 * list of two numbers and a FloatGroupRange as a list of any length.
 */
#include "enemies/ranges.h"

namespace cubeburst {

std::string FloatRange::ToString() const {
    return fmt::format("[FloatRange: Min={0}, Max={1}]", min, max);
}

std::string FloatGroupRange::ToString() const {
    if (Empty()) return "FloatGroupRange with no values";
    return fmt::format("FloatGroupRange with values: {}", fmt::join(value, ", "));
}

void Codec<FloatRange>::Read(FloatRange& range, const Value& value, const Reading&) {
    // The first number becomes min and the second max, as they come.
    const auto [min, max] = Decode<std::array<float, 2>>(value);
    range.Set(min, max);
}

Value Codec<FloatRange>::Write(const FloatRange& range) {
    return Value::ListOf({range.min, range.max});
}

void Codec<FloatGroupRange>::Read(FloatGroupRange& range, const Value& value, const Reading&) {
    range.value = Decode<std::vector<float>>(value);
}

Value Codec<FloatGroupRange>::Write(const FloatGroupRange& range) {
    return Encode(range.value);
}

} // namespace cubeburst
