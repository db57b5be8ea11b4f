#pragma once

#include "engine/prelude.h"

namespace cubeburst::Vantrel {

/// A member of a team, whom the other teams' soldiers fight. On a soldier it is also the eyes.
class TargetScript : public Component {
    DECLARE_COMPONENT(TargetScript, Component);

public:
    int myTeamID = 0;
    std::vector<int> enemyTeamsIDs;
    /// Takes its damage: a soldier's health, or the player.
    Ref<Object> healthScriptHolder;
    float maxDistToNoticeTarget = 30;

    Ref<TargetScript> currentEnemyTarget;
    bool canSeeTarget = false;
    /// The middle of the enemy, where it was last known to be.
    Vec3 lastKnownPosition;

    Vec3 Middle() const { return transform().Position() + kUp * middleHeight; }
    /// Whether a soldier standing at `feet` would have a clear view of a point.
    bool IsInViewFrom(Vec3 feet, Vec3 point) const;
    bool IsClear(Vec3 from, Vec3 to) const;
    float TimeSinceContact() const { return Time::Now() - lastContactTime; }

    /// Takes on the nearest enemy in sight. With `allAround` it also looks behind itself.
    void CheckForLOSAwareness(bool allAround);
    /// Takes on an enemy, seen or not.
    void Engage(const Ref<TargetScript>& enemy);
    void EngageNearest();
    void Disengage();
    void ApplyDamage(float damage);

private:
    void OnStart() override;

    bool Notices(const TargetScript& enemy, bool allAround) const;
    void AlertAllies() const;

    // Metres above its object
    float middleHeight = 1;
    float eyeHeight = 1.3f;
    float fieldOfView = 150; // degrees
    float shoutRadius = 16;
    LayerMask sightBlockers{Layer::Default, Layer::World, Layer::MovingPlatform};
    float lastContactTime = -kInfinity;
};

/// Knows the level's soldiers and their targets.
class ControllerScript : public Component {
    DECLARE_COMPONENT(ControllerScript, Component);

public:
    inline static Ref<ControllerScript> instance;

    void AddTarget(TargetScript& target);
    /// The nearest comes first.
    std::vector<Ref<TargetScript>> GetTargetsWithinRadius(const std::vector<int>& teams,
                                                          float radius, Vec3 point) const;
    bool TargetOnTeamsInRadius(const std::vector<int>& teams, float radius, Vec3 point) const;
    /// Soldiers only.
    std::vector<Ref<TargetScript>> GetCurrentAIsWithinRadius(const std::vector<int>& teams,
                                                             float radius, Vec3 point) const;

private:
    void OnCreate() override { instance = this; }

    std::vector<Ref<TargetScript>> targets;
};

} // namespace cubeburst::Vantrel
