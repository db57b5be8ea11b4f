/*
 * Shows a soldier's state through animation, rotation and voice. AnimationScript picks a legs clip
 * from the agent's speed and an upper-body clip from the brain's stance on every frame.
 * RotateToAimGunScript turns the whole body in OnFrame and bends the spine in OnAfterFrame. Both
 * ask IsAiming, so the pose and the turning agree on when there is something to aim at. Data flows
 * one way: nothing here changes the brain.
 */
#include "enemies/squad/soldier_body.h"

#include "enemies/squad/base_script.h"
#include "enemies/squad/target_script.h"
#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/drawable.h"

namespace cubeburst::Vantrel {
namespace {

using Stance = BaseScript::Stance;

constexpr int kLegsLayer = -1, kRecoilLayer = 1;
constexpr float kFade = 0.15f;
// Metres a second
constexpr float kStandingSpeed = 0.2f, kRunningSpeed = 2.2f;
constexpr float kAimMemory = 2; // seconds for which it covers the place where an enemy vanished

// Five seconds after the last contact, a soldier standing still goes on aiming, but one on the
// move looks where it is going.
bool IsAiming(const BaseScript& brain) {
    const Ref<TargetScript>& eyes = brain.myTargetScript;
    return eyes && eyes->currentEnemyTarget &&
           (eyes->TimeSinceContact() < kAimMemory || !brain.IsMoving());
}

} // namespace

COMPONENT(AnimationScript) {
    FIELDS(myAIBodyTransform);
}

Ref<Drawable> AnimationScript::Skin() const {
    const Ref<Object> figure = myAIBodyTransform ? myAIBodyTransform->object().Child(0) : nullptr;
    return figure ? figure->Get<Drawable>() : nullptr;
}

void AnimationScript::OnStart() {
    brain = Get<BaseScript>();
    agent = Get<NavMeshAgent>();
    animation = GetInChildren<Animation>();
    if (!animation) return;
    // The legs get a layer apart from the upper-body clips, because OnFrame fades in one of each
    // at the same time.
    for (const std::string_view clip : {"idle", "moveForward", "runNoWeap"}) {
        animation->State(clip).layer = kLegsLayer;
        animation->State(clip).wrapMode = WrapMode::Loop;
    }
    animation->State("recoil").layer = kRecoilLayer;
}

void AnimationScript::OnFrame() {
    if (!brain || !agent || !animation) return;
    ShowLegs();
    animation->CrossFade(UpperBodyClip(), kFade);
}

void AnimationScript::ShowLegs() {
    const Vec3 velocity = agent->Velocity();
    const float speed = Length(velocity);
    animation->CrossFade(speed > kRunningSpeed    ? "runNoWeap"
                         : speed > kStandingSpeed ? "moveForward"
                                                  : "idle",
                         kFade);
}

std::string_view AnimationScript::UpperBodyClip() const {
    // Tested before the stance, so a dodge shows even while the soldier counts as crouched.
    if (brain->isDodging()) return "dodge";
    switch (brain->stance) {
    case Stance::Crouched: return "crouch";
    case Stance::Striking: return "strike";
    case Stance::Reeling: return "stagger";
    default: return IsAiming(*brain) ? "aim" : "atEase";
    }
}

void AnimationScript::ShowRecoil() {
    if (!animation) return;
    // Rewound so that a shot fired during the last recoil starts the clip over.
    animation->Rewind("recoil");
    animation->Play("recoil");
}

COMPONENT(RotateToAimGunScript) {
    FIELDS(spine, turnSpeed, maxPitch);
}

void RotateToAimGunScript::OnStart() {
    brain = Get<BaseScript>();
    agent = Get<NavMeshAgent>();
}

void RotateToAimGunScript::OnFrame() {
    if (!brain || !agent) return;
    // Takes off the last frame's bend. Otherwise, with a clip that doesn't move the spine, the
    // bend would be saved as part of the pose and pile up: 10 degrees, then 20, then 30.
    if (spine && animatedSpine) spine->SetLocalRotation(*animatedSpine);

    const bool aiming = IsAiming(*brain);
    const Vec3 heading =
        aiming ? brain->myTargetScript->lastKnownPosition - brain->myTargetScript->Middle()
               : Flat(agent->Velocity());
    const float step = turnSpeed * Time::Delta();
    // A heading this short gives no clear direction, so the soldier keeps facing as it did. The
    // limit serves both for a speed and, when aiming, for a distance in metres.
    if (Length(Flat(heading)) > kStandingSpeed)
        transform().SetRotation(
            RotateTowards(transform().Rotation(), LookRotation(Flat(heading)), step));
    // Measured from straight up: a level enemy gives 90 - 90 = 0, and one 30 degrees above gives
    // 60 - 90 = -30. Without a target the spine straightens again.
    const float wantedPitch = aiming ? Angle(kUp, heading) - 90 : 0;
    pitch = MoveTowards(pitch, Clamp(wantedPitch, -maxPitch, maxPitch), step);
}

void RotateToAimGunScript::OnAfterFrame() {
    if (!spine) return;
    // Saved before bending, for OnFrame to put back.
    animatedSpine = spine->LocalRotation();
    spine->SetLocalRotation(Euler(pitch, 0, 0) * *animatedSpine);
}

RECORD(SoundScript::Line) {
    FIELDS(clips, odds);
}

COMPONENT(SoundScript) {
    FIELDS(spotted, suppressed, damaged, death);
    OPERATIONS(OnAIDeath);
}

void SoundScript::Say(const Line& line) const {
    if (Random().Chance(line.odds))
        Audio::PlayAt(Random().Pick(line.clips), transform().Position());
}

} // namespace cubeburst::Vantrel
