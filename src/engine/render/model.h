#pragma once

#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace cubeburst {

/// A jointed figure, weapon or prop from `content/models/`. See docs/art.md.
struct Model {
    struct Joint {
        std::string name;
        /// An index of an earlier joint, or -1 under the model's own object.
        int parent = -1;
        /// In the model's space, in metres.
        Vec3 pivot;
        /// Around the pivot; empty for a mere marker.
        Asset<Mesh> mesh;
        bool hidden = false;
    };

    static Model Load(const Value& document);

    /// Everything that is not hidden, in the rest pose.
    Mesh Joined() const;
    /// False for a hidden joint and for those below it.
    bool ShowsAtRest(std::size_t joint) const;

    /// The shapes that belong to no joint; may be empty.
    Asset<Mesh> base;
    std::vector<Joint> joints;
    /// Its texture is a multiple of 64 x 32 pixels, and every pixel is a colour of the model.
    Asset<Material> material;
};

} // namespace cubeburst
