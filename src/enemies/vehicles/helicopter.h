#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/transform.h"

// A helicopter is these components and those of helicopter_attacks.h and helicopter_body.h, all on
// one object. An agent flies it, and its height is the agent's base offset.
//
// The SetUp operations are for a designer: they fill in the usual values, and find the waypoints
// under the object "HelicopterAuxObjects".
namespace cubeburst {

class HelicopterAnimations;
class HelicopterAttack;
class HelicopterChase;
class HelicopterDamage;
class HelicopterMovement;
class HelicopterSearch;
class HelicopterSecondaryAttack;
class NavMeshAgent;

inline constexpr std::string_view kHelicopterAuxObjects = "HelicopterAuxObjects";

/// The descendants whose names contain a text, in hierarchy order.
std::vector<Ref<Transform>> DescendantsNamed(const Ref<Object>& root, std::string_view namePart);

/// Sends the agent to one point of a loop, wrapping the counter round. Does nothing without points.
void HeadFor(NavMeshAgent& agent, const std::vector<Ref<Transform>>& loop, int& counter);

/// Chooses between patrol, chase, attack and search by the player's distance.
class HelicopterStatesController : public Component {
    DECLARE_COMPONENT(HelicopterStatesController, Component);

public:
    enum class States { FLYING, CHASING, ATTACKING, SEARCHING };

    States currentState = States::FLYING;
    float chaseDistance = 0;
    float attackDistance = 0;
    float secondsToStopLooking = 0; // after a search that found nothing
    float secondsToChangeAttackType = 0;

    void FromAttackToSearch() { currentState = States::SEARCHING; }
    void FromSearchToChase() { currentState = States::CHASING; }
    void FromSearchToFly();
    void FromChaseToFly() { currentState = States::FLYING; }
    void StopSecondaryAttack();
    float GetChasingDistance() const { return chaseDistance; }
    float GetAttackDistance() const { return attackDistance; }

    const Ref<HelicopterMovement>& HelicopterMovementI() const { return helicopterMovement; }
    const Ref<HelicopterChase>& HelicopterChaseI() const { return helicopterChase; }
    const Ref<HelicopterAttack>& HelicopterAttackI() const { return helicopterAttack; }
    const Ref<HelicopterSecondaryAttack>& HelicopterSecondaryAttackI() const {
        return helicopterSecondaryAttack;
    }
    const Ref<HelicopterSearch>& HelicopterSearchI() const { return helicopterSearch; }
    const Ref<HelicopterAnimations>& HelicopterAnimationsI() const { return helicopterAnimations; }
    const Ref<HelicopterDamage>& HelicopterDamageI() const { return helicopterDamage; }

    void InitializeObjects();
    void SetupHelicopter();

private:
    void OnStart() override;
    void OnFrame() override;
    void StatesController();
    void StatesMachine();
    void EnterAttack();
    Routine AttackingManager();
    Routine StopCheckingForPlayer();

    Ref<HelicopterMovement> helicopterMovement;
    Ref<HelicopterChase> helicopterChase;
    Ref<HelicopterAttack> helicopterAttack;
    Ref<HelicopterSecondaryAttack> helicopterSecondaryAttack;
    Ref<HelicopterSearch> helicopterSearch;
    Ref<HelicopterAnimations> helicopterAnimations;
    Ref<HelicopterDamage> helicopterDamage;
    Ref<Transform> playerTransform;

    // A state is entered only while its permit is set.
    bool toFly = false;
    bool toChase = true;
    bool toAttack = true;
    bool toSearch = true;
    bool secondaryAttackActivated = false;
    int attackType = 0; // 0 is the gun, 1 the bombs
};

/// The take-off, the patrol and the changes of height.
class HelicopterMovement : public Component {
    DECLARE_COMPONENT(HelicopterMovement, Component);

public:
    float takeOffDistanceLimit = 0; // the cruising height
    float distanceToGoDown = 0;     // the height from which the gun attacks
    float movementSpeed = 0;
    float rotationSpeed = 0; // degrees a second
    std::vector<Ref<Transform>> waypointsList;
    bool stopMoving = false; // a request

    void StartTakingOff() { Start("TakeOff", TakeOff()); }
    void SetNextWaypoint();
    void StopFlying();
    void ContinueFlying();
    void GoDownToAttack();
    void GoUpAgain();
    void SetupHelicopterMovement();

private:
    void OnStart() override;
    void OnFrame() override;
    Routine TakeOff();
    /// Ends the climb or descent that is under way.
    void ChangeHeight(std::string_view routineName, float height);
    Routine GlideTo(float height);

    Ref<NavMeshAgent> navMeshAgent;
    bool startMoving = false;  // it is on patrol
    bool descentWaits = false; // for the take-off to end
    int waypointsCounter = 0;
};

/// Flies after the player.
class HelicopterChase : public Component {
    DECLARE_COMPONENT(HelicopterChase, Component);

public:
    /// When the scene leaves it unset, the level's player.
    Ref<Transform> playerTransform;
    LayerMask layerMask;

    void StartChasing();
    void StopChasing();
    const Ref<Transform>& GetPlayerTransform();
    void SetUpHelicopterchase();

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<HelicopterStatesController> helicopterStates;
    Ref<Transform> turretPointTransform;
    Ref<NavMeshAgent> navMeshAgent;
    float chaseDistance = 0;
    bool startChasing = false;
};

/// Circles the place where it lost the player. The search points travel with it between searches.
class HelicopterSearch : public Component {
    DECLARE_COMPONENT(HelicopterSearch, Component);

public:
    std::vector<Ref<Transform>> searchingWaypointsList;
    Ref<Transform> searchingWaypointsParentTransform;
    LayerMask layerMask;
    float secondsToStopSearching = 0;

    void StartSearching();
    void StopSearching();
    void SetWaypointsAsChildren();
    void RemoveWaypoints();
    void StartedToFly() { SetWaypointsAsChildren(); }
    void SetUpHelicopterSearch();

private:
    void OnStart() override;
    void OnFrame() override;
    void SetNextWaypoint();
    Routine StopSearchingByTime();

    Ref<HelicopterStatesController> helicopterStates;
    Ref<NavMeshAgent> navMeshAgent;
    Ref<Transform> playerTransform;
    Ref<Transform> turretPointTransform;
    float chaseDistance = 0;
    int waypointsCounter = 0;
    bool startFlying = false;
};

} // namespace cubeburst
