#pragma once

#include <vector>

#include "engine/scene/transform.h"

namespace cubeburst {

class FlyingObjectAnimations;
class FlyingObjectStatesController;

/// Flies a drone along its own axes, with no navigation mesh. Each frame it runs every step whose
/// flag is set; the state controller chooses the behaviour through the presets.
class FlyingMovementController : public Component {
    DECLARE_COMPONENT(FlyingMovementController, Component);

public:
    enum class AvoidingState { startChecking, foundObstacle, passingObstacle, aboveObject };

    // Metres, and metres a second
    float takeOffSpeed = 0;
    float takeOffDistanceLimit = 0;
    float landingSpeed = 0;
    float movementSpeed = 0;
    float rotationSpeed = 0; // the share of a turn made in a second

    std::vector<Ref<Transform>> waypointsList;
    std::vector<Ref<Transform>> searchingWaypointsList; // children of the drone between searches
    Ref<Transform> searchingWaypointsParent;
    float distanceToWaypoint = 10;

    Ref<Transform> pointToStartDetection;
    float rangeToDetect = 0;
    LayerMask obstaclesLayerMask;

    /// When the scene leaves it unset, the level's player.
    Ref<Transform> playerTransform;

    // The figure of eight over the player
    float size = 10;
    float eightMovementSpeed = 1; // radians a second
    Ref<Transform> followObject;  // the point ahead that it faces
    float offsetFollow = 1;
    // It fires while sin t * cos t rises between these.
    float minorXValueForShoot = 0;
    float maximumXValueForShoot = 0;
    bool canShoot = true;

    void StartFlightState();
    void StartChaseState();
    void StartAttackState(int type);
    void StartSearchState();
    void StopEverything();
    void SetParentToSearchingWaypoints();
    void SetSearchingWaypointsToOriginalParent();
    const Ref<Transform>& GetPlayer();
    void SetCanShoot(bool value) { canShoot = value; }

private:
    void OnStart() override;
    void OnFrame() override;

    Routine TakeOff();
    Routine FlyUp();
    Routine SinkTo(float height);
    void Advance();
    void RotateToPoint(Vec3 point, bool chaseMode, bool searchMode);
    /// True when the point was reached, and the counter has moved on, or when it was missed.
    bool MustTurn(const std::vector<Ref<Transform>>& points, int& counter);
    void MoveTowardsWaypoint();
    void AvoidObstacles();
    bool IsBlocked(Vec3 direction, float distance) const;
    void ChasePlayer();
    void SearchPlayer();
    void StartAttacking();
    void EightMovement();
    void GetFirstPositionToEight() { firstPositionToEight = PointOfEight(t); }
    Vec3 PointOfEight(float parameter) const;

    Ref<FlyingObjectAnimations> flyingObjectAnimations;
    Ref<FlyingObjectStatesController> flyingObjectStatesController;
    std::vector<Vec3> searchingWaypointsPositionsArray;
    Vec3 originalPosition;
    Vec3 flyingPosition; // where the take-off ended
    int waypointCounter = 0;
    int searchingWaypointCounter = 0;
    AvoidingState avoidingState = AvoidingState::startChecking;

    // Requests, each cleared when it is met
    bool startTakingOff = true;
    bool startLanding = false;
    bool setParent = false;

    // The steps that run
    bool startMoving = false;
    bool startRotatingToPoint = false;
    bool startCheckingObstacles = false;
    bool startChasingPlayer = false;
    bool startSearching = false;
    bool startRotatingToSearchPoint = false;
    bool startEightMovement = false;
    bool startAttacking = false;

    int attackType = 0; // 0 faces the player, 1 flies the figure of eight
    float t = 0;
    float heigth = 20;
    float xValue = 0;
    Vec3 firstPositionToEight;
    bool firstMovementToEight = true;
    bool getFirstPositionTiEight = true;
};

} // namespace cubeburst
