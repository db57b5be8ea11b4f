#pragma once

#include <string_view>

#include "engine/content/value.h"

namespace cubeburst {

/// A key of an object's description that stands for a longer description, so that `model: NAME`
/// can become a child for every joint, which references and overrides then find like any other.
/// At the top of a scene file the key makes an object of its own, named after the key.
///
///     static const Shorthand model("model", [](const Value& argument) { return ...; });
struct Shorthand {
    using Expander = Value (*)(const Value& argument);

    Shorthand(std::string_view key, Expander expand);
};

} // namespace cubeburst
