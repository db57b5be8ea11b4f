/*
 * Drives a squad soldier by choosing one behaviour at a time and running it as a routine. In each
 * active frame Perceive may fill the reflex or inquiry slot; ChooseBehaviour then takes the first
 * of reflex, order and inquiry that isn't over, or else combat or idle, and Begin swaps the
 * routine when the choice changes. The routine is handed this object, whose MoveTo, Halt, Vault
 * and ThrowGrenadeAt carry out the actions. The place it was last sent to is kept in post, which
 * the search for doors depends on.
 */
#include "enemies/squad/base_script.h"

#include "enemies/cube_burst.h"
#include "enemies/enemy_shot.h"
#include "enemies/squad/behaviours.h"
#include "enemies/squad/soldier_body.h"
#include "enemies/squad/target_script.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "frame/locator.h"
#include "levels/furniture/doors.h"
#include "player/fps_player.h"
#include "player/weapons/grenades.h"

namespace cubeburst::Vantrel {
namespace {

// Seconds
constexpr float kLookInterval = 0.25f;
constexpr float kPatience = 7; // without contact, before it goes searching
constexpr float kTimeBetweenBlows = 1.6f;
constexpr float kHidingBeforeGrenade = 2; // out of sight, before a grenade follows it
constexpr float kTimeBetweenGrenades = 8;

constexpr float kMeleeRange = 2;
constexpr float kGrenadeDanger = 6.5f; // from a lit grenade, more than its blast reaches
constexpr float kGrenadeRolling = 2;   // m/s: slower than this, a grenade may stop anywhere
constexpr float kShortestThrow = 6;
// A wall is vaulted when it is within reach, lower than the vault and thinner than the depth, and
// the way round is longer than the way over by the detour.
constexpr float kKneeHeight = 0.4f, kVaultHeight = 1.3f;
constexpr float kVaultReach = 2.2f, kWallDepth = 1.2f, kLandingBeyond = 0.7f;
constexpr float kDetourWorthAVault = 4;
constexpr float kDoorNoticed = 12, kDoorStep = 0.9f, kChestHeight = 1.2f;
constexpr float kHuntingSight = 9999;

bool IsOn(const std::shared_ptr<Behaviour>& behaviour) {
    return behaviour && !behaviour->IsOver();
}

} // namespace

COMPONENT(BaseScript) {
    FIELDS(myTargetScript, animationScript, keyTransform, patrolNodes, wanderRadius,
           minCombatDistance, maxCombatDistance, meleeDamage, runsFromGrenades, grenadePrefab,
           grenades, grenadeRange, vaultsLowWalls, usesDynamicObjects, isDead, shouldFireFromCover,
           stance, idleStyle, combatStyle, walkSpeed, runSpeed, sprintSpeed, hearingRange,
           dodgeOdds, timeBetweenDodges, timeUntilBodyIsDestroyedAfterDeath);
    READOUT(currentBehaviour, CurrentBehaviour);
}

void BaseScript::OnStart() {
    agent = Get<NavMeshAgent>();
    soundScript = Get<SoundScript>();
    home = post = Feet();
    // A behaviour given before the start, by HuntPlayer for example, is kept.
    if (!idleBehaviour) idleBehaviour = GetNewBehaviour(idleStyle);
    if (!combatBehaviour) combatBehaviour = GetNewBehaviour(combatStyle);
    // A random first delay keeps soldiers that start together from all looking in the same frame.
    nextLookTime = Time::Now() + Random().Range(0.0f, kLookInterval);
}

void BaseScript::OnFrame() {
    if (isDead || !myTargetScript || Time::Delta() == 0) return;
    Perceive();
    // A reflex, order or inquiry whose routine has ended is marked as over, so ChooseBehaviour
    // passes on to the next. The idle and combat behaviours are spared because they are started
    // again when they finish.
    if (current && !running.IsRunning() && current != idleBehaviour && current != combatBehaviour)
        current->KillBehaviour();
    const std::shared_ptr<Behaviour>& wanted = ChooseBehaviour();
    // Pointers are compared, so a new Stagger in place of a running one also starts afresh.
    if (wanted != current || !running.IsRunning()) Begin(wanted);
}

void BaseScript::Perceive() {
    if (Time::Now() >= nextLookTime) {
        nextLookTime = Time::Now() + kLookInterval;
        myTargetScript->CheckForLOSAwareness(false);
        // A reflex made by one of these calls blocks the later ones in the same look, except that
        // WatchForGrenades may replace it.
        ConsiderMelee();
        ConsiderGrenade();
        WatchForGrenades();
        ConsiderVault();
        ConsiderDoor();
    }
    Listen();

    const bool engaging = static_cast<bool>(myTargetScript->currentEnemyTarget);
    if (engaging && !wasEngaging && soundScript) soundScript->PlaySpotted();
    wasEngaging = engaging;
    if (!engaging) return;

    // Contact within the last 7 seconds, or a standing order, cancels the inquiry. Otherwise a
    // hunter disengages and falls back on its idle behaviour, while the others begin a new Search
    // whenever the last inquiry is over.
    if (myTargetScript->TimeSinceContact() < kPatience || IsOn(orderBehaviour)) {
        inquiry = nullptr;
    } else if (hunting) {
        myTargetScript->Disengage();
    } else if (!IsOn(inquiry)) {
        inquiry = GetNewBehaviour(AIBehaviour::Search);
    }
}

void BaseScript::ConsiderMelee() {
    if (!myTargetScript->canSeeTarget || IsOn(reflex) || Time::Now() < nextMeleeTime) return;
    if (Distance(myTargetScript->Middle(), myTargetScript->lastKnownPosition) > kMeleeRange) return;
    nextMeleeTime = Time::Now() + kTimeBetweenBlows;
    reflex = Behaviour::Strike();
}

void BaseScript::WatchForGrenades() {
    if (!runsFromGrenades || HasReflex(AIBehaviour::RunFromGrenade) || inParkour()) return;
    const Vec3 eye = myTargetScript->Middle();
    for (const Ref<BlockyGranadeController>& grenade : FindAll<BlockyGranadeController>()) {
        const Vec3 where = grenade->transform().Position();
        if (!grenade->FuseBurning() || SquaredDistance(Feet(), where) > Square(kGrenadeDanger) ||
            FliesAway(*grenade) || !myTargetScript->IsClear(eye, where + kUp * 0.2f))
            continue;
        reflex = Behaviour::RunFrom(where, kGrenadeDanger);
        return;
    }
}

bool BaseScript::FliesAway(const BlockyGranadeController& grenade) const {
    // One on its way elsewhere, such as the one it has just lobbed, will come down out of reach.
    const Ref<Rigidbody> body = grenade.Get<Rigidbody>();
    if (!body) return false;
    const Vec3 velocity = body->Velocity();
    // A grenade 3 m to the east that flies east at 5 m/s passes both tests, with 25 over 4 and a
    // dot product of 15. One that comes closer, or rolls slower than 2 m/s, still counts as a
    // danger.
    return SquaredLength(velocity) > Square(kGrenadeRolling) &&
           Dot(velocity, grenade.transform().Position() - Feet()) > 0;
}

void BaseScript::ConsiderGrenade() {
    if (grenades <= 0 || !grenadePrefab || IsOn(reflex) || Time::Now() < nextGrenadeTime) return;
    if (!myTargetScript->currentEnemyTarget || myTargetScript->canSeeTarget ||
        myTargetScript->TimeSinceContact() < kHidingBeforeGrenade)
        return;
    const float distance = Distance(Feet(), myTargetScript->lastKnownPosition);
    if (distance < kShortestThrow || distance > grenadeRange) return;
    // The wait counts from the decision, so a throw that is broken off costs 8 seconds too, though
    // no grenade: ThrowGrenadeAt takes that.
    nextGrenadeTime = Time::Now() + kTimeBetweenGrenades;
    reflex = Behaviour::Throw(myTargetScript->lastKnownPosition - kUp);
}

void BaseScript::ConsiderVault() {
    if (!vaultsLowWalls || IsOn(reflex) || !agent || !agent->HasPath()) return;
    const Vec3 feet = Feet();
    Vec3 ahead = Flat(agent->Destination() - feet);
    const float straight = Length(ahead);
    // For a destination 5 m off, the path must be at least 9 m long to be worth a vault. Passing
    // this test also means that straight isn't 0 in the division below.
    if (straight < kVaultReach || agent->RemainingDistance() < straight + kDetourWorthAVault)
        return;
    ahead /= straight;
    const LayerMask walls{Layer::Default, Layer::World};
    const auto wall =
        Physics::Raycast(feet + kUp * kKneeHeight, ahead, kVaultReach, walls, Triggers::Ignore);
    // The lower ray must strike a wall and the upper one must pass over it: for a wall 1.5 m
    // ahead, nothing may stand at a height of 1.3 m within 2.7 m.
    if (!wall || Physics::Raycast(feet + kUp * kVaultHeight, ahead, wall->distance + kWallDepth,
                                  walls, Triggers::Ignore))
        return;
    // Casts back from beyond the wall to find the far face, then down from 5 cm past the near face
    // to find the top, which Vault needs for its arc.
    const Vec3 beyond = feet + ahead * (wall->distance + kWallDepth) + kUp * kKneeHeight;
    const auto farSide = Physics::Raycast(beyond, -ahead, kWallDepth, walls, Triggers::Ignore);
    const auto top = Physics::Raycast(wall->point + ahead * 0.05f + kUp * kVaultHeight, -kUp,
                                      kVaultHeight, walls, Triggers::Ignore);
    if (!farSide || !top) return;
    const auto landing = Navigation::SamplePosition(
        Vec3(farSide->point.x, feet.y, farSide->point.z) + ahead * kLandingBeyond, 1);
    if (landing) reflex = Behaviour::Vault(*landing, top->point.y);
}

void BaseScript::ConsiderDoor() {
    if (!usesDynamicObjects || IsOn(reflex) || !agent) return;
    // The place it was sent to: a shut door keeps the path on this side of it.
    const Vec3 chest = Feet() + kUp * kChestHeight;
    const Vec3 way = Vec3(post.x, chest.y, post.z) - chest;
    const auto hit = Physics::Raycast(chest, way, std::min(Length(way), kDoorNoticed),
                                      Physics::kCastLayers, Triggers::Ignore);
    const Ref<Passage> door = hit ? hit->object().GetInParents<Passage>() : nullptr;
    if (!door || !door->unlocked || door->IsOpen()) return;
    // The soldier is to stand 0.9 m short of the door: one struck 5 m away is used from 4.1 m
    // along the way.
    const Vec3 before = hit->point - Normalized(way) * kDoorStep;
    reflex = Behaviour::Use(&door->object(), Vec3(before.x, Feet().y, before.z));
}

void BaseScript::Listen() {
    if (myTargetScript->currentEnemyTarget || hunting || IsOn(inquiry) || !IsPlayerFiringAloud())
        return;
    const Ref<FPSPlayer> fpsPlayer = Locator::Get<FPSPlayer>();
    if (!fpsPlayer || Distance(Feet(), fpsPlayer->transform().Position()) > hearingRange) return;
    myTargetScript->lastKnownPosition = fpsPlayer->transform().Position();
    inquiry = GetNewBehaviour(AIBehaviour::InvestigateSound);
}

const std::shared_ptr<Behaviour>& BaseScript::ChooseBehaviour() {
    // The order of these tests is the priority: a reflex interrupts an order, and an order an
    // inquiry. Interrupted ones stay in their slots and are run from the beginning when their turn
    // comes again.
    if (IsOn(reflex)) return reflex;
    if (IsOn(orderBehaviour)) return orderBehaviour;
    if (IsOn(inquiry)) return inquiry;
    return myTargetScript->currentEnemyTarget ? combatBehaviour : idleBehaviour;
}

void BaseScript::Begin(const std::shared_ptr<Behaviour>& behaviour) {
    // The old routine must end before current lets go of its behaviour. Run comes last so that
    // Halt can't undo a MoveTo that it makes.
    running.Stop();
    stance = Stance::Ready;
    Halt();
    current = behaviour;
    if (IsOn(current)) running = Start(current->Run(*this));
}

std::shared_ptr<Behaviour> BaseScript::GetNewBehaviour(AIBehaviour kind) const {
    return Behaviour::Of(kind);
}

void BaseScript::SetIdleBehaviour(std::shared_ptr<Behaviour> behaviour) {
    idleBehaviour = std::move(behaviour);
}

void BaseScript::SetCombatBehaviour(std::shared_ptr<Behaviour> behaviour) {
    combatBehaviour = std::move(behaviour);
}

void BaseScript::SetOrderBehaviour(std::shared_ptr<Behaviour> behaviour) {
    orderBehaviour = std::move(behaviour);
    if (myTargetScript && !myTargetScript->currentEnemyTarget) myTargetScript->EngageNearest();
}

BaseScript::AIBehaviour BaseScript::CurrentBehaviour() const {
    return current ? current->Kind() : idleStyle;
}

bool BaseScript::HasReflex(AIBehaviour kind) const {
    return IsOn(reflex) && reflex->Kind() == kind;
}

void BaseScript::SetMyTarget(const Transform& attacked, const Transform& lookedAt) {
    if (!myTargetScript) return;
    myTargetScript->Engage(attacked.Get<TargetScript>());
    myTargetScript->lastKnownPosition = lookedAt.Position();
}

void BaseScript::HuntPlayer() {
    const Ref<FPSPlayer> fpsPlayer = Locator::Get<FPSPlayer>();
    if (!fpsPlayer) return;
    if (myTargetScript) myTargetScript->maxDistToNoticeTarget = kHuntingSight;
    keyTransform = &fpsPlayer->transform();
    SetMyTarget(*keyTransform, *keyTransform);
    // Later calls only refresh the target; new behaviours each time would restart the running one.
    if (std::exchange(hunting, true)) return;
    SetIdleBehaviour(GetNewBehaviour(AIBehaviour::MoveToTransform));
    SetCombatBehaviour(GetNewBehaviour(AIBehaviour::Skirmish));
}

void BaseScript::CheckToSeeIfWeShouldDodge() {
    // The odds are rolled last and the pause begins only with a dodge, so a failed roll may be
    // tried again at once.
    if (IsOn(reflex) || Time::Now() < nextDodgeTime || !Random().Chance(dodgeOdds)) return;
    nextDodgeTime = Time::Now() + timeBetweenDodges;
    reflex = GetNewBehaviour(AIBehaviour::Dodging);
}

void BaseScript::StaggerAgent() {
    // Vault switches the agent on again only at progress 1, so breaking off there would leave the
    // soldier without navigation.
    if (inParkour()) return;
    reflex = GetNewBehaviour(AIBehaviour::Stagger);
}

void BaseScript::DealDamage(float reach, Vec3 point) {
    if (myTargetScript && myTargetScript->currentEnemyTarget &&
        SquaredDistance(Feet(), point) <= Square(reach))
        myTargetScript->currentEnemyTarget->ApplyDamage(meleeDamage);
}

void BaseScript::ThrowGrenadeAt(Vec3 point) {
    if (grenades <= 0 || !grenadePrefab) return;
    --grenades;
    const Vec3 hand = Feet() + kUp * 1.8f + Normalized(Flat(point - Feet())) * 0.6f;
    const Ref<BlockyGranadeController> grenade = Instantiate(*grenadePrefab, hand, Quat());
    grenade->object().SetActive(true);
    // A high lob, so that it clears the wall that the enemy hides behind.
    const Vec3 way = point - hand;
    // Distances of 8.1 m to 16.2 m are covered at 9 m/s over the ground, so 13.5 m takes 1.5
    // seconds. The added upward speed makes up for the fall over that time, and the arc ends at
    // the point.
    const float flight = Clamp(Length(Flat(way)) / 9, 0.9f, 1.8f);
    if (const Ref<Rigidbody> body = grenade->Get<Rigidbody>())
        body->SetVelocity(way / flight + kUp * (0.5f * Physics::kGravity * flight));
    grenade->activate = true;
}

void BaseScript::Vault(Vec3 takeOff, Vec3 landing, float top, float progress) {
    if (agent && agent->IsEnabled()) agent->SetEnabled(false);
    const float t = Clamp01(progress);
    // A parabola through both ends whose highest point clears the top.
    const float rise = std::max(top + 0.3f - std::max(takeOff.y, landing.y), 0.f);
    transform().SetPosition(Lerp(takeOff, landing, t) + kUp * (4 * rise * t * (1 - t)));
    if (progress < 1 || !agent) return;
    // The agent was off while the position was set by hand, so it has to be told where it now
    // stands.
    agent->SetEnabled(true);
    agent->Warp(landing);
}

void BaseScript::KillAI() {
    if (std::exchange(isDead, true)) return;
    if (animationScript) BurstIntoCubes(Feet(), animationScript->Skin());
    running.Stop();
    for (const std::shared_ptr<Behaviour>& behaviour : {combatBehaviour, idleBehaviour}) {
        if (behaviour) behaviour->KillBehaviour();
    }
    // The message and LeaveBody come before Destroy: the body would go with the soldier if
    // LeaveBody had not detached it.
    object().Send("OnAIDeath");
    LeaveBody();
    object().Destroy();
}

void BaseScript::LeaveBody() {
    if (!animationScript || !animationScript->myAIBodyTransform) return;
    Object& body = animationScript->myAIBodyTransform->object();
    body.SetParent({});
    body.SetLayerWithChildren(Layer::Debris);
    body.DestroyAfter(timeUntilBodyIsDestroyedAfterDeath);
}

void BaseScript::MoveTo(Vec3 point, Pace pace) {
    post = point;
    if (!agent) return;
    agent->speed = pace == Pace::Walk ? walkSpeed : pace == Pace::Run ? runSpeed : sprintSpeed;
    agent->SetDestination(point);
}

void BaseScript::Halt() {
    // With post at the soldier's own feet, ConsiderDoor has nothing left to look towards.
    post = Feet();
    if (agent) agent->ResetPath();
}

bool BaseScript::IsMoving() const {
    constexpr float kNearEnough = 0.2f;
    return agent && agent->RemainingDistance() > kNearEnough;
}

} // namespace cubeburst::Vantrel
