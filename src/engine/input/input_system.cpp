/*
 * Device events collect in a queue and are turned once per frame into levels for keys and pad, a
 * list of touches and the mouse motion. BeginFrame sets the order: it ages the last frame's state,
 * drops everything if focus was lost, applies events until one has to wait, then works out
 * modifier taps and the back button. Buttons are judged by comparing a level's now with its
 * before, so a frame can show one change per button at most. The Apply methods answer false when
 * an event would hide such a change, and it then stays at the head of the queue with those behind
 * it.
 */
#include "engine/input/input_system.h"

#include "engine/input/cursor_release.h"
#include "engine/render/running.h"
#include "engine/scene/engine.h"

namespace cubeburst {
namespace {

/// How far a stick or a trigger must go to count as a pressed button.
constexpr float kPressDepth = 0.5f;

/// The axes that steer rather than press.
constexpr std::array<std::string_view, 4> kSticks = {"leftx", "lefty", "rightx", "righty"};

/// -1, 0 or 1.
int Side(float value) {
    // The comparison is strict, so exactly 0.5 gives 0, while 0.6 gives 1 and -0.6 gives -1.
    return (value > kPressDepth) - (value < -kPressDepth);
}

} // namespace

// The modifiers are read through bindings, so bindings must stay declared before modifiers in the
// class.
InputSystem::InputSystem(bool touchMode)
    : bindings(Asset<InputBindings>::Load("input")), modifiers(bindings->Modifiers()),
      lastDevice(touchMode ? Device::Touch : Device::Keyboard), touchMode(touchMode) {}

void InputSystem::BeginFrame() {
    AgeState();
    const bool hasFocus = Engine::Current().HasFocus();
    // This is true only in the frame in which focus goes. The queue is emptied as well, so nothing
    // is applied below in that frame.
    if (std::exchange(hadFocus, hasFocus) && !hasFocus) ReleaseEverything();

    // What follows a waiting event waits too: a click must land where the cursor was at the time.
    const auto waiting =
        std::ranges::find_if_not(queue, [this](const DeviceEvent& event) { return Apply(event); });
    // The event that answered false is kept and is tried again next frame, after AgeState has made
    // its level's now and before equal.
    queue.erase(queue.begin(), waiting);
    // This needs the levels as the queue left them, and the button tests below need its result,
    // since PadDown reads tapped.
    FollowModifiers();

    backPressed = WentDown(bindings->ButtonNamed("Back Key")) ||
                  (!IsSteering() && WentDown(bindings->ButtonNamed("Menu Cancel")));
}

void InputSystem::AgeState() {
    // A wheel notch has no release event. Erasing the entry also forgets before, so turning the
    // wheel in two frames running counts as two presses.
    keys.erase(std::string(kWheelUp));
    keys.erase(std::string(kWheelDown));
    for (Levels* levels : {&keys, &pad}) {
        for (auto& [name, level] : *levels) level.before = level.now;
    }
    // A finished touch has been visible for one frame by now. This must come before the loop,
    // which would otherwise turn it back into a held one.
    std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : touches) {
        touch.phase = Touch::Phase::Held;
        touch.delta = {};
    }
    mouseMotion = touchLook = {};
    wheel = 0;
}

// Clearing the levels wipes before along with now, so buttons that were down simply read as up and
// a held modifier does not count as tapped. Touches stay in the list as cancelled, so that this
// frame can still show how they ended.
void InputSystem::ReleaseEverything() {
    queue.clear();
    keys.clear();
    pad.clear();
    chorded.clear();
    for (Touch& touch : touches) touch.phase = Touch::Phase::Cancelled;
}

void InputSystem::FollowModifiers() {
    tapped.clear();
    for (const std::string& modifier : modifiers) {
        const bool held = Read(pad, modifier, &Level::now) > kPressDepth;
        const bool heldBefore = Read(pad, modifier, &Level::before) > kPressDepth;
        // Any other button counts, so that a half-made chord does not press the modifier.
        const bool chord = held && std::ranges::any_of(pad, [&](const auto& entry) {
                               return entry.first != modifier &&
                                      std::abs(entry.second.now) > kPressDepth &&
                                      std::ranges::count(kSticks, entry.first) == 0;
                           });
        if (chord) chorded.insert(modifier);
        // For example, a modifier goes down, another button is pressed and the modifier is let go:
        // it is in chorded by then, so it is not a tap. The entry may be erased only after this
        // test, to leave the next hold a fresh start.
        if (!held && heldBefore && !chorded.contains(modifier)) tapped.insert(modifier);
        if (!held) chorded.erase(modifier);
    }
}

bool InputSystem::Apply(const DeviceEvent& event) {
    using enum DeviceEvent::Kind;
    switch (event.kind) {
    case Key: return ApplyKey(event);
    case Pad: return ApplyPad(event);
    case FingerDown: lastDevice = Device::Touch; return PressFinger(event.finger, event.position);
    case FingerUp: return LiftFinger(event.finger, event.position);
    case FingerMove: MoveFinger(event.finger, event.position); break;
    case MouseMove: MoveMouse(event); break;
    case MouseWheel: TurnWheel(event.motion.y); break;
    case PadRemoved:
        pad.clear();
        if (lastDevice == Device::Controller) lastDevice = Device::Keyboard;
        break;
    }
    return true;
}

// A key that goes from 0 to 1 and back within a frame has now 1 and before 0 when the release
// arrives, so the release waits. In the next frame both are 1 and it goes through. A repeated
// value changes nothing and never waits.
bool InputSystem::ApplyKey(const DeviceEvent& event) {
    Level& level = keys[event.name];
    if (event.value == level.now) return true;
    if (level.now != level.before) return false;
    // The left mouse button also acts as a finger. The answers of both calls can be ignored,
    // because the check above has already made a second change in the same frame wait. The release
    // is passed on even with a captured cursor, as the press may have come before the capture;
    // without a touch it does nothing.
    if (event.name == "MouseLeft") {
        if (event.value == 0) {
            LiftFinger(Touch::kMouseFinger, mousePosition);
        } else if (!Input::IsCursorCaptured()) {
            PressFinger(Touch::kMouseFinger, mousePosition);
        }
    }
    level.now = event.value;
    lastDevice = touchMode && event.name.starts_with("Mouse") ? Device::Touch : Device::Keyboard;
    return true;
}

bool InputSystem::ApplyPad(const DeviceEvent& event) {
    Level& level = pad[event.name];
    const bool crosses = Side(event.value) != Side(level.now);
    // A stick that trembles around the press depth must not hold up the queue.
    const bool atRestOrFull = event.value == 0 || std::abs(event.value) == 1;
    // A trigger that goes from 0 to 1 and back to 0 in one frame keeps its 0 waiting. A slip from
    // 0.6 to 0.4 is neither at rest nor full, so it is applied at once.
    if (crosses && atRestOrFull && Side(level.now) != Side(level.before)) return false;
    level.now = event.value;
    if (crosses && Side(event.value) != 0) lastDevice = Device::Controller;
    return true;
}

bool InputSystem::PressFinger(int finger, Vec2 position) {
    // A finger that is already down is not added twice. If its last touch ended in this frame, the
    // new one waits until AgeState has removed the old.
    if (const Touch* earlier = FindTouch(finger)) return !earlier->IsOver();
    touches.push_back({finger, Touch::Phase::Began, position, {}, position});
    return true;
}

bool InputSystem::LiftFinger(int finger, Vec2 position) {
    Touch* touch = FindTouch(finger);
    if (!touch || touch->IsOver()) return true;
    // A touch must be seen as begun for one frame before it may end.
    if (touch->phase == Touch::Phase::Began) return false;
    // The move has to come before the change of phase, because MoveFinger ignores a touch that is
    // over.
    MoveFinger(finger, position);
    touch->phase = Touch::Phase::Ended;
    return true;
}

void InputSystem::MoveFinger(int finger, Vec2 position) {
    Touch* touch = FindTouch(finger);
    if (!touch || touch->IsOver()) return;
    touch->delta += position - touch->position;
    touch->position = position;
}

void InputSystem::MoveMouse(const DeviceEvent& event) {
    mousePosition = event.position;
    mouseMotion += event.motion;
    MoveFinger(Touch::kMouseFinger, mousePosition);
    if (!touchMode && event.motion != Vec2()) lastDevice = Device::Keyboard;
}

void InputSystem::TurnWheel(float notches) {
    wheel += notches;
    if (notches != 0) keys[std::string(notches > 0 ? kWheelUp : kWheelDown)].now = 1;
}

Touch* InputSystem::FindTouch(int finger) {
    const auto found = std::ranges::find(touches, finger, &Touch::finger);
    return found == touches.end() ? nullptr : &*found;
}

float InputSystem::Read(const Levels& levels, std::string_view name, Moment moment) {
    const auto found = levels.find(name);
    return found == levels.end() ? 0 : found->second.*moment;
}

// Mouse buttons and the wheel count only while the mouse steers. That is asked about the present
// for both moments, so a button held while steering resumes does not look newly pressed.
bool InputSystem::IsDown(const ButtonBinding& button, Moment moment) const {
    const auto keyDown = [&](const KeyName& key) {
        const bool onMouse = key.name.starts_with("Mouse") || key.name.starts_with("Wheel");
        return Read(keys, key.name, moment) > 0 && (!onMouse || MouseSteers());
    };
    const auto padDown = [&](const PadName& input) { return PadDown(input, moment); };
    return std::ranges::any_of(button.keys, keyDown) || std::ranges::any_of(button.pad, padDown);
}

// The direction picks the half of an axis: -0.8 with direction -1 gives 0.8 and is down, while
// with direction 1 it is not. An input with a held part needs both beyond the press depth at the
// same moment.
bool InputSystem::PadDown(const PadName& input, Moment moment) const {
    const bool down = Read(pad, input.name, moment) * input.direction > kPressDepth;
    if (!input.held.empty()) return down && Read(pad, input.held, moment) > kPressDepth;
    // A modifier by itself acts as it is let go, for one frame; the buttons that it modifies
    // mean nothing else while it is held.
    if (modifiers.contains(input.name)) return moment == &Level::now && tapped.contains(input.name);
    return down && !AnyModifierHeld(moment);
}

bool InputSystem::AnyModifierHeld(Moment moment) const {
    return std::ranges::any_of(modifiers, [&](const std::string& modifier) {
        return Read(pad, modifier, moment) > kPressDepth;
    });
}

bool InputSystem::WentDown(const ButtonBinding& button) const {
    return IsDown(button, &Level::now) && !IsDown(button, &Level::before);
}

float InputSystem::MouseValue(AxisBinding::Mouse axis) const {
    if (!MouseSteers()) return 0;
    switch (axis) {
    case AxisBinding::Mouse::X: return mouseMotion.x;
    case AxisBinding::Mouse::Y: return mouseMotion.y;
    case AxisBinding::Mouse::Wheel: return wheel;
    case AxisBinding::Mouse::None: break;
    }
    return 0;
}

bool InputSystem::MouseSteers() const {
    return !touchMode && Running<CursorRelease>::All().empty();
}

bool InputSystem::IsSteering() const {
    return captureWanted && Running<CursorRelease>::All().empty();
}

} // namespace cubeburst
