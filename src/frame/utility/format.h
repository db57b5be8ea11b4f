/*
 * Wraps log messages in bold or colour tags and then fills in their placeholders. Each Log
 * overload first builds the marked-up text and hands it to Filled together with the remaining
 * arguments.
 */
#pragma once

#include <string>
#include <string_view>

#include <fmt/core.h>

#include "engine/core/color.h"

/// Marks up lines for the debug log. With further arguments the result is formatted with them.
namespace cubeburst::Format {

/// "#RRGGBB"
inline std::string ColorToHex(Color32 color) {
    return fmt::format("#{:02X}{:02X}{:02X}", color.r, color.g, color.b);
}

namespace detail {

template <class... Args>
std::string Filled(std::string text, const Args&... args) {
    // Without arguments the text is returned untouched, so stray braces do no harm. With them it
    // is a format string, and a malformed one throws.
    if constexpr (sizeof...(Args) > 0) return fmt::format(fmt::runtime(text), args...);
    return text;
}

} // namespace detail

/// Bold, whatever the flag says.
template <std::same_as<bool> Flag, class... Args>
std::string Log(std::string_view message, Flag /*bold*/, const Args&... args) {
    // Braces in the message survive this first pass: `Hit {}` with 5 becomes `<b>Hit 5</b>`.
    return detail::Filled(fmt::format("<b>{0}</b>", message), args...);
}

template <class... Args>
std::string Log(std::string_view message, std::string_view options, std::string_view close,
                const Args&... args) {
    return detail::Filled(fmt::format("{0}{1}{2}", message, options, close), args...);
}

template <class... Args>
std::string Log(std::string_view message, Color color, const Args&... args) {
    return detail::Filled(fmt::format("<color={0}>{1}</color>", ColorToHex(color.Bytes()), message),
                          args...);
}

template <std::same_as<bool> Flag, class... Args>
std::string Log(std::string_view message, Flag bold, const Color& color, const Args&... args) {
    // The inner call gets no arguments, which leaves the placeholders for the outer one to fill.
    return Log(Log(message, bold), color, args...);
}

} // namespace cubeburst::Format
