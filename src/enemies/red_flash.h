#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Drawable;

/// Tints a body that was hit red for half a second. Does nothing without a body.
Routine RedFlash(Ref<Drawable> body, Color afterwards = Color::white);

} // namespace cubeburst
