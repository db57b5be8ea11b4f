/*
 * Turns a test's wishes, such as steering, holding an action or clicking an object, into the input
 * commands that Drive takes. Play and PlayArena choose between keys and touch once, through
 * options.touch, and the later calls follow that choice. Actions and steering end up in SetKey or
 * Finger, so tests can be written without regard to the controls.
 */
#include "support/level_test.h"

#include "engine/ui/canvas.h"
#include "frame/locator.h"
#include "player/camera/smooth_mouse_look.h"

namespace cubeburst {
namespace {

/// Long enough for the body to have its full height and speed.
constexpr double kSettleSeconds = 0.8;
constexpr int kStickFinger = 0;

// Each control has a finger of its own, so that several can be held at once, together with the
// stick.
struct Action {
    std::string_view name, key, control;
    int finger;
};

constexpr Action kActions[] = {
    {"Fire", "MouseLeft", "fire_button", 1},
    {"Zoom", "MouseRight", "zoom_button", 2},
    {"Reload", "R", "reload_button (1)v", 3},
    {"Jump", "Space", "jump_button", 4},
    {"Sprint", "Left Shift", "run_button", 5},
    {"Crouch", "C", "crouch_button", 6},
    {"Use", "E", "Tap Icon", 7},
};

// Placement counts y from the bottom and Finger from the top, hence the flip: on a screen 720
// high, a centre at y 100 becomes 620.
Vec2 MiddleOf(const Object& control) {
    const Vec2 middle = Placement::Of(control).Center();
    return {middle.x, static_cast<float>(ScreenSize().y) - middle.y};
}

} // namespace

void LevelTest::Play(const std::string& scene, Controls controls) {
    options.touch = controls == Controls::Touch;
    Launch(scene);
    Step(kSettleSeconds);
}

void LevelTest::PlayArena(std::string_view objects, Controls controls,
                          const std::string& sceneName) {
    options.touch = controls == Controls::Touch;
    Restart();
    game->CreatePersistentObjects();

    // The floor's box is 2 high around y -1, which puts its top at 0, and the player's middle at
    // 1.1 puts the feet there.
    std::string yaml = R"(
- {template: level_base, set: {FPS Player: {position: [0, 1.1, 0]}}}
- {name: Floor, layer: World, position: [0, -1, 0], components: [{BoxCollider: {size: [200, 2, 200]}}]}
)";
    // The entries may be indented to suit the test's own code.
    const std::string_view text =
        objects.substr(std::min(objects.find_first_not_of('\n'), objects.size()));
    // The first line's indent is cut from every line, so no line may be indented less. With 8
    // spaces on the first, a line with 10 keeps 2 and its nesting survives. The min below covers
    // lines shorter than the indent.
    const std::size_t indent = text.find_first_not_of(' ');
    for (const std::string_view line : Split(text, '\n'))
        yaml += fmt::format("{}\n", line.substr(std::min(indent, line.size())));
    Load(yaml, sceneName);
    Step(kSettleSeconds);
}

FPSPlayer& LevelTest::Player() {
    return *Locator::Get<FPSPlayer>();
}

void LevelTest::StandAt(Vec3 feet, Vec3 look) {
    Walker().Teleport(feet + kUp * kMiddle);
    Look(look);
    Step(0.3);
}

void LevelTest::Look(Vec3 direction) {
    Player().MouseLookComponent->Face(direction);
}

void LevelTest::Steer(Vec2 direction) {
    if (!options.touch) {
        // All four keys are set on every call, so a new direction also lets go of the old one.
        SetKey("W", direction.y > 0);
        SetKey("S", direction.y < 0);
        SetKey("D", direction.x > 0);
        SetKey("A", direction.x < 0);
        return;
    }
    const Vec2 rest = MiddleOf(*Find("Joystick Area"));
    // The finger must land at rest, and a frame must pass, before it moves; a stick already held
    // is only moved.
    if (!std::exchange(steering, direction != Vec2())) {
        Finger("down", kStickFinger, rest);
        StepFrames();
    }
    constexpr float kTravel = 100;
    // Forward is up on the screen, where y grows downwards, so y is negated.
    Finger(steering ? "move" : "up", kStickFinger,
           rest + Vec2(direction.x, -direction.y) * kTravel * Canvas::Scale());
}

void LevelTest::Hold(std::string_view action) {
    SetAction(action, true);
}

void LevelTest::Release(std::string_view action) {
    SetAction(action, false);
}

// Press and release each get frames of their own, or the game could miss a tap that began and
// ended between two frames.
void LevelTest::Tap(std::string_view action) {
    Hold(action);
    StepFrames(3);
    Release(action);
    StepFrames(3);
}

void LevelTest::TapKey(std::string_view key) {
    for (const bool down : {true, false}) {
        SetKey(key, down);
        StepFrames(3);
    }
}

void LevelTest::Click(std::string_view path) {
    Drive(fmt::format("click {}", Find(path)->Id()));
}

void LevelTest::Finger(std::string_view phase, int finger, Vec2 position) {
    Drive(fmt::format("pointer {} {} {} {}", phase, finger, position.x, position.y));
}

std::vector<std::string> LevelTest::Texts() {
    return Decode<std::vector<std::string>>(Drive("texts")["texts"]);
}

void LevelTest::SetAction(std::string_view action, bool down) {
    const auto found = std::ranges::find(kActions, action, &Action::name);
    if (found == std::end(kActions))
        throw std::runtime_error(fmt::format("there is no action '{}'", action));
    if (options.touch) {
        Finger(down ? "down" : "up", found->finger, MiddleOf(*Find(found->control)));
    } else {
        SetKey(found->key, down);
    }
}

void LevelTest::SetKey(std::string_view key, bool down) {
    // The quotes keep a name with a space, such as Left Shift, in one piece.
    Drive(fmt::format("key \"{}\" {}", key, down ? "down" : "up"));
}

} // namespace cubeburst
