/*
 * Lists the component for animation whenever it is enabled, and creates its clip player on first
 * use.
 */
#include "engine/animation/animated.h"

#include "engine/animation/animation_system.h"
#include "engine/animation/clip_player.h"

namespace cubeburst {

COMPONENT(Animated) {
    FIELDS(realTime, speed);
}

Animated::Animated() = default;
// Defined here because destroying the unique_ptr needs the complete ClipPlayer.
Animated::~Animated() = default;

void Animated::OnEnable() {
    AnimationSystem::Current().Add(*this);
}

ClipPlayer& Animated::Player() const {
    if (!player) player = std::make_unique<ClipPlayer>(object());
    return *player;
}

} // namespace cubeburst
