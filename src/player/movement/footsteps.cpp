/*
 * Picks and plays the step sounds from the walker's state and the ground's material, and names the
 * sound for a landing. The walker's state comes first, and the material counts only for an upright
 * player on the ground. Riding a heavy beast replaces the plain ground's set of sounds.
 */
#include "player/movement/footsteps.h"

#include "engine/audio/audio.h"
#include "player/movement/fps_rigid_body_walker.h"

namespace cubeburst {
namespace {

/// The seconds for which a landing's own sound stands in for the steps.
constexpr float kAfterLanding = 0.3f;

} // namespace

COMPONENT(Footsteps) {
    FIELDS(materialType, dirtSteps, dirtStepsDino, woodSteps, metalSteps, stoneSteps, waterSounds,
           climbSounds, proneSteps);
    FIELDS(dirtStepVol, dirtStepdinoVol, woodStepVol, metalStepVol, stoneStepVol, waterSoundVol,
           climbSoundVol, proneStepVol);
    FIELDS(dirtLand, dirtLandDino, woodLand, metalLand, stoneLand, waterLand, footStepClip,
           volumeAmt);
    OPERATIONS(FootstepSfx, SetDinoSteps);
}

void Footsteps::FootstepSfx() {
    const FPSRigidBodyWalker& walker = *Get<FPSRigidBodyWalker>();
    // The order is the priority: lying down beats climbing, and climbing beats water. These three
    // need no ground underfoot, so they come before the grounded check.
    if (walker.prone) return Play(proneSteps, proneStepVol);
    if (walker.climbing) return Play(climbSounds, climbSoundVol);
    if (walker.inWater) return Play(waterSounds, waterSoundVol);
    // Ladder sets landStartTime 0.25 seconds ahead as the player leaves it, so ground steps then
    // stay silent for 0.55 seconds unless the time is set again.
    if (!walker.grounded || Time::Now() <= walker.landStartTime + kAfterLanding) return;

    switch (materialType) {
    case Tag::Wood: return Play(woodSteps, woodStepVol);
    case Tag::Metal: return Play(metalSteps, metalStepVol);
    case Tag::Stone: return Play(stoneSteps, stoneStepVol);
    default: return Play(dirtSteps, dirtStepVol);
    }
}

void Footsteps::Play(const Clips& clips, float volume) {
    footStepClip = Random().Pick(clips);
    volumeAmt = volume;
    Audio::PlayOneShot(footStepClip, volumeAmt);
}

// The reference is to this component's own field, so it must not outlive the component.
const Asset<Sound>& Footsteps::LandingOn(Tag surface) const {
    switch (surface) {
    case Tag::Water: return waterLand;
    case Tag::Wood: return woodLand;
    case Tag::Metal: return metalLand;
    case Tag::Stone: return stoneLand;
    default: return dirtLand;
    }
}

// Overwrites the ordinary sounds without keeping them, so there is no way back from here.
void Footsteps::SetDinoSteps() {
    dirtSteps = dirtStepsDino;
    dirtLand = dirtLandDino;
    dirtStepVol = dirtStepdinoVol;
}

} // namespace cubeburst
