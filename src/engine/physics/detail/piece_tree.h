/*
 * Pieces are leaves of a Bullet bounding volume tree, and both searches run the same Walk with
 * their own test; the volumes carry slack, so a visitor has to check each piece exactly.
 */
#pragma once

#include "engine/physics/detail/proxies.h"

namespace cubeburst {

/// Finds pieces by their bounds.
class PieceTree {
public:
    /// Adds the piece, or notes its new bounds.
    void Place(Piece& piece);
    void Remove(Piece& piece);

    template <class Visit>
    void ForEachIn(const Bounds& area, Visit&& visit) const {
        const btDbvtVolume volume = btDbvtVolume::FromMM(ToBullet(area.min), ToBullet(area.max));
        Walk(
            tree.m_root, [&](const btDbvtVolume& node) { return Intersect(node, volume); }, visit);
    }

    /// Visits what a box may meet on its way. The visitor may shorten `distance` as it goes.
    template <class Visit>
    void ForEachAlong(const Bounds& box, Vec3 direction, const float& distance,
                      Visit&& visit) const {
        const Vec3 inverse = Reciprocal(direction);
        Walk(
            tree.m_root,
            [&](const btDbvtVolume& node) {
                // Widening the node by the box leaves a ray against slabs: a box from -0.5 to 0.5
                // moving along +x enters a node from 4 to 5 at 3.5 and leaves it at 5.5, so a
                // distance of 3 skips it.
                const Vec3 low = (FromBullet(node.Mins()) - box.max) * inverse;
                const Vec3 high = (FromBullet(node.Maxs()) - box.min) * inverse;
                const Vec3 enter = glm::min(low, high);
                const Vec3 leave = glm::max(low, high);
                return std::max({enter.x, enter.y, enter.z, 0.0f}) <=
                       std::min({leave.x, leave.y, leave.z, distance});
            },
            visit);
    }

private:
    static Vec3 Reciprocal(Vec3 direction);

    template <class Test, class Visit>
    static void Walk(const btDbvtNode* node, const Test& test, Visit& visit) {
        // Recurses into one child and loops on the other; the null root of an empty tree ends it
        // at once.
        while (node && test(node->volume)) {
            if (node->isleaf()) return visit(*static_cast<const Piece*>(node->data));
            Walk(node->childs[0], test, visit);
            node = node->childs[1];
        }
    }

    btDbvt tree;
};

} // namespace cubeburst
