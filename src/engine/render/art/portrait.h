#pragma once

#include "engine/render/mesh.h"

namespace cubeburst {

/// A lit picture of a mesh that fills `size`, on a clear ground. It needs no OpenGL. The view looks
/// along the rotation's forward axis, without perspective.
Picture DrawPortrait(const Mesh& mesh, Quat view, IVec2 size);

} // namespace cubeburst
