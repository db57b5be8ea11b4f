/*
 * Drives a scripted fight by sending text commands to the driver. The constructor finds the living
 * enemies, picks the densest spot among them, then places and arms the player; after that, Act
 * sends the aiming and key presses that fall on each frame number. Both go through Run, which
 * turns a refused command into an exception.
 */
#include "fight.h"

#include <stdexcept>

#include <fmt/core.h>

#include "engine/content/formats.h"
#include "engine/prelude.h"

namespace cubeburst {

CrowdFight::CrowdFight(Driver& driver, const std::function<void(int)>& step) : driver(driver) {
    const auto enemies = LivingEnemies();
    if (enemies.empty()) throw std::runtime_error("nobody to fight");
    const auto crowdAround = [&](Vec3 place) {
        return static_cast<int>(std::ranges::count_if(
            enemies, [&](const auto& enemy) { return Distance(enemy.second, place) < 30; }));
    };
    // Every enemy's own position is tried as the centre and counts itself, so the crowd is at
    // least 1. On a tie the first one found wins.
    const Vec3 middle = std::ranges::max(enemies, {}, [&](const auto& enemy) {
                            return crowdAround(enemy.second);
                        }).second;
    crowd = crowdAround(middle);
    const Value player = Run("find FPSPlayer")["objects"].Items().at(0);
    playerId = player["id"].AsInt();
    const Vec3 start = Decode<Vec3>(player["position"]);
    stand = middle + Normalized(Flat(start - middle)) * 8.f + kUp * 2.f;
    Run(fmt::format("place {} {} {} {}", playerId, stand.x, stand.y, stand.z));
    // Frames run between press and release, so that the game meets the key held down before it is
    // let go.
    for (const char* press : {"key 2 down", "key 2 up"}) {
        Run(press);
        step(2);
    }
    step(60);
}

void CrowdFight::Act(int frame) {
    if (frame % 30 == 0) {
        const auto now = LivingEnemies();
        const auto nearest = std::ranges::min_element(
            now, {}, [&](const auto& enemy) { return Distance(enemy.second, stand); });
        // With nobody left the aim stays as it was, and the rest of the script goes on.
        if (nearest != now.end()) Run(fmt::format("aim {}", nearest->first));
        // Unpaced, a slow machine's frames each take more of the game's time: the player is kept
        // alive, so that it measures the same fight as a fast one.
        Run(fmt::format("set {} FPSPlayer hitPoints 200", playerId));
    }
    // The button is held for 15 frames of every 20, and G for 2 of every 120. At frame 60 the aim
    // above is renewed before both presses.
    if (frame % 20 == 0) Run("key MouseLeft down");
    if (frame % 20 == 15) Run("key MouseLeft up");
    if (frame % 120 == 60) Run("key G down");
    if (frame % 120 == 62) Run("key G up");
}

Value CrowdFight::Run(const std::string& command) {
    Value answer = driver.Execute(command);
    if (!answer["ok"].AsBool()) throw std::runtime_error(ToJson(answer));
    return answer;
}

std::vector<std::pair<int, Vec3>> CrowdFight::LivingEnemies() {
    std::vector<std::pair<int, Vec3>> enemies;
    const Value found = Run("find Stats");
    for (const Value& enemy : found["objects"].Items()) {
        if (enemy["active"].AsBool())
            enemies.emplace_back(enemy["id"].AsInt(), Decode<Vec3>(enemy["position"]));
    }
    return enemies;
}

} // namespace cubeburst
