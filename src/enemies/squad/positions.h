#pragma once

#include "engine/prelude.h"

// How a soldier judges the ground, against where its enemy was last known to be.
namespace cubeburst::Vantrel {

class BaseScript;

/// Marks good cover. Soldiers find some by themselves, but prefer these.
class CoverNodeScript : public Component {
    DECLARE_COMPONENT(CoverNodeScript, Component);

public:
    /// Those of the level that are switched on.
    inline static std::vector<Ref<CoverNodeScript>> all;

private:
    void OnEnable() override { all.emplace_back(this); }
    void OnDisable() override { std::erase(all, this); }
};

struct CoverSpot {
    Vec3 hiding;
    /// The same place behind a low wall, and a step aside behind a high one.
    Vec3 firing;
};

/// Somewhere walkable within the radius, or else the centre.
Vec3 PointNear(Vec3 center, float radius);
/// Whether something close by would shield a soldier who crouches there.
bool IsSheltered(const BaseScript& soldier, Vec3 feet);
std::optional<CoverSpot> FindCover(const BaseScript& soldier);
/// Another place nearby, with a view of the enemy from a good distance.
std::optional<Vec3> FindFiringPosition(const BaseScript& soldier);
/// A leap across the enemy's line of fire, to a side that has room.
Vec3 SideStep(const BaseScript& soldier);

} // namespace cubeburst::Vantrel
