#pragma once

#include "player/fps_player.h"
#include "player/movement/fps_rigid_body_walker.h"
#include "support/scene_test.h"

namespace cubeburst {

/// Plays a level as a player would, by real key presses or real touches.
class LevelTest : public SceneTest {
protected:
    enum class Controls { Keys, Touch };

    /// How far the player's middle is above the floor.
    static constexpr float kMiddle = 1.1f;

    /// Launches into a shipped level.
    void Play(const std::string& scene, Controls controls = Controls::Keys);
    /// Launches into a level of `level_base`, a wide floor whose top is at height 0, and these
    /// further objects, one list entry a line. The player stands at the origin and faces +z.
    void PlayArena(std::string_view objects = {}, Controls controls = Controls::Keys,
                   const std::string& sceneName = "ArenaLevel");

    static FPSPlayer& Player();
    static FPSRigidBodyWalker& Walker() { return *Player().FPSWalkerComponent; }
    static Vec3 Feet() { return Walker().position() - kUp * kMiddle; }
    /// Puts the player's feet there, looking that way.
    void StandAt(Vec3 feet, Vec3 look = kForward);
    static void Look(Vec3 direction);

    /// Holds the keys, or the stick, to (right, forward). Zero lets go.
    void Steer(Vec2 direction);
    /// An action of the HUD, by its key or its thumb control: Fire, Zoom, Reload, Jump, Sprint,
    /// Crouch or Use.
    void Hold(std::string_view action);
    void Release(std::string_view action);
    void Tap(std::string_view action);
    void TapKey(std::string_view key);
    /// Clicks the object with that name or path, as Find takes it.
    void Click(std::string_view path);
    /// Pixels from the top left.
    void Finger(std::string_view phase, int finger, Vec2 position);
    std::vector<std::string> Texts();

private:
    void SetAction(std::string_view action, bool down);
    void SetKey(std::string_view key, bool down);

    bool steering = false;
};

/// Runs each test with the keys and by touch.
class BothControlsTest : public LevelTest, public testing::WithParamInterface<bool> {
protected:
    static Controls Chosen() { return GetParam() ? Controls::Touch : Controls::Keys; }
};

#define INSTANTIATE_FOR_BOTH_CONTROLS(Fixture) \
    INSTANTIATE_TEST_SUITE_P(By, Fixture, testing::Bool(), \
                             [](const auto& row) { return row.param ? "Touch" : "Keys"; })

} // namespace cubeburst
