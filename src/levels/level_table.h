#pragma once

#include "engine/prelude.h"
#include "player/weapons/weapon_ids.h"

namespace cubeburst {

/// `content/levels.yaml`: what the game says about each numbered level.
struct LevelTable {
    DECLARE_RECORD(LevelTable);

    struct Level {
        DECLARE_RECORD(Level);

        std::string name;
        int minutes = 0, seconds = 0; // the time goal
        int enemies = 0;
        /// Won for good by beating the time goal.
        WeaponID reward = WeaponID::Unarmed;
        /// A texture, by name: only the map pays for drawing it.
        std::string picture;
    };

    static Asset<LevelTable> Get();

    /// One field of every level, in level order.
    template <class T>
    std::vector<T> Column(T Level::*field) const {
        std::vector<T> column;
        for (const Level& level : levels) column.push_back(level.*field);
        return column;
    }

    std::vector<Level> levels;
};

} // namespace cubeburst
