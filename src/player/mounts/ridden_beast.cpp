/*
 * Rocks the camera as the ridden beast walks and runs its stomp. In each frame that is not paused,
 * a held movement control kicks the view, and a jump press starts the stomp only when no such
 * control is held. The stomp is a routine that keeps the damage zone switched on for its duration
 * and kicks the view harder meanwhile. A StompZone answers being enabled by setting off its blast.
 */
#include "player/mounts/ridden_beast.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "frame/locator.h"
#include "player/fps_player.h"
#include "player/input/input_control.h"

namespace cubeburst {
namespace {

constexpr float kWalkKick = 0.3f;
constexpr float kLeastStompKick = 1.5f;
constexpr float kStompKick = 2;
constexpr float kKickShare = 0.1f; // of the way, in each frame

// Turns the view a tenth of the way towards its own angles less the kick, so an upward kick of 3
// degrees moves it by about 0.3 in one call. The sideways part is drawn anew in each call and may
// go to either side.
void KickCamera(float up, float mostSideways) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera || Time::Delta() <= 0) return;
    Transform& view = camera->transform();
    const Vec3 kick(up, Random().Range(-mostSideways, mostSideways), 0);
    view.SetLocalRotation(
        Slerp(view.LocalRotation(), Euler(view.LocalEulerAngles() - kick), kKickShare));
}

} // namespace

COMPONENT(mountedAnimalBehaviour) {
    FIELDS(hasheadgear, objectWithAnims, idleAnimSpeed, walkAnimSpeed, runAnimSpeed, shootAnimSpeed,
           kickUpAmt, kickSideAmt, kickUp, kickSide);
    FIELDS(duration, firesnd, fireSndRandPitch, groundEffect, spawnPoint, bounceDamageZone);
}

void mountedAnimalBehaviour::OnStart() {
    FPSPlayerComponent = Locator::Get<FPSPlayer>();
    if (!objectWithAnims) objectWithAnims = Get<Animation>();
    if (objectWithAnims) SetUpClips();
}

void mountedAnimalBehaviour::SetUpClips() const {
    Animation& clips = *objectWithAnims;
    clips.wrapMode = WrapMode::Loop;
    for (const char* once : {"multiShot", "pistolFire"})
        clips.State(once).wrapMode = WrapMode::Once;
    // On a lower layer than the firing clips, which can then play over these loops.
    for (const char* below : {"idle", "moveForward", "runNoWeap"}) clips.State(below).layer = -1;
    clips.State("idle").speed = idleAnimSpeed;
    clips.State("moveForward").speed = walkAnimSpeed;
    clips.State("runNoWeap").speed = runAnimSpeed;
    clips.State("multiShot").speed = shootAnimSpeed;
    clips.StopAll();
}

void mountedAnimalBehaviour::OnFrame() {
    if (!FPSPlayerComponent || Time::Scale() <= 0) return;
    const InputControl& input = *FPSPlayerComponent->InputComponent;
    if (input.leftHold || input.rightHold || input.forwardHold || input.backHold) {
        KickCamera(kWalkKick * kickUpAmt, kWalkKick * kickSideAmt);
    } else if (input.jumpPress) {
        return BeginStomp();
    }
    if (objectWithAnims) objectWithAnims->CrossFade("idle");
}

// A routine stops with its component and would not reach its own switch-off, so a dismount in
// mid-stomp would leave the zone on.
void mountedAnimalBehaviour::OnDisable() {
    Switch(bounceDamageZone, false);
}

void mountedAnimalBehaviour::BeginStomp() {
    Start(Stomp());
    if (const Ref<AudioSource> source = Get<AudioSource>()) {
        source->pitch = Random().Range(fireSndRandPitch, 1.0f);
        source->PlayClip(firesnd);
    }
    if (groundEffect && spawnPoint)
        Instantiate(*groundEffect, spawnPoint->Position(), spawnPoint->Rotation(), &object());
}

Routine mountedAnimalBehaviour::Stomp() {
    // The end is fixed once at the start. With a duration of 0 the loop is not entered, and the
    // zone does not come on at all.
    for (const float end = Time::Now() + duration; Time::Now() < end;) {
        Switch(bounceDamageZone, true);
        KickCamera(Random().Range(kLeastStompKick, kStompKick) * kickUpAmt,
                   kStompKick * kickSideAmt);
        co_await NextFrame();
    }
    Switch(bounceDamageZone, false);
}

COMPONENT(StompZone) {
    FIELDS(blast);
}

void StompZone::OnEnable() {
    if (blast) Instantiate(*blast, transform().Position(), Quat());
}

} // namespace cubeburst
