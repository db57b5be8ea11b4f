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

    /// Also gets the document of the scene that is being built, or null in a template.
    using SceneExpander = Value (*)(const Value& argument, const Value& scene);

    Shorthand(std::string_view key, Expander expand);
    Shorthand(std::string_view key, SceneExpander expand);
};

} // namespace cubeburst
