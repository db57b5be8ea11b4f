#pragma once

#include "engine/prelude.h"

namespace cubeburst {

namespace Vantrel {
class BaseScript;
class Behaviour;
} // namespace Vantrel

class CommandCenter;

/// A way round to the side of a defended place.
class FlankingRoute : public Component {
    DECLARE_COMPONENT(FlankingRoute, Component);

public:
    const std::vector<Ref<Transform>>& GetRoute() const { return route; }

private:
    std::vector<Ref<Transform>> route;
};

/// Lets a soldier take a captain's orders.
class FormationFollower : public Component {
    DECLARE_COMPONENT(FormationFollower, Component);

public:
    bool canFlank = true, canSuppress = true;

    void Suppress(const Ref<Transform>& position);
    void Flank(const std::vector<Ref<Transform>>& route);
    void EndOrders();

private:
    void OnStart() override;

    Ref<Vantrel::BaseScript> baseScript;
    std::shared_ptr<Vantrel::Behaviour> flankBehave, suppressBehave;
};

/// Sends half of its squad round the enemy while the other half pins it down.
class CaptainScript : public Component {
    DECLARE_COMPONENT(CaptainScript, Component);

public:
    using Routes = std::vector<Ref<FlankingRoute>>;
    using Positions = std::vector<Ref<Transform>>;

    std::vector<Ref<FormationFollower>> squadMembers;

    /// False when the captain is in no state to give orders.
    bool AskForCaptain(CommandCenter& center, const Routes& routes, const Positions& positions);
    void DistributeOrders(const Routes& routes, const Positions& positions);
    void EndOrders();
    void OnAIDeath();

private:
    void OnStart() override;

    Ref<Vantrel::BaseScript> baseScript;
    Ref<CommandCenter> currentCommandCenter;
    bool shouldCancelOrdersOnDeath = false;
    /// Without a listed squad it leads the soldiers that start this near.
    float recruitRadius = 0;
};

/// Gives a captain another squad.
class SquadMemberSetter : public Component {
    DECLARE_COMPONENT(SquadMemberSetter, Component);

private:
    void OnCreate() override;

    Ref<CaptainScript> captain;
    std::vector<Ref<FormationFollower>> squadMembers;
};

/// A plan of attack on one area, which it hands to a captain for as long as a target is there.
class CommandCenter : public Component {
    DECLARE_COMPONENT(CommandCenter, Component);

public:
    bool currentlyCommanding = false;

    void TryToStartCommand();
    void TryToEndCommand();

private:
    void OnFrame() override;

    bool HasTarget() const;

    /// The captain is sought around the first, and the target around the second.
    Ref<Transform> attackingStartingPos, defendingStartingPos;
    float commandAreaRadius = 50, targetAreaRadius = 20;
    std::vector<int> commandTeams, targetTeams;
    CaptainScript::Routes flankingRoutes;
    CaptainScript::Positions suppressingPositions;
    float checkInterval = 1, timeTillNextCheck = 1;
    Ref<CaptainScript> currentCaptain;
};

} // namespace cubeburst
