#pragma once

#include "engine/navigation/navigation.h"
#include "engine/prelude.h"

namespace cubeburst {

class DetectionGrid;
class EnemyCounter;
class FPSPlayer;
class LinearLevelManager;
class LinearLevelManagerLvl2;
class NavMeshAgent;
class PlayerWeapons;
class RunLog;
class TutorialManager;
class Weapon;

/// The play-test bot. Once switched on it takes the player's place: it walks the navigation mesh to
/// the nearest enemy, shoots, and answers the pop-ups.
class AIPlayer : public Component {
    DECLARE_COMPONENT(AIPlayer, Component);

public:
    enum class AIState {
        Idle,
        Chase,
        Attack,
        Retreat,
        Reload,
        Melee,
        Dead,
        FindItems,
        CicleWeapons,
        PickupHealthMode,
        PickupAmmoMode,
        PickupWeaponMode,
        PickupDroppedCubeMode
    };

    // The fourth number of an entry in `allPositions`
    static constexpr float kDied = 0, kEnemyKilled = 1;

    /// Cleared at the start; the tester panel sets it afterwards.
    bool isActive = false;
    AIState aiState = AIState::Idle;

    // Walking
    float ObstacleAvoidance = 0.9f; // the agent's radius
    float speed = 3.5f, angularSpeed = 120, acceleration = 8, stopDistance = 1;
    /// Hops off the mesh's edge when the path to the target is partial.
    bool edgePush = true;
    float jumpForceY = 1, jumpForceZ = 1;
    bool useGridDetection = false;

    // Fighting, in metres and seconds
    float listenRadius = 350, attackRadius = 25, stepBackDistance = 3, safeMinimumDistance = 400;
    float retreatMaxTime = 4, retreatMaxDistance = 5, UnderAttackTime = 2, timeNoLockMax = 5;
    float lookTargetOffset = 0.5f, getBestWeaponTimeCount = 15;
    float maxTime = 0.2f; // between searches
    int minimumHealth = 1, minimumAmmoPercentage = 0;
    /// An empty weapon is changed during a chase in one frame of so many.
    int rechargeWeapon = 2;
    /// Shoots from the end of the path at a target that cannot be reached.
    bool useSniperMode = false;
    bool TargetNoLocked = false;

    // Collecting
    float PickupProximity = 10, minimalSquareDistanceToDroppedCube = 5;
    bool ignoreDropedPickups = false;

    /// Shows the destination, in the colour of a complete, a partial or an invalid path.
    bool useDummyTarget = false;
    Ref<Object> dummyObject;
    std::array<Color, 3> dummyTargetColor;

    // The record of this level's run
    std::string level;
    bool forceEnd = true; // the run has not been ended yet
    float timeInSeconds = 0;
    int dieCounter = 0, ammoCounter = 0;
    std::vector<float> deathTimes; // each since the one before
    std::vector<Vec3> deathPlaces;
    std::vector<Ref<Object>> deathPlacesObjects;
    /// Where things happened, in order.
    std::vector<Vec4> allPositions;

    /// Takes the controls from the player. A revive gives them back, so it is called again and
    /// again.
    void InitParameters();

    /// What the stage of a guided level asks the player to do.
    struct GuideAsk {
        enum class Kind { Nothing, Turn, Walk, Switch, Take, Defeat, Break, Crouch, NightVision };
        Kind kind = Kind::Nothing;
        /// What to defeat, break or walk to.
        std::vector<Ref<Object>> things;
        /// The HUD slot of the weapon to switch to; any other one when there is none.
        std::optional<int> slot;
        /// Through the sight, to fight.
        bool aims = false;
    };

    /// Draws a weapon of the kind that has the most ammunition.
    void GetBestWeapon();
    void UnderAttack();

private:
    /// The nearest of one kind of thing. Only something nearer than it has ever been replaces it.
    struct Choice {
        std::vector<Ref<Object>> candidates;
        Ref<Object> closest;
        float squaredDistance = kInfinity;

        bool Exists() const { return closest && closest->IsActive(); }
        bool IsWithin(float squaredLimit) const {
            return Exists() && squaredDistance < squaredLimit;
        }
        void Offer(const Ref<Object>& candidate, float squared);
        void Forget() { closest = nullptr, squaredDistance = kInfinity; }
    };

    void OnStart() override;
    void OnFrame() override;
    void CustomBehaviorPerLevel();
    void GetStuckSystem();
    void timer();
    /// Takes the last screenshot and reports the run, once, then quits.
    void EndRun();
    Routine WaitToEndPlayerAI();
    void playerStatus();
    void CountDeath();

    void refreshTargets();
    void Search();
    void findObjects();
    void selectClosestTarget();
    template <class Kind>
    void AddReachable(Choice& choice);
    std::array<Choice*, 4> Pickups() { return {&health, &ammo, &weapon, &cube}; }
    /// Half the player's standing height, above its feet.
    float Middle() const;
    Vec3 Feet() const;
    /// Where the chosen enemy stands. One that flies, or that is built otherwise than the two
    /// kinds searched by type, stands on the mesh below the middle of its body.
    Vec3 TargetPosition() const { return StandingPlace(enemy.closest); }
    Vec3 StandingPlace(const Ref<Object>& candidate) const;
    /// The parts that the player's shots can hit.
    std::optional<Bounds> Body(const Object& body) const;
    Vec3 BodyMiddle(const Object& body) const;
    LayerMask Shots() const;
    /// Where the bot aims at an enemy when nothing is in the way.
    Vec3 AimPoint(const Ref<Object>& candidate) const;
    Vec3 AimPoint() const { return AimPoint(enemy.closest); }
    /// A point of the enemy that a shot from there reaches.
    std::optional<Vec3> ShotAt(const Ref<Object>& candidate, Vec3 eye) const;
    bool Sees(const Ref<Object>& candidate) const;
    bool IsOtherKind(const Ref<Object>& candidate) const;
    /// The nearest way through a door or gate that waits only for the player to walk in.
    void FindPassage();
    void SetAside(const Ref<Object>& thing);
    bool IsSetAside(const Ref<Object>& thing) const;
    /// Whether the object is the chosen enemy or a part of it.
    bool IsTargetPart(const Ref<Object>& hit) const;
    /// A reload for being stuck carries the run on.
    void JoinRun();

    GuideAsk AskedByGuide();
    /// Whether the guide wants it somewhere, rather than fighting.
    bool GuideSendsAway() const;
    /// Does what the guide asks when there is no enemy to fight.
    void FollowGuide();
    /// The tutorial hands out the weapon for each lesson, and names every enemy to fight.
    bool IsTaught() const { return static_cast<bool>(tutorial); }
    /// Once through the tutorial, or when it cannot get through it, it goes on into the game.
    void GetThroughTutorial();
    /// The pursuit and the pace ask for the same path in a frame, and it is looked for once. The
    /// answer holds until the next question.
    const NavPath& PathTo(Vec3 point);
    float PathLength(Vec3 point);

    void Navigate();
    void Pursue();
    /// A place on the mesh from which a shot reaches the chosen enemy, the nearest by path.
    std::optional<Vec3> FindFiringSpot();
    /// A ladder whose top leads on towards the chosen enemy.
    struct Climb {
        Vec3 foot, landing;
        bool isClimbing = false;
    };
    std::optional<Climb> FindLadder();
    /// For when a reload changed nothing: it leaves be what led it here, and goes for something
    /// else or, when nothing else is left, elsewhere.
    void GoAnotherWay();
    std::optional<Vec3> FindDetour();
    /// Where it goes when it has no enemy: through a waiting passage, or on its detour.
    void Wander();
    void ClimbLadder();
    void Hop();
    void Collect(Choice& choice, float squaredLimit);
    void GoTo(Vec3 point, PathStatus status = PathStatus::Complete);
    void LookAround();
    void SetPace();

    void stateMachine();
    void ChoosePickup();
    void Engage();
    void EngageInRange();
    void Act();
    void raycastTarget();
    void SetNoTarget();
    void Retreat();
    Routine RetreatTime();
    Routine ImUnderAttack();
    void FindItems();
    bool IsCollecting() const { return aiState >= AIState::PickupHealthMode; }

    void WeaponsStatus();
    void GetBestWeaponTime();
    bool checkAmmo() const;
    bool HoldsMelee() const;
    void SetTrigger(bool down);
    void LowerWeapon();

    Ref<FPSPlayer> fpsPlayer;
    Ref<PlayerWeapons> playerWeapon;
    Ref<NavMeshAgent> agent;
    Ref<RunLog> runLog;
    Ref<DetectionGrid> grid;
    Ref<EnemyCounter> counter;
    /// The enemies that the counter counts and that are neither ground enemies nor soldiers.
    std::vector<Ref<Object>> otherKinds;
    /// The trigger of a door or gate that is unlocked but still shut, and the place inside it that
    /// it walks to.
    struct Waypoint {
        Ref<Object> trigger;
        Vec3 place;
    };
    std::optional<Waypoint> passage;
    /// Whether a path leads all the way to one of the enemies that it goes for, as of the last
    /// search.
    bool reachesAnEnemy = false;
    /// Somewhere else to be, after all that it went for led it to where a reload did not help.
    std::optional<Vec3> detour;
    bool joinedRun = false;
    Ref<LinearLevelManager> firstGuide;
    Ref<LinearLevelManagerLvl2> secondGuide;
    Ref<TutorialManager> tutorial;
    bool lookedForGuide = false;
    GuideAsk guideAsk;
    float guideTimer = 0;
    /// Whether a shot would reach the chosen enemy, as of this frame.
    bool seesTarget = false;
    Vec3 seenAt;                          // where it sees it
    float outOfSight = 0, spotSearch = 0; // seconds
    std::optional<Vec3> firingSpot;
    std::optional<Climb> climb;
    /// Enemies, and passages, that it could not get at, each with the time until which it leaves
    /// them be.
    std::vector<std::pair<Ref<Object>, double>> passedOver;
    /// The one that it last attacked with.
    Ref<Weapon> activeWeapon;

    Choice health, ammo, weapon, cube, enemy;
    struct {
        int frame = -1;
        Vec3 from, to;
        NavPath path;
    } lastPath;
    /// The end of the path to an unreachable target, in sniper mode.
    std::optional<Vec3> virtualPositionSample;
    float distanceToTarget = kInfinity, deltaYpos = 0;
    bool isEnemyLocked = false, isFirstTimeWeapon = true, getHit = false, canRetreat = true;
    bool ammoNoticeShows = false, nextLevelOffered = false;
    float time = 0, timeNoLock = 0, timerBestWeapon = 0, pickupTimer = 0, deathTimeRun = 0,
          timerGS = 0;
    double lastDeath = -kInfinity; // in real time
    Vec3 oldPosGS;
    float farthestGS = 0; // from oldPosGS, since the last check
    RoutineHandle underAttack;
};

} // namespace cubeburst
