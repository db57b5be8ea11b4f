#pragma once

#include <string_view>

#include "engine/scene/object.h"

// The paths by which content names objects and components; docs/content.md has the rules.
namespace cubeburst {

/// Follows "Body/Head" or "../Door" from `start`. Fails at `usedAt` when a step finds nothing, or
/// finds two objects equally near.
Object& FollowPath(Object& start, std::string_view path, const Value& usedAt);

/// The component that "Stats" or "AudioSource#2" means on the object; null when it has none.
Component* SelectComponent(const Object& object, std::string_view selector);

} // namespace cubeburst
