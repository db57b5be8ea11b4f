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

/// Which cells of the cloud layer around the eye's hold a cloud. The layer drifts slowly, so it
/// is worked out again only when the eye passes into another cell.
struct CloudCells {
    IVec2 home;
    float cover = -1;
    std::vector<bool> cells;
};

/// The scene's gradient, stars, sun and clouds as triangles in painting order, leaving out the
/// clouds that lie outside the view. There are none in a fog so thick that it hides the sky.
void BuildSky(Vec3 eye, const Mat4& viewProjection, std::vector<SkyVertex>& triangles,
              CloudCells& clouds);

} // namespace cubeburst
