#pragma once

#include <vector>

#include "engine/terrain/light_baker.h"

namespace cubeburst {

/// The terrain's visible faces and its props, lit, as one mesh for each material of each chunk.
std::vector<Asset<Mesh>> BuildMeshes(const Terrain& terrain, const Daylight& daylight);

} // namespace cubeburst
