/*
 * Advances the listed components and then the tweens. Clip events and tween callbacks can add to
 * either list during the walk, so finished entries are only marked on the way and erased after the
 * loop.
 */
#include "engine/animation/animation_system.h"

#include "engine/animation/animated.h"

namespace cubeburst {

void AnimationSystem::Add(Animated& component) {
    // OnEnable can run many times; the flag keeps a component from being listed, and so advanced,
    // twice.
    if (!std::exchange(component.listed, true)) animated.emplace_back(&component);
}

Event<>& AnimationSystem::Start(RunningTween tween) {
    for (RunningTween& old : tweens) {
        // A new tween takes over the property. The old one is only marked, since this may run
        // inside AdvanceTweens, and its arrival event does not fire.
        if (old.target == tween.target && old.property == tween.property) old.target = nullptr;
    }
    return tweens.emplace_back(std::move(tween)).arrived;
}

void AnimationSystem::Animate() {
    AdvanceClips();
    AdvanceTweens();
}

void AnimationSystem::AdvanceClips() {
    // By index: whatever an event switches on joins the list, and is posed before it is first seen.
    for (std::size_t i = 0; i < animated.size(); ++i) {
        Animated* component = animated[i].Get();
        if (!component || !component->IsRunning()) continue;
        const float seconds = component->realTime ? Time::RealDelta() : Time::Delta();
        Guarded(component, [&] { component->Advance(seconds * component->speed); });
    }
    std::erase_if(animated, [](const Ref<Animated>& component) {
        // The flag follows the removal, so that a component switched on later can be listed again.
        if (component) component->listed = component->IsRunning();
        return !component || !component->listed;
    });
}

void AnimationSystem::AdvanceTweens() {
    // Those that an arrival starts wait for the next frame.
    auto tween = tweens.begin();
    for (std::size_t left = tweens.size(); left > 0; --left, ++tween) {
        if (!tween->target) continue;
        tween->elapsed += Time::Delta();
        const float progress = Divide(tween->elapsed, std::max(tween->seconds, 0.f), 1);
        Guarded(tween->target.Get(), [&] { tween->apply(Eased(tween->ease, progress)); });
        if (progress < 1) continue;
        // Marked as over before the handlers run, so the sweep below removes it whatever they
        // start.
        tween->target = nullptr;
        tween->arrived();
    }
    tweens.remove_if([](const RunningTween& over) { return !over.target; });
}

} // namespace cubeburst
