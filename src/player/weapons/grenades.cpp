/*
 * Covers a grenade's whole course, from pick-up through throw to explosion. The launcher takes the
 * next grenade of its pool, resets and places it, pushes it and sets `activate`, which the
 * grenade's OnFrame() turns into a burning fuse. A fired grenade skips the fuse and bursts from
 * its contact or trigger callback. Both ways meet in Burst(), after which the first child's
 * trigger reports what it touches to Hurt() until it is switched off. A thrown grenade then goes
 * back to the pool, and a fired one is destroyed.
 */
#include "player/weapons/grenades.h"

#include "enemies/older/character_damage.h"
#include "enemies/squad/hit_box.h"
#include "enemies/stats.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "player/fps_player.h"
#include "player/props/breakable_object.h"
#include "player/props/explosive_object.h"
#include "player/props/mine_explosion.h"
#include "services/analytics_manager.h"
#include "services/remote_config_manager.h"

namespace cubeburst {
namespace {

constexpr int kReachChild = 0;
constexpr int kFireballChild = 1;
// Seconds
constexpr float kArmingDelay = 1;
constexpr float kThrownReachTime = 0.5f;
constexpr float kFiredReachTime = 0.2f;
// Metres
constexpr float kThrowOffset = 1;
constexpr float kWallClearance = 0.2f;

bool IsWorldLimit(const Object& object) {
    return object.name.find("WorldLimit") != std::string::npos;
}

void DamageProp(const Object& prop, float amount) {
    // One component at most takes the damage, in this order, even if the prop has several.
    if (const auto breakable = prop.Get<BreakableObject>()) {
        breakable->ApplyDamage(amount);
    } else if (const auto explosive = prop.Get<ExplosiveObject>()) {
        explosive->Damage(amount);
    } else if (const auto mine = prop.Get<MineExplosion>()) {
        mine->ApplyDamage(amount);
    }
}

/// Plays the sound of the component's object, and tells for how long.
float PlayOwnSound(const Component& owner) {
    const Ref<AudioSource> source = owner.Get<AudioSource>();
    // Without a source or a clip the length is 0, and callers use it as a lifetime.
    if (!source || !source->clip) return 0;
    source->Play();
    return source->clip->Length();
}

} // namespace

COMPONENT(BlockyGranadeController) {
    FIELDS(activate, timeToExplode, timeToBeDestroyed, damage, activateDamage, isFromLauncher,
           isChristmasWeap, ChildMesh, trail);
    OPERATIONS(BummFromLauncher, ActivateDMGDelayed);
}

void BlockyGranadeController::OnStart() {
    // Sets activateDamage after a second even without a burst, so triggers met from then on are
    // hurt. PutAway() cancels the call if it is still waiting.
    CallAfter("ActivateDMGDelayed", kArmingDelay);
}

void BlockyGranadeController::OnFrame() {
    // Taking the flag and clearing it in one step lights the fuse once for each throw.
    if (isFromLauncher || !std::exchange(activate, false)) return;
    Log::Debug("Granade activated");
    toExplode = Start("ActivateExplosion", ActivateExplosion());
}

Routine BlockyGranadeController::ActivateExplosion() {
    Log::Debug("Timing for explosion");
    co_await Seconds(timeToExplode);
    Burst();
    Log::Debug("Buummmm");
    co_await RealSeconds(kThrownReachTime);
    Switch(object().Child(kReachChild), false);
    // Burst() has just set timeToBeDestroyed to the length of the sound, so it must be read after
    // that call. A sound of 2 seconds leaves 1.5 here, in which the fireball still shows but the
    // reach is off.
    co_await Seconds(timeToBeDestroyed - kThrownReachTime);
    PutAway();
}

bool BlockyGranadeController::FuseBurning() const {
    // The routine goes on running through the explosion, so `burst` is needed to tell the two
    // stages apart.
    return toExplode.IsRunning() && !burst;
}

void BlockyGranadeController::BummFromLauncher() {
    // A contact and a trigger may both report the same impact; while the first explosion runs,
    // later calls do nothing.
    if (!toExplode.IsRunning())
        toExplode = Start("ActivateExplosionFromLauncher", ActivateExplosionFromLauncher());
}

Routine BlockyGranadeController::ActivateExplosionFromLauncher() {
    Burst();
    co_await RealSeconds(kFiredReachTime);
    Switch(object().Child(kReachChild), false);
    co_await Seconds(timeToBeDestroyed);
    object().Destroy();
}

void BlockyGranadeController::Burst() {
    burst = activateDamage = true;
    SetStopped(true);
    transform().SetRotation({}); // smoke rises, however it has rolled
    ShowExplosion(true);
    timeToBeDestroyed = PlayOwnSound(*this);
}

void BlockyGranadeController::PutAway() {
    CancelAllCalls();
    activate = activateDamage = burst = false;
    ShowExplosion(false);
    SetStopped(false);
    object().SetActive(false);
}

void BlockyGranadeController::ShowExplosion(bool on) const {
    if (const auto body = ChildMesh ? ChildMesh : Get<MeshRenderer>()) body->SetEnabled(!on);
    Switch(trail, !on);
    // The grenade's own collider goes off as the reach child comes on, so the explosion touches
    // things through the child.
    if (const Ref<Collider> shell = Get<Collider>()) shell->SetEnabled(!on);
    Switch(object().Child(kReachChild), on);
    Switch(object().Child(kFireballChild), on);
}

void BlockyGranadeController::SetStopped(bool stopped) const {
    const Ref<Rigidbody> body = Get<Rigidbody>();
    if (!body) return;
    body->SetVelocity({});
    body->isKinematic = stopped;
}

void BlockyGranadeController::OnContactBegin(const Contact& contact) {
    // The edges of the world do not set off a fired grenade.
    if (isFromLauncher && !IsWorldLimit(contact.otherObject)) BummFromLauncher();
}

void BlockyGranadeController::OnTriggerBegin(Collider& other) {
    Object& struck = other.object();
    Log::Debug("Granade Trigger with: {},{}", struck.name, static_cast<int>(struck.GetLayer()));
    if (isFromLauncher && struck.GetLayer() == Layer::NPCs && !IsWorldLimit(struck))
        BummFromLauncher();
    if (activateDamage) Hurt(struck);
}

void BlockyGranadeController::Hurt(Object& struck) const {
    // A hit box takes the full damage for its own part and ends here, so its layer is not handled
    // as well.
    if (struck.HasTag(Tag::HitBox)) {
        if (const auto part = struck.Get<Vantrel::HitBox>()) part->SingleHitBoxDamage(damage);
        return;
    }
    const Vec3 place = struck.transform().Position();
    switch (struck.GetLayer()) {
    case Layer::NPCs:
        SetStopped(true);
        // The two health components are tried independently, and a character that has both is
        // damaged through both.
        if (const auto older = struck.Get<CharacterDamage>())
            older->ApplyDamage(damage, place, place);
        if (const auto health = struck.Get<Stats>()) health->Damage(damage, place, place);
        break;
    case Layer::Player:
        if (const auto player = struck.Get<FPSPlayer>(); player && !isChristmasWeap)
            player->ApplyDamage(RemoteConfigManager::RaisedDamage(damage));
        break;
    case Layer::ShotTarget: DamageProp(DamageRelay::Receiver(struck), damage); break;
    default: break;
    }
}

COMPONENT(BlockyGranadeLauncher) {
    FIELDS(granadePrefab, granadeObject, poolSize, currentGranade, granadeForce, granades,
           numberOfGranades);
    OPERATIONS(LaunchGranade, AddGranades);
}

void BlockyGranadeLauncher::OnStart() {
    instance = this;
    FillPool();
    AddGranades(0);
}

void BlockyGranadeLauncher::FillPool() {
    if (!granadePrefab) return;
    // A negative pool size counts as 0. Grenades that still exist are kept, and just the empty
    // places are filled.
    granadeObject.resize(std::max(poolSize, 0));
    for (Ref<BlockyGranadeController>& grenade : granadeObject) {
        if (grenade) continue;
        grenade = Instantiate(*granadePrefab, Vec3(), Quat());
        Switch(grenade, false);
    }
}

void BlockyGranadeLauncher::LaunchGranade() {
    // Sent before the checks, so a press with no grenades left is reported too.
    SendAnalyticsEvent("UseHandGranade");
    FillPool(); // one may have fallen out of the world
    const Ref<Camera> camera = Camera::Main();
    if (granades <= 0 || !camera || granadeObject.empty()) return;
    PlayOwnSound(*this);
    const auto slots = static_cast<int>(granadeObject.size());
    Throw(*granadeObject[Clamp(currentGranade, 0, slots - 1)], camera->transform());
    // The places are used in turn: 0, 1, 2, 0 with a pool of three. A fourth quick throw takes
    // back the first grenade, even if it has not gone off.
    currentGranade = (currentGranade + 1) % slots;
    AddGranades(-1);
}

void BlockyGranadeLauncher::Throw(BlockyGranadeController& grenade, const Transform& eye) const {
    // Must come first: it clears the last throw's flags, including `activate`, and makes the body
    // dynamic again, since a kinematic one would ignore the impulse below.
    grenade.PutAway();
    const auto wall = Physics::Raycast(eye.Position(), eye.Forward(), kThrowOffset + kWallClearance,
                                       {Layer::Default, Layer::World}, Triggers::Ignore);
    // The ray is 1.2 long. A wall at 0.7 puts the grenade at 0.5, with no wall it starts at 1, and
    // a wall at 0.1 gives -0.1, just behind the eye.
    const float offset = wall ? wall->distance - kWallClearance : kThrowOffset;
    grenade.transform().SetPositionAndRotation(eye.Position() + eye.Forward() * offset,
                                               LookRotation(eye.Forward()));
    grenade.object().SetActive(true);
    // The force is relative to the grenade, so it follows the view because the rotation was set
    // above.
    if (const Ref<Rigidbody> body = grenade.Get<Rigidbody>())
        body->AddRelativeForce(kForward * granadeForce, ForceMode::Impulse);
    grenade.activate = true;
}

void BlockyGranadeLauncher::AddGranades(int number) {
    // Summed as a double to keep large counts from overflowing. A call with 0, as in OnStart(),
    // just writes the label.
    granades = TruncateToInt(static_cast<double>(granades) + number);
    if (numberOfGranades) numberOfGranades->text = std::to_string(granades);
}

COMPONENT(AmmoGranadeController) {
    FIELDS(granades, isActive);
}

void AmmoGranadeController::OnContactBegin(const Contact& contact) {
    Touch(contact.otherObject);
}

void AmmoGranadeController::OnTriggerBegin(Collider& other) {
    Touch(other.object());
}

void AmmoGranadeController::Touch(const Object& other) {
    // The tag is tested first, so other objects do not use up the pick-up. Clearing isActive makes
    // it pay once, even if a contact and a trigger both arrive.
    if (!other.HasTag(Tag::Player) || !std::exchange(isActive, false)) return;
    if (BlockyGranadeLauncher::instance) BlockyGranadeLauncher::instance->AddGranades(granades);
    // The parts are hidden at once, but the object stays until its sound has ended, as destroying
    // it now would cut the sound off.
    for (const Ref<Drawable>& part : object().GetAllInChildren<Drawable>()) part->SetEnabled(false);
    object().DestroyAfter(PlayOwnSound(*this));
}

} // namespace cubeburst
