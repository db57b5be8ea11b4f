#pragma once

#include "engine/content/value.h"

namespace cubeburst {

/// A template's document with its `params` filled in from `arguments` (a map, or null) and taken
/// out. Arguments that it does not declare are added to its `with`, for the template it extends.
Value FillParameters(const Value& document, const Value& arguments);

} // namespace cubeburst
