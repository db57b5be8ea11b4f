#pragma once

#include <optional>

#include "support/scene_test.h"

namespace cubeburst {

/// A test player who has never seen the game. It plays only through the driver's commands: it
/// reads what the screen says, does what the prompts ask, walks where the guide's arrow points
/// and shoots what it points at, by keys, the mouse and the pointer. The driver's `aim` stands in
/// for its eye; `find` and `get` only tell it what it sees: the arrow's target, the foes, where it
/// stands. It never moves, sets or calls anything itself, and knows no level nor any route. With
/// NEWCOMER_TRACE set it prints what it does.
class NewcomerTest : public SceneTest {
protected:
    /// Plays the running scene as the guide leads, until `done` holds or the game seconds run out.
    /// The failure says what it was doing and where.
    testing::AssertionResult PlayAsGuided(const std::function<bool()>& done, double maxSeconds);

    /// The scene's name, once its loading screen has gone.
    std::string ShownScene();
    std::vector<std::string> Texts();
    /// Taps the control whose text or path ends so, as a finger would.
    void Touch(std::string_view control);
    void TapKey(std::string_view key);
    void Note(std::string line);

    std::vector<std::string> log; // what it did, for a failure

private:
    struct Seen {
        int id = 0;
        Vec3 position;
        bool active = false;
    };

    void Tick();
    void ReadPrompts();
    void Fight(const Seen& foe);
    void WalkTo(const Seen& goal);
    void Hold(std::string_view key, bool down);

    std::optional<Seen> ArrowTarget();
    std::vector<Seen> Foes();
    bool Shootable(int id);
    std::optional<Vec3> PositionOf(int id);
    Vec3 Feet();

    std::map<std::string, double> obeyed; // prompts done, and when
    double played = 0;                    // game seconds
    std::string atTheFarEnd;              // a key a prompt asks for once the goal is reached
    std::optional<int> goal;              // the arrow's target when last seen
    std::map<std::string, bool> held;
    std::map<int, Vec3> foePlaces; // where each foe stood a moment ago
    int fighting = 0;              // the foe that came at it
    Vec3 lastFeet;
    double sinceMoved = 0;
    float reach = 0; // how near it goes before it shoots at the goal
    double sinceHurt = 0;
    float lastHealth = 0;
    int ticks = 0;
};

} // namespace cubeburst
