/*
 * Answers questions in world coordinates from a mesh that keeps its own. Points lose the crowd's
 * shift on the way in, and results regain it on the way out. SpotNear finds the start on the mesh
 * and gives nothing when the scene has no mesh, so a found spot also proves that Mesh() is not
 * null.
 */
#include "engine/navigation/navigation.h"

#include "engine/navigation/detail/crowd.h"

namespace cubeburst {
namespace {

const Vec3 kReach{3, 4, 3};

std::optional<Spot> SpotNear(Vec3 point, Vec3 reach = kReach) {
    const Crowd& crowd = Crowd::Current();
    return crowd.Mesh() ? crowd.Mesh()->Nearest(point - crowd.Shift(), reach) : std::nullopt;
}

// Both points are still in mesh coordinates when the distance is taken. It counts from the spot on
// the mesh, not from the point that was asked about.
std::optional<NavEdge> EdgeInWorld(const Spot& from, const std::optional<Vec3>& edge) {
    if (!edge) return {};
    return NavEdge{*edge + Crowd::Current().Shift(), Distance(from.position, *edge)};
}

} // namespace

float NavPath::Length() const {
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) length += Distance(corners[i - 1], corners[i]);
    return length;
}

std::optional<Vec3> Navigation::SamplePosition(Vec3 point, float maxDistance) {
    const std::optional<Spot> spot = SpotNear(point, Vec3(maxDistance));
    if (!spot) return {};
    const Vec3 found = spot->position + Crowd::Current().Shift();
    // The search covers a box, whose corners are further away: with a limit of 1, a point 0.9 off
    // along both x and z is 1.27 away.
    if (Distance(found, point) > maxDistance) return {};
    return found;
}

NavPath Navigation::CalculatePath(Vec3 from, Vec3 to) {
    return Crowd::Current().PathBetween(SpotNear(from), SpotNear(to));
}

std::optional<NavEdge> Navigation::Raycast(Vec3 from, Vec3 to) {
    const std::optional<Spot> start = SpotNear(from);
    // Without a valid start or goal the walk counts as stopped at once, since an empty result
    // would mean that it gets through.
    if (!start || !IsFinite(to)) return NavEdge{from, 0};
    const Crowd& crowd = Crowd::Current();
    return EdgeInWorld(*start, crowd.Mesh()->Raycast(*start, to - crowd.Shift()));
}

std::optional<NavEdge> Navigation::FindClosestEdge(Vec3 point) {
    const std::optional<Spot> start = SpotNear(point);
    if (!start) return {};
    return EdgeInWorld(*start, Crowd::Current().Mesh()->ClosestEdge(*start));
}

} // namespace cubeburst
