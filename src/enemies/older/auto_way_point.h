#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// One stop of a patrol. The stops of a group are numbered from 1, and must all see each other.
class AutoWayPoint : public Component {
    DECLARE_COMPONENT(AutoWayPoint, Component);

public:
    /// The group of a route that comes with its NPC's template: only siblings share it.
    static constexpr int kSiblings = -1;

    /// Those of its group that it can see, itself included.
    std::vector<Ref<AutoWayPoint>> connected;
    int waypointGroup = 0;
    int waypointNumber = 0;

    bool IsLast() const { return waypointNumber == std::ssize(connected); }
    void UpdateWaypoints() { RebuildWaypointList(); }

private:
    static constexpr float kLineOfSightCapsuleRadius = 0.25f;

    void OnCreate() override { RebuildWaypointList(); }

    static void RebuildWaypointList();
    void RecalculateConnectedWaypoints(const std::vector<Ref<AutoWayPoint>>& waypointsObj);
    bool SharesGroupWith(const AutoWayPoint& other) const;

    /// What blocks the sight between two stops.
    LayerMask capsuleMask = LayerMask::FromBits(0b1010);
};

} // namespace cubeburst
