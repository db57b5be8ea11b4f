#pragma once

/// The order in which input travels through the player. Everything else comes at 0.
namespace cubeburst::PlayerOrder {

inline constexpr int kJoystick = -50;
inline constexpr int kInput = -40;
inline constexpr int kLook = -30;
inline constexpr int kWalker = -20;
inline constexpr int kMovement = -10;

} // namespace cubeburst::PlayerOrder
