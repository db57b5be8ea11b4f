#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/content/value.h"

namespace cubeburst {

/// Reads one YAML document, or throws a ContentError. Duplicate keys are refused. Only `true` and
/// `false` are flags and only plain decimals are numbers; whatever is quoted is text.
Value ParseYaml(std::string_view text, std::string_view fileName);
std::string ToYaml(const Value& value);

/// Nothing when the text is not JSON, or is nested absurdly deep. Safe on text from outside.
std::optional<Value> ParseJson(std::string_view text);
/// One line unless `indented`.
std::string ToJson(const Value& value, bool indented = false);

} // namespace cubeburst
