/*
 * Answers questions about the devices from the current InputSystem, which holds the state; Input
 * itself keeps none. Button and axis names go through the bindings on each call, while single keys
 * are read directly. Push() merely appends to the queue, so an event does not change the other
 * answers by itself.
 */
#include "engine/input/input.h"

#include "engine/input/input_system.h"

namespace cubeburst {
namespace {

// Fetched on each call instead of being stored, so the answers come from whichever system is
// current.
InputSystem& State() {
    return InputSystem::Current();
}

} // namespace

void Input::Push(const DeviceEvent& event) {
    State().queue.push_back(event);
}

bool Input::Held(std::string_view button) {
    return State().IsDown(State().bindings->ButtonNamed(button), &InputSystem::Level::now);
}

bool Input::Pressed(std::string_view button) {
    return State().WentDown(State().bindings->ButtonNamed(button));
}

float Input::Axis(std::string_view axis) {
    const InputSystem& state = State();
    const AxisBinding& binding = state.bindings->AxisNamed(axis);
    constexpr auto now = &InputSystem::Level::now;
    float sum = state.MouseValue(binding.mouse);
    // Opposite directions held together cancel out. The sources add up without a limit, so a
    // button and a fully pushed stick can give 2 before scaling.
    if (state.IsDown(binding.positive, now)) sum += 1;
    if (state.IsDown(binding.negative, now)) sum -= 1;
    // A direction of -1 turns the controller axis round.
    if (binding.pad)
        sum += InputSystem::Read(state.pad, binding.pad->name, now) * binding.pad->direction;
    return sum * binding.scale;
}

float Input::AxisScale(std::string_view axis) {
    return State().bindings->AxisNamed(axis).scale;
}

// Shows the first binding only, so the order in the content decides. Touch gets the key's label,
// as the keyboard does, and a button without a binding for the device gets empty text.
std::string Input::Hint(std::string_view button) {
    const InputBindings& bindings = *State().bindings;
    const ButtonBinding& binding = bindings.ButtonNamed(button);
    if (LastDevice() == Device::Controller)
        return binding.pad.empty() ? std::string() : bindings.Label(binding.pad.front());
    return binding.keys.empty() ? std::string() : bindings.Label(binding.keys.front().name);
}

bool Input::KeyHeld(std::string_view key) {
    return InputSystem::Read(State().keys, key, &InputSystem::Level::now) > 0;
}

// Down now but not in the level before, so holding the key does not count as another press.
bool Input::KeyPressed(std::string_view key) {
    return KeyHeld(key) && InputSystem::Read(State().keys, key, &InputSystem::Level::before) == 0;
}

bool Input::BackPressed() {
    return State().backPressed;
}

// Clears the flag for all later callers, so whoever handles the back key first should call it
// before others ask.
void Input::ConsumeBack() {
    State().backPressed = false;
}

const std::vector<Touch>& Input::Touches() {
    return State().touches;
}

bool Input::PointerPressed() {
    return std::ranges::count(Touches(), Touch::Phase::Began, &Touch::phase) > 0;
}

Vec2 Input::MousePosition() {
    return State().mousePosition;
}

float Input::Wheel() {
    return State().wheel;
}

// The map and the caller share the axis. A holder of a replaced one can still write to it, but
// reading by name finds the new one.
std::shared_ptr<VirtualAxis> Input::RegisterVirtualAxis(const std::string& name) {
    return State().virtualAxes[name] = std::make_shared<VirtualAxis>(VirtualAxis{name});
}

void Input::UnregisterVirtualAxis(std::string_view name) {
    State().virtualAxes.erase(std::string(name));
}

bool Input::HasVirtualAxis(std::string_view name) {
    return State().virtualAxes.contains(name);
}

// The lookup does not create an entry, so asking for a missing axis leaves HasVirtualAxis() false.
float Input::VirtualValue(std::string_view name) {
    const auto found = State().virtualAxes.find(name);
    return found == State().virtualAxes.end() ? 0 : found->second->value;
}

Vec2 Input::TouchLook() {
    return State().touchLook;
}

// Adds to the total, so several swipes in one frame count together.
void Input::AddTouchLook(Vec2 amount) {
    State().touchLook += amount;
}

bool Input::IsTouchMode() {
    return State().touchMode;
}

void Input::SetTouchMode(bool on) {
    State().touchMode = on;
}

Device Input::LastDevice() {
    return State().lastDevice;
}

// Records the wish only; IsCursorCaptured() tells whether it is granted.
void Input::SetCursorCaptured(bool wanted) {
    State().captureWanted = wanted;
}

bool Input::IsCursorCaptured() {
    return State().IsSteering() && !IsTouchMode();
}

} // namespace cubeburst
