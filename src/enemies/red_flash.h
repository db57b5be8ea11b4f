#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Drawable;

/// Tints a body that was hit red for half a second. Does nothing without a body.
Routine RedFlash(Ref<Drawable> body, Color afterwards = Color::white);
/// The same for a body of several parts.
Routine RedFlashAll(std::vector<Ref<Drawable>> parts, Color afterwards = Color::white);
void Tint(const std::vector<Ref<Drawable>>& parts, Color color);

} // namespace cubeburst
