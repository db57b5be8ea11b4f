#pragma once

#include <optional>

#include "support/level_test.h"

namespace cubeburst {

/// A test player who walks the navigation mesh and shoots what comes into view, by the keyboard and
/// the mouse. It reacts and aims about as well as a person, never dodges or takes cover, and
/// takes the free continue when it dies.
class MarksmanTest : public LevelTest {
protected:
    /// Follows the level's route from `tests/play/routes.yaml`, if it has one, and then hunts
    /// whoever is left. The failure says where it got stuck.
    testing::AssertionResult ClearLevel(double maxSeconds = 600);
    /// Fights whatever it meets on the way. Off the mesh it walks straight and jumps when stuck.
    testing::AssertionResult WalkTo(Vec3 feet, double maxSeconds = 90);
    /// Hunts until `done` holds.
    testing::AssertionResult HuntUntil(const std::function<bool()>& done, double maxSeconds = 120);

    /// The objects that the level counts.
    static std::vector<Ref<Object>> Enemies();

    int deaths = 0;

private:
    /// One frame: continues after a death, or shoots, or else walks towards `goal`.
    void Act(const std::function<std::optional<Vec3>()>& goal);
    bool ContinueIfDead();
    void DrawBestWeapon();
    static std::optional<Vec3> FindTarget();
    static std::optional<Vec3> NearestEnemy();
    void Approach(Vec3 goal);
    testing::AssertionResult Finish(bool succeeded, std::string_view what);
    void SetHeld(std::string_view key, bool down);

    std::vector<Vec3> path;
    std::optional<Vec3> heading;
    Vec3 lastPlace;
    Vec3 lastTarget;
    int framesOnTarget = 0;
    RandomStream unsteady;
    std::map<std::string_view, bool> held;
};

} // namespace cubeburst
