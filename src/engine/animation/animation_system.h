/*
 * Keeps the components that play clips and the tweens that are under way, and advances both in
 * Animate, clips first.
 */
#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/scene/event.h"
#include "engine/scene/system.h"

namespace cubeburst {

class Animated;

/// Advances every Animation, Animator and tween.
class AnimationSystem : public SingleSystem<AnimationSystem> {
public:
    struct RunningTween {
        // Empty once the tween has arrived or been replaced; the next sweep then drops it.
        Ref<Component> target;
        std::string property;
        std::function<void(float share)> apply;
        float seconds = 0;
        Ease ease = Ease::Linear;
        float elapsed = 0;
        Event<> arrived = {};
    };

    /// It stays listed until it is switched off.
    void Add(Animated& component);
    // The event lives inside the tween, so add handlers straight away and do not keep the
    // reference.
    Event<>& Start(RunningTween tween);

    void Animate() override;

private:
    void AdvanceClips();
    void AdvanceTweens();

    std::vector<Ref<Animated>> animated;
    std::list<RunningTween> tweens;
};

} // namespace cubeburst
