/*
 * Casts and overlap queries narrow the candidates with the fixed and mobile trees, drop those the
 * filter rejects and test the rest exactly. Raycast and Cast share Nearest and differ in the
 * starting shape and the test they hand it. Answers are as current as the last Mirror::Refresh.
 */
#include "engine/physics/detail/space.h"

namespace cubeburst {

void LayerMatrix::Set(Layer a, Layer b, bool collide) {
    // Both directions are written, so the partners of a and of b stay in agreement; when a equals
    // b, the second round repeats the first.
    for (const auto& [own, other] : {std::pair(a, b), std::pair(b, a)}) {
        LayerMask& mask = partners[static_cast<std::size_t>(own)];
        mask = collide ? mask.With(other) : mask.Without(other);
    }
}

bool Filter::Accepts(const ColliderProxy& proxy) const {
    if (!mask.Has(proxy.layer) || (proxy.isTrigger && triggers == Triggers::Ignore)) return false;
    if (skipsFlying && proxy.body && proxy.body->IsFlying()) return false;
    return !except || !proxy.collider.object().IsInside(*except);
}

template <class Test>
std::optional<CastHit> Space::Nearest(const Convex& moving, Vec3 direction, float distance,
                                      const Filter& filter, Test test) const {
    const ColliderProxy* nearest = nullptr;
    Gap gap;
    const auto visit = [&](const Piece& piece) {
        const ColliderProxy& owner = *piece.owner;
        if (!filter.Accepts(owner)) return;
        const std::optional<Gap> found = test(piece.convex, distance);
        if (!found) return;
        // The boxes of a lake are one volume, without walls between them.
        if (owner.isTrigger && owner.pieces.size() > 1 && IsInside(moving, owner)) return;
        nearest = &owner;
        gap = *found;
        // The tree walk holds a reference to this variable, so each hit prunes what follows: with
        // 10 to go and a fixed hit at 4, the mobile tree is searched only up to 4.
        distance = gap.distance;
    };
    const Bounds box = moving.GetBounds();
    fixed.ForEachAlong(box, direction, distance, visit);
    mobile.ForEachAlong(box, direction, distance, visit);
    if (!nearest) return {};
    return CastHit{&nearest->collider, gap.point, gap.normal, gap.distance};
}

std::optional<CastHit> Space::Raycast(const Ray& ray, float distance, const Filter& filter) const {
    return Nearest(PointAt(ray.origin), ray.direction, distance, filter,
                   [&](const Convex& target, float limit) { return CastRay(ray, limit, target); });
}

std::optional<CastHit> Space::Cast(const Convex& moving, Vec3 direction, float distance,
                                   const Filter& filter) const {
    return Nearest(moving, direction, distance, filter, [&](const Convex& target, float limit) {
        return Sweep(moving, direction, limit, target);
    });
}

std::vector<const Piece*> Space::Overlapping(const Convex& convex, const Filter& filter) const {
    std::vector<const Piece*> found;
    for (const PieceTree* tree : {&fixed, &mobile}) {
        tree->ForEachIn(convex.GetBounds(), [&](const Piece& piece) {
            // The tree's volumes are loose, so the exact test decides. A collider with several
            // overlapping pieces is represented once for each.
            if (filter.Accepts(*piece.owner) && Overlap(convex, piece.convex))
                found.push_back(&piece);
        });
    }
    return found;
}

bool Space::IsInside(const Convex& convex, const ColliderProxy& proxy) const {
    // Triggers::Hit is needed because the filter turns away a trigger's pieces under Ignore.
    return std::ranges::any_of(Overlapping(convex, {{proxy.layer}, Triggers::Hit}),
                               [&](const Piece* piece) { return piece->owner == &proxy; });
}

} // namespace cubeburst
