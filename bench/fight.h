#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "driver/driver.h"

namespace cubeburst {

/// The player walks up to the thickest crowd of the level and fights it there, with arrows and
/// grenades, while the crowd fights back.
class CrowdFight {
public:
    /// Puts the player eight metres from the crowd with the bow drawn, running frames with `step`.
    CrowdFight(Driver& driver, const std::function<void(int)>& step);

    /// Plays the fight before a frame, told the frame's number.
    void Act(int frame);
    int Crowd() const { return crowd; }
    int EnemiesLeft() { return static_cast<int>(LivingEnemies().size()); }

private:
    Value Run(const std::string& command);
    std::vector<std::pair<int, Vec3>> LivingEnemies();

    Driver& driver;
    int playerId = 0;
    Vec3 stand;
    int crowd = 0;
};

} // namespace cubeburst
