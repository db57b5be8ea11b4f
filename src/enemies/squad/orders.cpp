/*
 * Runs squad attacks from a timer in CommandCenter. While idle, it looks for a target around the
 * defended position and offers its routes and positions to captains around the attacking one. The
 * first captain to accept deals them out to its squad, and each order reaches a soldier as a
 * Behaviour set on its BaseScript. While commanding, the same timer waits for the target to be
 * gone and then ends the orders through the captain.
 */
#include "enemies/squad/orders.h"

#include "enemies/squad/behaviours.h"
#include "enemies/squad/target_script.h"

namespace cubeburst {

using Vantrel::BaseScript;
using Vantrel::Behaviour;
using Vantrel::ControllerScript;

COMPONENT(FlankingRoute) {
    FIELDS(route);
}

COMPONENT(FormationFollower) {
    FIELDS(canFlank, canSuppress);
    OPERATIONS(EndOrders);
}

void FormationFollower::OnStart() {
    baseScript = Get<BaseScript>();
}

void FormationFollower::Suppress(const Ref<Transform>& position) {
    suppressBehave = Behaviour::Suppress(position);
    if (baseScript) baseScript->SetOrderBehaviour(suppressBehave);
}

void FormationFollower::Flank(const std::vector<Ref<Transform>>& route) {
    flankBehave = Behaviour::Flank(route);
    if (baseScript) baseScript->SetOrderBehaviour(flankBehave);
}

void FormationFollower::EndOrders() {
    if (flankBehave) flankBehave->KillBehaviour();
    if (suppressBehave) suppressBehave->KillBehaviour();
}

COMPONENT(CaptainScript) {
    FIELDS(squadMembers, currentCommandCenter, shouldCancelOrdersOnDeath, recruitRadius);
    OPERATIONS(EndOrders, OnAIDeath);
}

void CaptainScript::OnStart() {
    baseScript = Get<BaseScript>();
    // A squad that is already listed is kept, whether it came from the field or from a
    // SquadMemberSetter.
    if (!squadMembers.empty()) return;
    for (const Ref<FormationFollower>& soldier : FindAll<FormationFollower>()) {
        // Leaves out other captains, and this one too, since it carries a CaptainScript itself.
        // The test is strict, so a radius of 0 recruits nobody.
        if (!soldier->Get<CaptainScript>() &&
            Distance(soldier->transform().Position(), transform().Position()) < recruitRadius)
            squadMembers.push_back(soldier);
    }
}

bool CaptainScript::AskForCaptain(CommandCenter& center, const Routes& routes,
                                  const Positions& positions) {
    // A refusal changes nothing, so the center can go on to ask another captain.
    if (!baseScript || !baseScript->CanStartCommand()) return false;
    currentCommandCenter = &center;
    DistributeOrders(routes, positions);
    return true;
}

void CaptainScript::DistributeOrders(const Routes& routes, const Positions& positions) {
    std::size_t flankers = 0;
    std::size_t suppressors = 0;
    for (const Ref<FormationFollower>& member : squadMembers) {
        if (!member) continue;
        // Someone must flank before anyone suppresses, and then the two take turns. Four able
        // soldiers with two positions get flank, suppress, flank, suppress; with a single position
        // the last two both flank. Each position is used once, but a route may be picked again. A
        // soldier who can't suppress when that is due is tried as a flanker instead.
        if (flankers > suppressors && suppressors < positions.size() && member->canSuppress) {
            member->Suppress(positions[suppressors++]);
        } else if (const Ref<FlankingRoute> way = Random().Pick(routes); way && member->canFlank) {
            member->Flank(way->GetRoute());
            ++flankers;
        }
    }
}

void CaptainScript::EndOrders() {
    for (const Ref<FormationFollower>& member : squadMembers) {
        if (member) member->EndOrders();
    }
}

void CaptainScript::OnAIDeath() {
    // This leaves the command center's own state alone: it goes on commanding until its target is
    // gone.
    if (shouldCancelOrdersOnDeath) EndOrders();
}

COMPONENT(SquadMemberSetter) {
    FIELDS(captain, squadMembers);
}

void SquadMemberSetter::OnCreate() {
    if (captain) captain->squadMembers = squadMembers;
}

COMPONENT(CommandCenter) {
    FIELDS(attackingStartingPos, defendingStartingPos, flankingRoutes, suppressingPositions,
           targetTeams, commandTeams, checkInterval, targetAreaRadius, commandAreaRadius,
           timeTillNextCheck, currentlyCommanding, currentCaptain);
}

void CommandCenter::OnFrame() {
    timeTillNextCheck -= Time::Delta();
    if (timeTillNextCheck >= 0) return;
    // Set afresh rather than added to, so one long frame leads to one check and not to several in
    // a row.
    timeTillNextCheck = checkInterval;
    if (currentlyCommanding) {
        TryToEndCommand();
    } else {
        TryToStartCommand();
    }
}

bool CommandCenter::HasTarget() const {
    return ControllerScript::instance && defendingStartingPos &&
           ControllerScript::instance->TargetOnTeamsInRadius(targetTeams, targetAreaRadius,
                                                             defendingStartingPos->Position());
}

void CommandCenter::TryToStartCommand() {
    // HasTarget also proves that the controller exists, which the loop below relies on.
    if (!attackingStartingPos || !HasTarget()) return;
    for (const auto& soldier : ControllerScript::instance->GetCurrentAIsWithinRadius(
             commandTeams, commandAreaRadius, attackingStartingPos->Position())) {
        const Ref<CaptainScript> captain = soldier->Get<CaptainScript>();
        if (!captain || !captain->AskForCaptain(*this, flankingRoutes, suppressingPositions))
            continue;
        currentCaptain = captain;
        currentlyCommanding = true;
        return;
    }
}

void CommandCenter::TryToEndCommand() {
    // Also false when the controller or the defended position no longer exists, so the command
    // ends then as well.
    if (HasTarget()) return;
    currentlyCommanding = false;
    if (currentCaptain) currentCaptain->EndOrders();
}

} // namespace cubeburst
