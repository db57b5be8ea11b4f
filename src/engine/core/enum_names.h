#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// The names of any `enum class` whose values lie in 0..63, with nothing to declare: the compiler
// spells a template argument out in the function's own signature.
namespace cubeburst {

template <class E>
concept Enum = std::is_enum_v<E>;

namespace detail {

template <auto Value>
consteval std::string_view SpellEnumValue() {
    std::string_view text = __PRETTY_FUNCTION__; // "... Value = State::Idle]" or "... = (State)9]"
    text.remove_prefix(text.find("Value = "));
    text = text.substr(0, text.find_first_of(";]"));
    text.remove_prefix(text.find_last_of(":) ") + 1);
    return text.front() >= '0' && text.front() <= '9' ? std::string_view() : text;
}

template <Enum E, int... Values>
consteval auto SpellEnum(std::integer_sequence<int, Values...>) {
    return std::array{SpellEnumValue<static_cast<E>(Values)>()...};
}

} // namespace detail

/// Indexed by value; empty where a value has no name.
template <Enum E>
inline constexpr auto kEnumNames = detail::SpellEnum<E>(std::make_integer_sequence<int, 64>());

/// The value's name, or its number when it has none.
template <Enum E>
std::string NameOf(E value) {
    const auto index = static_cast<std::size_t>(value);
    if (index < kEnumNames<E>.size() && !kEnumNames<E>[index].empty()) {
        return std::string(kEnumNames<E>[index]);
    }
    return std::to_string(static_cast<int>(value));
}

template <Enum E>
std::optional<E> EnumNamed(std::string_view name) {
    for (std::size_t i = 0; i < kEnumNames<E>.size(); ++i) {
        if (!name.empty() && kEnumNames<E>[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

} // namespace cubeburst
