/*
 * Makes a trigger volume behave as water for the player and for things that fall in. While the
 * player is inside, EnterWater measures the depth again on every trigger call and writes it to the
 * walker's flags, which Leave clears. The camera's height, not the body's, decides through
 * SetSubmerged when breath is held and when sound, fog and light change. That method acts only on
 * a change, saving the air above on the way down and restoring it on the way up.
 */
#include "player/movement/water_zone.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "frame/locator.h"
#include "player/movement/footsteps.h"
#include "player/movement/fps_rigid_body_walker.h"

namespace cubeburst {
namespace {

// How much of the body may stand out of the water, in metres
constexpr float kSwimmingFreeboard = 0.6f;
constexpr float kDivingFreeboard = 0.5f;
constexpr float kEyeDepth = 0.02f;
constexpr float kSplashDepth = 0.3f;
constexpr float kTrailInterval = 0.075f; // seconds
constexpr float kLoopVolume = 0.8f;

bool MakesASplash(const Object& thing) {
    return thing.HasTag(Tag::Usable) || thing.HasTag(Tag::Metal) || thing.HasTag(Tag::Wood) ||
           thing.HasTag(Tag::Glass) || thing.name == "Chest";
}

// Moves the existing effects to the spot instead of creating new ones, so all splashes share one
// set.
void Emit(const Transform& effects, Vec3 onSurface) {
    for (const Ref<ParticleSystem>& effect : effects.object().GetAllInChildren<ParticleSystem>()) {
        const float lift = effect->object().name == "FastSplash" ? -0.15f : 0.01f;
        effect->transform().SetPosition(onSurface + kUp * lift);
        effect->Emit(effect->burst);
    }
}

} // namespace

COMPONENT(WaterZone) {
    FIELDS(underwaterSound, aboveWaterAudioSources, waterPlane, flipWaterPlane, waterSplash,
           splashTrail, particlesYPos, particleForwardPos);
    FIELDS(SunlightObj, underwaterSunightColor, underwaterLightColor, underwaterFogEnabled,
           underwaterFogMode, underwaterFogColor, underwaterFogDensity, underwaterLinearFogStart,
           underwaterLinearFogEnd);
}

void WaterZone::OnStart() {
    if (!SunlightObj) SunlightObj = Light::Sun();
    audioSource = object().Add<AudioSource>();
    audioSource->clip = underwaterSound;
    audioSource->loop = true;
    audioSource->volume = kLoopVolume;
}

float WaterZone::Surface() const {
    // The surface is the flat top of the collider's bounds, read anew at each call, so it follows
    // a zone that moves.
    return Get<Collider>()->GetBounds().max.y;
}

void WaterZone::OnTriggerBegin(Collider& other) {
    const Vec3 position = other.transform().Position();
    if (other.HasTag(Tag::Player)) {
        // Must come before the test below, because it sets `swimmer`. A player who walks in makes
        // no splash; one who jumps or falls in does.
        EnterWater(other);
        if (swimmer && (swimmer->jumping || !swimmer->grounded)) Splash(position);
    } else if (MakesASplash(other.object()) && position.y > Surface() - kSplashDepth) {
        Splash(position);
    }
}

void WaterZone::OnTriggerStay(Collider& other) {
    if (other.HasTag(Tag::Player)) EnterWater(other);
}

void WaterZone::OnTriggerEnd(Collider& other) {
    if (other.HasTag(Tag::Player)) Leave();
}

void WaterZone::EnterWater(Collider& body) {
    swimmer = body.Get<FPSRigidBodyWalker>();
    if (!swimmer) return;
    const float surface = Surface();
    // With the surface at 10, a body whose top is at 10.55 swims but is not yet `belowWater`; at
    // 10.5 it is both.
    const float freeboard = body.GetBounds().max.y - surface;
    const bool deep = freeboard <= kSwimmingFreeboard;
    // Stamped only on the change into deep water, so it must precede the write to `swimming`. The
    // walker delays its floating by a moment from this time.
    if (deep && !swimmer->swimming) swimmer->swimStartTime = Time::Now();
    swimmer->inWater = true;
    swimmer->swimming = deep;
    swimmer->belowWater = freeboard <= kDivingFreeboard;

    if (const auto camera = Camera::Main())
        SetSubmerged(camera->transform().Position().y <= surface - kEyeDepth);
    if (!holdBreathState && swimmer->moving) LeaveTrail();
}

void WaterZone::Leave() {
    // Has to run while `swimmer` is still set, since it ends the held breath through it.
    SetSubmerged(false);
    if (!swimmer) return;
    swimmer->inWater = swimmer->swimming = swimmer->belowWater = false;
    swimmer->canWaterJump = true;
    swimmer = {};
}

void WaterZone::Splash(Vec3 position) const {
    position.y = Surface();
    if (const auto walker = Locator::Get<FPSRigidBodyWalker>())
        Audio::PlayAt(walker->FootstepsComponent->waterLand, position);
    if (waterSplash) Emit(*waterSplash, position);
}

void WaterZone::LeaveTrail() {
    // The interval caps the trail at about 13 bursts a second, whatever the frame rate.
    if (!splashTrail || Time::Now() < splashTrailTime + kTrailInterval) return;
    splashTrailTime = Time::Now();
    const Vec3 ahead = swimmer->position() + swimmer->transform().Forward() * particleForwardPos;
    Emit(*splashTrail, Flat(ahead) + kUp * (Surface() + particlesYPos));
}

void WaterZone::SetSubmerged(bool submerged) {
    // EnterWater calls this repeatedly, and a repeat must not restart the breath, flip the plane
    // or save the underwater air as the air above.
    if (std::exchange(holdBreathState, submerged) == submerged) return;
    if (swimmer) {
        swimmer->holdingBreath = submerged;
        // The walker counts its breath from this moment.
        if (submerged) swimmer->diveStartTime = Time::Now();
    }
    // Each change adds a half turn, so surfacing undoes the turn made by diving.
    if (flipWaterPlane && waterPlane) waterPlane->Rotate({0, 0, 180});
    if (audioSource) submerged ? audioSource->Play() : audioSource->Stop();
    for (const Ref<AudioSource>& source : aboveWaterAudioSources) {
        // Paused rather than stopped, so that the sounds above can carry on where they left off.
        if (source) submerged ? source->Pause() : source->Resume();
    }

    // A reference, so the assignments below change the current environment itself.
    Atmosphere& air = Environment::Current();
    if (!submerged) {
        air = aboveWater;
        if (SunlightObj) SunlightObj->color = origSunightColor;
        return;
    }
    // The copy has to be taken before the lines below overwrite the ambient light and the fog.
    aboveWater = air;
    air.ambient = underwaterLightColor;
    air.fog = {underwaterFogEnabled,     underwaterFogMode,      underwaterFogColor,
               underwaterLinearFogStart, underwaterLinearFogEnd, underwaterFogDensity};
    if (SunlightObj) origSunightColor = std::exchange(SunlightObj->color, underwaterSunightColor);
}

} // namespace cubeburst
