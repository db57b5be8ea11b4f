/*
 * Queues made-up keyboard, pad, mouse and touch events through Input::Push in the order of the
 * calls; fields a helper does not set keep their defaults.
 */
#pragma once

#include "engine/input/input.h"
#include "engine/window/window.h"

/// Device events for the next frame. Positions are pixels from the bottom left.
namespace cubeburst::Devices {

// A key is 1 when pressed and 0 when released, so each press needs a second call to end it.
inline void Key(std::string name, bool down) {
    Input::Push(
        {.kind = DeviceEvent::Kind::Key, .name = std::move(name), .value = down ? 1.f : 0.f});
}

inline void Pad(std::string name, float value) {
    Input::Push({.kind = DeviceEvent::Kind::Pad, .name = std::move(name), .value = value});
}

inline void MoveMouse(Vec2 position, Vec2 motion) {
    Input::Push({.kind = DeviceEvent::Kind::MouseMove, .position = position, .motion = motion});
}

// Notches travel as vertical motion.
inline void Wheel(float notches) {
    Input::Push({.kind = DeviceEvent::Kind::MouseWheel, .motion = {0, notches}});
}

// The finger number ties a touch's down, move and up together.
inline void FingerDown(int finger, Vec2 position) {
    Input::Push({.kind = DeviceEvent::Kind::FingerDown, .finger = finger, .position = position});
}

inline void FingerMove(int finger, Vec2 position) {
    Input::Push({.kind = DeviceEvent::Kind::FingerMove, .finger = finger, .position = position});
}

inline void FingerUp(int finger, Vec2 position) {
    Input::Push({.kind = DeviceEvent::Kind::FingerUp, .finger = finger, .position = position});
}

} // namespace cubeburst::Devices
