/*
 * Hands AnimationSystem a function that sets one property from the share of the way that is done,
 * along with the target and the property's name, and passes on the event it returns.
 */
#include "engine/animation/tween.h"

#include "engine/animation/animation_system.h"
#include "engine/scene/transform.h"

namespace cubeburst::Tween {

Event<>& LocalPosition(Transform& target, Vec3 to, float seconds, Ease ease) {
    // `from` is copied now, so the way starts where the target stands at this call.
    const auto apply = [&target, from = target.LocalPosition(), to](float share) {
        target.SetLocalPosition(glm::mix(from, to, share));
    };
    return AnimationSystem::Current().Start({&target, "position", apply, seconds, ease});
}

Event<>& LocalRotation(Transform& target, Quat to, float seconds, Ease ease) {
    const auto apply = [&target, from = target.LocalRotation(), to](float share) {
        target.SetLocalRotation(Slerp(from, to, share));
    };
    return AnimationSystem::Current().Start({&target, "rotation", apply, seconds, ease});
}

Event<>& Number(Component& target, std::string_view field, float to, float seconds, Ease ease) {
    const Field& number = target.GetClass().fields.Require(field, {});
    // Fetch and Assign copy through a pointer to float below, so any other type has to be turned
    // away first.
    if (number.type != typeid(float))
        throw std::logic_error(std::string(field) + " is not a float");
    Entity* owner = &target;
    float from = 0;
    number.Fetch(owner, &from);
    const auto apply = [&number, owner, from, to](float share) {
        // From 0.2 to 1, a share of 0.25 gives 0.4.
        const float value = std::lerp(from, to, share);
        number.Assign(owner, &value);
    };
    return AnimationSystem::Current().Start({&target, std::string(field), apply, seconds, ease});
}

} // namespace cubeburst::Tween
