/*
 * Lets a script see and use the game's controls through simulated fingers, keys, mouse and
 * controller. Points in commands and answers count from the top of the screen, while the game
 * counts from the bottom, so they are converted where they enter or leave. Apart from a click, no
 * command here steps a frame; the script does that itself to let the game go on.
 */
#include "driver/driver.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/system/survey.h"
#include "support/devices.h"

namespace cubeburst {
namespace {

/// One that no script would use for `pointer`.
constexpr int kClickFinger = 1000;

/// Between the driver's points, which count from the top, and the game's.
Vec2 Flipped(Vec2 point) {
    // Its own inverse, so it serves both directions: on a screen 1080 high, 100 becomes 980 and
    // 980 becomes 100.
    return {point.x, static_cast<float>(ScreenSize().y) - point.y};
}

Vec2 ReadPair(Words& words) {
    const double x = words.Number();
    return {x, words.Number()};
}

/// The overlay's buttons have no objects, so they are numbered -1, -2 and so on.
std::vector<std::pair<int, VisibleControl>> NumberedControls() {
    std::vector<std::pair<int, VisibleControl>> numbered;
    int overlayId = 0;
    // Overlay numbers follow the order of the visible controls and are worked out anew on every
    // call, so they hold only while the same buttons are showing.
    for (const VisibleControl& control : VisibleControls())
        numbered.emplace_back(control.object ? control.object->Id() : --overlayId, control);
    return numbered;
}

Value Texts(Driver&, Words&) {
    return Value::MapOf({{"texts", Encode(VisibleTexts())}});
}

Value Controls(Driver&, Words&) {
    Value controls = Value::ListOf();
    for (auto& [id, control] : NumberedControls()) {
        // The upper edge becomes the rectangle's y. On a screen 1080 high, a control from 100 to
        // 150 gets 930. This changes the local list's copy, not the control on screen.
        control.rect.y = Flipped(control.rect.Max()).y;
        controls.Push(Value::MapOf({{"id", id},
                                    {"path", control.object ? control.object->Path() : "Overlay"},
                                    {"text", control.text},
                                    {"rect", Encode(control.rect)}}));
    }
    return Value::MapOf({{"controls", controls}});
}

Vec2 ReadCenter(Words& words) {
    // Looks ahead on a copy of the words, because an object's id must still be there for
    // ObjectById to read.
    if (const int id = Words(words).Integer(); id < 0) {
        // Takes the number from the real words too, so that it is not left over on the line.
        words.Integer();
        for (const auto& [number, control] : NumberedControls()) {
            if (number == id) return control.rect.Center();
        }
        throw std::runtime_error("the overlay has no such button");
    }
    const Object& object = words.ObjectById();
    if (!object.IsActive()) throw std::runtime_error("that object is switched off");
    // What lies under a canvas already has a place on the screen; other objects are projected
    // through the main camera. Both results are in the game's own points and need no flipping.
    if (object.GetInParents<Canvas>()) return Placement::Of(object).Center();
    return Camera::Main()->WorldToScreenPoint(object.transform().Position());
}

// Presses and releases before any frame runs, then steps two frames, so the click has had that
// time to work when the answer comes.
Value Click(Driver& driver, Words& words) {
    const Vec2 center = ReadCenter(words);
    Devices::FingerDown(kClickFinger, center);
    Devices::FingerUp(kClickFinger, center);
    driver.StepFrames(2);
    return {};
}

Value Pointer(Driver&, Words& words) {
    static const std::map<std::string, void (*)(int, Vec2)> actions{
        {"down", Devices::FingerDown}, {"move", Devices::FingerMove}, {"up", Devices::FingerUp}};
    const auto action = actions.find(words.Word());
    if (action == actions.end()) throw std::runtime_error("expected down, move or up");
    const int finger = words.Integer();
    // Must precede the action, which would otherwise take a negative finger.
    if (finger < 0) throw std::runtime_error("fingers count from 0");
    action->second(finger, Flipped(ReadPair(words)));
    return {};
}

Value Key(Driver&, Words& words) {
    const std::string name = words.Word();
    if (!Window::IsKeyName(name))
        throw std::runtime_error(fmt::format("there is no key '{}'", name));
    // Both words are checked before the device changes, so a wrong state presses nothing.
    const std::string state = words.Word();
    if (state != "down" && state != "up") throw std::runtime_error("expected down or up");
    Devices::Key(name, state == "down");
    return {};
}

Value Mouse(Driver&, Words& words) {
    // The pair is a movement, not a point, so y only changes its sign: 5 10 becomes (5, -10).
    Devices::MoveMouse(Input::MousePosition(), ReadPair(words) * Vec2(1, -1));
    return {};
}

Value Pad(Driver&, Words& words) {
    const std::string name = words.Word();
    if (!Window::IsPadName(name))
        throw std::runtime_error(fmt::format("a controller has no '{}'", name));
    // Values beyond the range are clamped, not refused: 3 counts as 1.
    Devices::Pad(name, Clamp(static_cast<float>(words.Number()), -1.f, 1.f));
    return {};
}

const Driver::Command commands[] = {{"texts", Texts},     {"controls", Controls}, {"click", Click},
                                    {"pointer", Pointer}, {"key", Key},           {"mouse", Mouse},
                                    {"pad", Pad}};

} // namespace
} // namespace cubeburst
