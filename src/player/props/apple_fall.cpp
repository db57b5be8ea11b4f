/*
 * The first hit or contact turns the body's gravity on and plays a sound; that flag doubles as the
 * record of having fallen, so later calls return early.
 */
#include "player/props/apple_fall.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "player/props/blast.h"

namespace cubeburst {

COMPONENT(AppleFall) {
    OPERATIONS(ApplyDamage);
}

void AppleFall::ApplyDamage(float) {
    constexpr float kLowestPitch = 0.75f;
    const Ref<Rigidbody> body = Get<Rigidbody>();
    if (!body || std::exchange(body->useGravity, true)) return;
    if (const Ref<AudioSource> source = Get<AudioSource>()) {
        source->pitch = ScaledPitch(kLowestPitch);
        source->Play();
    }
}

} // namespace cubeburst
