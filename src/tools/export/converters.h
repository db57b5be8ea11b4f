#pragma once

#include <optional>

#include "tools/export/snapshots.h"

namespace cubeburst {

/// Carries the values of an older snapshot over to the components of a newer template.
class Converter {
public:
    /// Nothing when the two are of one kind, or when no converter leads from one to the other.
    static std::optional<GameObjectProxy> UpdateIfNeeded(const GameObjectProxy& snapshot,
                                                         Object& prefab);
    /// The same with a snapshot of the template, whose values it changes.
    static std::optional<GameObjectProxy> Convert(const GameObjectProxy& old,
                                                  GameObjectProxy fresh);
};

} // namespace cubeburst
