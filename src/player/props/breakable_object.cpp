/*
 * Counts damage down to a single break. ApplyDamage ends the prop's collisions, lets the
 * subclass's Break change what is seen and heard, and raises onBreak last, so listeners find the
 * prop already broken.
 */
#include "player/props/breakable_object.h"

#include "engine/audio/audio_source.h"
#include "engine/render/mesh_renderer.h"
#include "player/props/blast.h"

namespace cubeburst {

COMPONENT(Breakable) {
    FIELDS(hitPoints, broken, onBreak);
    OPERATIONS(ApplyDamage);
}

void Breakable::ApplyDamage(float damage) {
    hitPoints -= damage;
    // From 150 hit points, hits of 100 and 60 leave -10 and break it; further hits still subtract
    // but stop here.
    if (hitPoints > 0 || std::exchange(broken, true)) return;
    DamageRelay::StopColliding(object());
    Break();
    onBreak();
}

COMPONENT(BreakableObject) {}

void BreakableObject::Break() {
    constexpr float kLowestPitch = 0.95f;
    if (const Ref<AudioSource> source = Get<AudioSource>()) {
        source->pitch = ScaledPitch(kLowestPitch);
        source->Play();
    }
    if (const Ref<MeshRenderer> body = Get<MeshRenderer>()) body->SetEnabled(false);
}

COMPONENT(BreakableObjectNew) {
    FIELDS(breakParticles, time);
}

void BreakableObjectNew::Break() {
    Switch(breakParticles, true);
    if (const Ref<AudioSource> source = Get<AudioSource>()) source->Play();
    object().DestroyAfter(time);
}

} // namespace cubeburst
