/*
 * Plays scenes with seeded random input and watches that the game neither fails nor gets stuck. A
 * round launches one scene and hands over to Romp, which alternates a random action, a few frames
 * and a check for dead ends until its time is up or something has failed. The actions read the
 * live state of the game, such as held keys, fingers that are down and controls on show, so one
 * action shapes the next. A separate test plays a fixed set of keys and compares the positions
 * reached, to show that the seed decides the outcome.
 */
#include "engine/content/formats.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "frame/ui/ui_loading.h"
#include "support/devices.h"
#include "support/process.h"
#include "support/scene_test.h"

namespace cubeburst {
namespace {

/// Hammers the game with every kind of input.
class Monkey : public SceneTest {
protected:
    // The limit is real time, not game time or a count of actions, so a faster machine gets
    // further along the same seed. HasFailure ends the loop at the first fault, before further
    // input buries the state that caused it.
    void Romp(double seconds, std::uint64_t seed) {
        random = RandomStream(seed);
        for (const double end = Time::PreciseReal() + seconds;
             Time::PreciseReal() < end && !HasFailure();) {
            Act();
            StepFrames(random.Range(1, 12));
            WatchForDeadEnds();
        }
    }

private:
    static constexpr double kLongestWait = 8; // seconds

    // One roll picks the kind of action through rising limits, so the width of a step is its
    // weight: 45 for keys, 53 - 45 = 8 for pads, 12 for the mouse, and so on. A roll of 60 fails
    // the first two tests and moves the mouse. A new kind of action needs its own slice of the
    // range.
    void Act() {
        // All but the Pause key, whose very job is a frozen clock with nothing to press.
        static const std::vector<std::string> keys{
            "W",  "W",    "W",    "A",    "S",         "D",         "Space",      "Left Shift",
            "C",  "Z",    ",",    ".",    "MouseLeft", "MouseLeft", "MouseRight", "MouseMiddle",
            "R",  "B",    "E",    "F",    "G",         "N",         "V",          "X",
            "H",  "Q",    "T",    "M",    "Backspace", "1",         "2",          "3",
            "5",  "6",    "0",    "F1",   "F2",        "P",         "Escape",     "Return",
            "Up", "Down", "Left", "Right"};
        static const std::vector<std::string> pads{"a",
                                                   "b",
                                                   "x",
                                                   "y",
                                                   "start",
                                                   "back",
                                                   "leftx",
                                                   "lefty",
                                                   "rightx",
                                                   "righty",
                                                   "lefttrigger",
                                                   "righttrigger",
                                                   "leftshoulder",
                                                   "rightshoulder",
                                                   "dpup",
                                                   "dpdown",
                                                   "dpleft",
                                                   "dpright"};
        static const std::vector<IVec2> sizes{
            {1280, 720}, {2400, 1080}, {1024, 768}, {320, 180}, {600, 1100}};

        const int roll = random.Range(0, 100);
        // Scaled by the present screen size, which the last branch may have changed in an earlier
        // action.
        const Vec2 point = Vec2(random.Fraction(), random.Fraction()) * Vec2(ScreenSize());
        if (roll < 45) {
            const std::string key = random.Pick(keys);
            // Toggles the key: a held one is released and a free one pressed. Keys thus stay down
            // over many actions and build up combinations.
            Devices::Key(key, !Input::KeyHeld(key));
        } else if (roll < 53) {
            const std::string input = random.Pick(pads);
            Devices::Pad(input, random.Chance(0.5f) ? 0 : 1);
        } else if (roll < 65) {
            Devices::MoveMouse(point, random.InsideUnitCircle() * 300.f);
        } else if (roll < 83) {
            Touch(random.Range(0, 3), point);
        } else if (roll < 95) {
            const Value control = random.Pick(Drive("controls")["controls"].Items());
            if (!control.IsNull()) driver->Execute(fmt::format("click {}", control["id"].AsInt()));
        } else if (roll < 98) {
            // Focus is dropped only when the game has it. If it is away already, this gives false,
            // and the calls below bring focus and visibility back together.
            const bool away = game->engine.HasFocus() && random.Chance(0.5f);
            game->engine.SetFocus(!away);
            game->engine.SetHidden(away);
        } else {
            game->engine.SetScreenSize(random.Pick(sizes));
        }
    }

    // Keeps a finger's events in an order a real screen could send: down first, then moves, then
    // up. A finger that is down moves or lifts at even odds.
    void Touch(int finger, Vec2 point) {
        // The type needs its namespace here, because inside this class the plain name Touch means
        // this method.
        const bool isDown =
            std::ranges::count(Input::Touches(), finger, &cubeburst::Touch::finger) > 0;
        (!isDown               ? Devices::FingerDown
         : random.Chance(0.5f) ? Devices::FingerMove
                               : Devices::FingerUp)(finger, point);
    }

    // Both times are pulled up to now while things are well, so their distance from now grows only
    // during a standstill. If the loading screen was last absent at 20 s, the check fails from 28
    // s on.
    void WatchForDeadEnds() {
        const double now = Time::PreciseReal();
        const Ref<UILoading> loading = FindFirst<UILoading>();
        const bool away = !game->engine.HasFocus(); // a video rightly waits for the player
        if (away || !loading) lastNotLoading = now;
        // The controls are asked for last, and so only when the game has focus and its clock
        // stands still.
        if (away || Time::Scale() > 0 || !Drive("controls")["controls"].Items().empty())
            lastAlive = now;
        EXPECT_LT(now - lastNotLoading, kLongestWait)
            << "the loading screen never closes in " << Describe();
        EXPECT_LT(now - lastAlive, kLongestWait)
            << "frozen with nothing to press in " << Describe();
    }

    // GoogleTest evaluates what is streamed into an expectation only when it fails, so passing
    // checks do not pay for this query.
    std::string Describe() {
        return fmt::format("{} at speed {}, showing {}", Scenes::Active().name, Time::Scale(),
                           ToJson(Drive("texts")["texts"]));
    }

    RandomStream random;
    double lastNotLoading = 0;
    double lastAlive = 0;
};

// Runs while GoogleTest registers its tests, before a fixture exists, so it must not need a
// running game. Directories are listed in no fixed order, hence the sort.
std::vector<std::string> SceneFiles() {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(FindContentFolder() / "scenes"))
        names.push_back(file.path().stem());
    std::ranges::sort(names);
    return names;
}

class MonkeyInEveryScene : public Monkey, public testing::WithParamInterface<std::string> {};

TEST_P(MonkeyInEveryScene, FindsNoFaultAndNoDeadEnd) {
    for (int round = 0; round < Rounds(1) && !HasFailure(); ++round) {
        // A scene whose hash ends in 417 gets seed 417 in round 0 and 1417 in round 1. As 1000 is
        // even, the seed's parity stays the scene's own while the round's alternates, so touch is
        // on in round 0 (1 != 0) and off in round 1 (1 != 1).
        const std::uint64_t seed =
            std::hash<std::string>()(GetParam()) % 1000 + 1000 * static_cast<std::uint64_t>(round);
        SCOPED_TRACE(fmt::format("round {}", round));
        options.engine.seed = seed;
        options.touch = seed % 2 != static_cast<std::uint64_t>(round % 2);
        Launch(GetParam());
        Romp(round == 0 ? 15 : 90, seed);
    }
}

// The scene's file name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(From, MonkeyInEveryScene, testing::ValuesIn(SceneFiles()),
                         [](const auto& row) { return row.param; });

TEST_F(Monkey, TheSameSeedAndInputGiveTheSameState) {
    const auto play = [this](std::uint64_t seed) {
        // A new folder for each run, so that nothing saved by one play can change the next.
        const TemporaryFolder fresh;
        options.engine.dataFolder = fresh.path;
        options.engine.seed = seed;
        Launch("ProvingGroundLevel");
        Drive(fmt::format("place {} 60 7.1 50", Find("FPS Player")->Id()));
        for (const char* key : {"2", "W", "MouseLeft", "D", "Space"}) {
            Devices::Key(key, true);
            Step(2);
        }
        std::vector<Vec3> state;
        for (const Ref<Transform>& transform : FindAll<Transform>())
            state.push_back(transform->Position() + transform->Forward());
        // Moves the game back to the fixture's folder before the temporary one goes out of scope.
        options.engine.dataFolder = dataFolder.path;
        Restart();
        return state;
    };
    const std::vector<Vec3> first = play(7);
    EXPECT_TRUE(first == play(7));
    // Without this, a state that ignored the seed would pass the check above as well.
    EXPECT_FALSE(first == play(8));
}

} // namespace
} // namespace cubeburst
