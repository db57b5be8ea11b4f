/*
 * Links the stops of a patrol: creating a stop or calling UpdateWaypoints makes each stop found
 * rebuild its connected list from the stops of its group that nothing blocks from view.
 */
#include "enemies/older/auto_way_point.h"

#include "engine/physics/physics.h"

namespace cubeburst {

COMPONENT(AutoWayPoint) {
    FIELDS(connected, waypointGroup, waypointNumber, capsuleMask);
    OPERATIONS(UpdateWaypoints);
}

void AutoWayPoint::RebuildWaypointList() {
    std::vector<Ref<AutoWayPoint>> waypointsObj = FindAll<AutoWayPoint>();
    std::ranges::reverse(waypointsObj);
    for (const Ref<AutoWayPoint>& waypoint : waypointsObj)
        waypoint->RecalculateConnectedWaypoints(waypointsObj);
}

void AutoWayPoint::RecalculateConnectedWaypoints(
    const std::vector<Ref<AutoWayPoint>>& waypointsObj) {
    connected.clear();
    for (const Ref<AutoWayPoint>& other : waypointsObj) {
        // A stop meets itself here too, as a capsule of no length. Three stops in clear sight thus
        // hold 3 entries each, the count that IsLast compares with waypointNumber.
        if (SharesGroupWith(*other) &&
            !Physics::CheckCapsule(transform().Position(), other->transform().Position(),
                                   kLineOfSightCapsuleRadius, capsuleMask))
            connected.push_back(other);
    }
}

bool AutoWayPoint::SharesGroupWith(const AutoWayPoint& other) const {
    return waypointGroup == other.waypointGroup &&
           (waypointGroup != kSiblings || object().Parent() == other.object().Parent());
}

} // namespace cubeburst
