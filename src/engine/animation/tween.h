#pragma once

#include <string_view>

#include "engine/animation/ease.h"
#include "engine/scene/event.h"

/// Eases one property to a value over some game time. A tween replaces an earlier one on the same
/// property and ends with its target. Each gives the event that it raises on arriving:
///
///     Tween::Number(*group, "alpha", 1, 0.25f, ease).Add(*this, &View::Unlock);
namespace cubeburst::Tween {

Event<>& LocalPosition(Transform& target, Vec3 to, float seconds, Ease ease = Ease::Linear);
Event<>& LocalRotation(Transform& target, Quat to, float seconds, Ease ease = Ease::Linear);
/// `field` names one of the component's listed floats.
Event<>& Number(Component& target, std::string_view field, float to, float seconds,
                Ease ease = Ease::Linear);

} // namespace cubeburst::Tween
