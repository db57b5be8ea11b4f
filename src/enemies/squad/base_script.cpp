#include "enemies/squad/base_script.h"

#include "enemies/cube_burst.h"
#include "enemies/enemy_shot.h"
#include "enemies/squad/behaviours.h"
#include "enemies/squad/soldier_body.h"
#include "enemies/squad/target_script.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "frame/locator.h"
#include "player/fps_player.h"

namespace cubeburst::Vantrel {
namespace {

// Seconds
constexpr float kLookInterval = 0.25f;
constexpr float kPatience = 7; // without contact, before it goes searching
constexpr float kTimeBetweenBlows = 1.6f;

constexpr float kMeleeRange = 2;
constexpr float kHuntingSight = 9999;

bool IsOn(const std::shared_ptr<Behaviour>& behaviour) {
    return behaviour && !behaviour->IsOver();
}

} // namespace

COMPONENT(BaseScript) {
    FIELDS(myTargetScript, animationScript, keyTransform, patrolNodes, wanderRadius,
           minCombatDistance, maxCombatDistance, meleeDamage, isDead, shouldFireFromCover, stance,
           idleStyle, combatStyle, walkSpeed, runSpeed, sprintSpeed, hearingRange, dodgeOdds,
           timeBetweenDodges, timeUntilBodyIsDestroyedAfterDeath);
    READOUT(currentBehaviour, CurrentBehaviour);
}

void BaseScript::OnStart() {
    agent = Get<NavMeshAgent>();
    soundScript = Get<SoundScript>();
    home = post = Feet();
    if (!idleBehaviour) idleBehaviour = GetNewBehaviour(idleStyle);
    if (!combatBehaviour) combatBehaviour = GetNewBehaviour(combatStyle);
    nextLookTime = Time::Now() + Random().Range(0.0f, kLookInterval);
}

void BaseScript::OnFrame() {
    if (isDead || !myTargetScript || Time::Delta() == 0) return;
    Perceive();
    if (current && !running.IsRunning() && current != idleBehaviour && current != combatBehaviour)
        current->KillBehaviour();
    const std::shared_ptr<Behaviour>& wanted = ChooseBehaviour();
    if (wanted != current || !running.IsRunning()) Begin(wanted);
}

void BaseScript::Perceive() {
    if (Time::Now() >= nextLookTime) {
        nextLookTime = Time::Now() + kLookInterval;
        myTargetScript->CheckForLOSAwareness(false);
        ConsiderMelee();
    }
    Listen();

    const bool engaging = static_cast<bool>(myTargetScript->currentEnemyTarget);
    if (engaging && !wasEngaging && soundScript) soundScript->PlaySpotted();
    wasEngaging = engaging;
    if (!engaging) return;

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

void BaseScript::Listen() {
    if (myTargetScript->currentEnemyTarget || hunting || IsOn(inquiry) || !IsPlayerFiringAloud())
        return;
    const Ref<FPSPlayer> fpsPlayer = Locator::Get<FPSPlayer>();
    if (!fpsPlayer || Distance(Feet(), fpsPlayer->transform().Position()) > hearingRange) return;
    myTargetScript->lastKnownPosition = fpsPlayer->transform().Position();
    inquiry = GetNewBehaviour(AIBehaviour::InvestigateSound);
}

const std::shared_ptr<Behaviour>& BaseScript::ChooseBehaviour() {
    if (IsOn(reflex)) return reflex;
    if (IsOn(orderBehaviour)) return orderBehaviour;
    if (IsOn(inquiry)) return inquiry;
    return myTargetScript->currentEnemyTarget ? combatBehaviour : idleBehaviour;
}

void BaseScript::Begin(const std::shared_ptr<Behaviour>& behaviour) {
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
    if (std::exchange(hunting, true)) return;
    SetIdleBehaviour(GetNewBehaviour(AIBehaviour::MoveToTransform));
    SetCombatBehaviour(GetNewBehaviour(AIBehaviour::Skirmish));
}

void BaseScript::CheckToSeeIfWeShouldDodge() {
    if (IsOn(reflex) || Time::Now() < nextDodgeTime || !Random().Chance(dodgeOdds)) return;
    nextDodgeTime = Time::Now() + timeBetweenDodges;
    reflex = GetNewBehaviour(AIBehaviour::Dodging);
}

void BaseScript::StaggerAgent() {
    reflex = GetNewBehaviour(AIBehaviour::Stagger);
}

void BaseScript::DealDamage(float reach, Vec3 point) {
    if (myTargetScript && myTargetScript->currentEnemyTarget &&
        SquaredDistance(Feet(), point) <= Square(reach))
        myTargetScript->currentEnemyTarget->ApplyDamage(meleeDamage);
}

void BaseScript::KillAI() {
    if (std::exchange(isDead, true)) return;
    if (animationScript) BurstIntoCubes(Feet(), animationScript->Skin());
    running.Stop();
    for (const std::shared_ptr<Behaviour>& behaviour : {combatBehaviour, idleBehaviour}) {
        if (behaviour) behaviour->KillBehaviour();
    }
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
    post = Feet();
    if (agent) agent->ResetPath();
}

bool BaseScript::IsMoving() const {
    constexpr float kNearEnough = 0.2f;
    return agent && agent->RemainingDistance() > kNearEnough;
}

} // namespace cubeburst::Vantrel
