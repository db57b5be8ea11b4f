#pragma once

#include <array>

#include "engine/physics/detail/piece_tree.h"
#include "engine/physics/physics.h"

namespace cubeburst {

/// Which layers meet which.
class LayerMatrix {
public:
    LayerMatrix() { partners.fill(LayerMask::All()); }

    void Set(Layer a, Layer b, bool collide);
    LayerMask PartnersOf(Layer layer) const { return partners[static_cast<std::size_t>(layer)]; }
    bool Collide(Layer a, Layer b) const { return PartnersOf(a).Has(b); }

private:
    std::array<LayerMask, kLayerCount> partners;
};

/// Which colliders a question is about.
struct Filter {
    LayerMask mask;
    Triggers triggers = Triggers::Ignore;
    /// The colliders of this object and of its descendants are left out.
    const Object* except = nullptr;
    bool skipsFlying = false;

    bool Accepts(const ColliderProxy& proxy) const;
};

/// Every piece of every running collider, for casts, overlaps and triggers.
class Space {
public:
    PieceTree& TreeOf(const ColliderProxy& proxy) { return proxy.isMobile ? mobile : fixed; }

    // `direction` is a unit vector.
    std::optional<CastHit> Raycast(const Ray& ray, float distance, const Filter& filter) const;
    std::optional<CastHit> Cast(const Convex& moving, Vec3 direction, float distance,
                                const Filter& filter) const;
    std::vector<const Piece*> Overlapping(const Convex& convex, const Filter& filter) const;

    PieceTree fixed;
    PieceTree mobile;
    LayerMatrix layers;

private:
    template <class Test>
    std::optional<CastHit> Nearest(const Convex& moving, Vec3 direction, float distance,
                                   const Filter& filter, Test test) const;
    bool IsInside(const Convex& convex, const ColliderProxy& proxy) const;
};

} // namespace cubeburst
