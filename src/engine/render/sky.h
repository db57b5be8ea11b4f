#pragma once

#include <vector>

#include "engine/render/lighting.h"

namespace cubeburst {

struct SkyVertex {
    Vec3 offset; // from the eye
    Color32 color;
};

/// The colour below the horizon, to which the screen is cleared.
Color HorizonColor();

/// The scene's gradient, stars, sun and clouds as triangles in painting order. There are none in a
/// fog so thick that it hides the sky.
void BuildSky(Vec3 eye, std::vector<SkyVertex>& triangles);

} // namespace cubeburst
