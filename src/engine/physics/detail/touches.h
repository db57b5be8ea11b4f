#pragma once

#include "engine/physics/detail/space.h"

namespace cubeburst {

/// Turns the pairs of colliders that meet in each step into begin, stay and end hooks.
class Touches {
public:
    /// Whether anything would hear of a contact between the two.
    static bool HasContactListener(const ColliderProxy& a, const ColliderProxy& b);

    /// The normal points towards `a`.
    void AddContact(const ColliderProxy& a, const ColliderProxy& b, ContactPoint point);
    void AddOverlapsOf(const ColliderProxy& trigger, const Space& space);
    /// Runs the hooks for everything added since the last call. They may change anything.
    void Dispatch();

private:
    enum class Phase { Begin, Stay, End };

    struct Side {
        Ref<Collider> collider;
        Ref<Object> bodyObject; // the collider's own when it has no body
    };

    struct Touch {
        std::tuple<int, int, bool> key; // the two ids, and whether a trigger is involved
        Side first;
        Side second;
        std::vector<ContactPoint> points; // as the first sees them
    };

    Touch& Add(const ColliderProxy& a, const ColliderProxy& b, bool isTrigger);
    std::vector<Touch> TakeMerged();
    static void Report(const Touch& touch, Phase phase);
    static void Tell(const Side& own, const Side& other, bool isTrigger, Phase phase,
                     std::vector<ContactPoint> points);

    std::vector<Touch> found;
    std::vector<Touch> ongoing; // sorted by key
};

} // namespace cubeburst
