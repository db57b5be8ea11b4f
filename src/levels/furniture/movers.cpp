/*
 * Moves elevators and platforms back and forth and crushes a player caught below. Each frame a
 * mover picks its direction from its position, then moves by the signed stride of the shared base,
 * so a turn takes effect in the same frame.
 */
#include "levels/furniture/movers.h"

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "player/fps_player.h"

namespace cubeburst {

COMPONENT(Mover) {
    FIELDS(speed, direction, pointB);
}

float Mover::Stride() const {
    constexpr float kTicksASecond = 60;
    // At speed 1 a frame of 1/30 second gives 2 metres, so the pace does not depend on the frame
    // rate.
    return Time::Delta() * kTicksASecond * speed * direction;
}

COMPONENT(MovingElevator) {
    FIELDS(pointA);
}

void MovingElevator::OnStart() {
    pointA = transform().Position();
}

void MovingElevator::OnFrame() {
    if (!pointB) return;
    const float height = transform().Position().y;
    if (height > pointA.y) {
        direction = -1;
    } else if (height < pointB->Position().y) {
        direction = 1;
    }
    transform().Move(kUp * Stride());
}

COMPONENT(MovingPlatform) {
    FIELDS(pointA);
}

void MovingPlatform::OnFrame() {
    if (!pointA || !pointB) return;
    const float z = transform().Position().z;
    if (z < pointA->Position().z) {
        direction = 1;
    } else if (z > pointB->Position().z) {
        direction = -1;
    }
    // This vector is longer than one, so the platform covers about 1.41 strides.
    transform().Move(Vec3(-1, 0, 1) * Stride());
}

COMPONENT(ElevatorCrushCollider) {
    FIELDS(squishSnd, fxPlayed);
}

void ElevatorCrushCollider::OnCreate() {
    if (!Get<Collider>()) object().Add<BoxCollider>()->SetTrigger(true);
}

void ElevatorCrushCollider::OnTriggerBegin(Collider& other) {
    constexpr float kVolume = 0.75f;
    const Ref<FPSPlayer> player = other.Get<FPSPlayer>();
    // The flag is exchanged last, so other colliders do not use it up.
    if (!other.HasTag(Tag::Player) || !player || std::exchange(fxPlayed, true)) return;
    // Always above full health: a maximum of 100.5 gives 101.
    player->ApplyDamage(std::trunc(player->maximumHitPoints + 1));
    Audio::PlayAt(squishSnd, player->transform().Position(), kVolume);
}

} // namespace cubeburst
