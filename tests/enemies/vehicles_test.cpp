/*
 * Puts tanks, helicopters and drones before the player and checks how their state machines chase,
 * attack, lose the player and give up, and also how they pause, die, stay in bounds, share pooled
 * bullets and get wired up. Most tests begin with Face, which stages one vehicle and a hut; Hide
 * then moves the player into the hut to break the line of sight. From there a test steps the game
 * until a state or the player's hit points change. The player gets far more hit points than a
 * fight can use up, so damage shows as a drop and not as a death.
 */
#include "enemies/stats.h"
#include "enemies/vehicles/drone.h"
#include "enemies/vehicles/helicopter.h"
#include "enemies/vehicles/helicopter_attacks.h"
#include "enemies/vehicles/projectile_pools.h"
#include "enemies/vehicles/tank.h"
#include "engine/physics/rigidbody.h"
#include "levels/economy/cube_pickup.h"
#include "support/level_test.h"

namespace cubeburst {
namespace {

using TankState = TankStateController::AIStates;
using HelicopterState = HelicopterStatesController::States;
using DroneState = FlyingObjectStatesController::ControllerStates;

// A float holds whole numbers of this size exactly, so a loss of 28 can be compared without a
// tolerance.
constexpr float kPlenty = 100'000;

class Vehicles : public LevelTest {
protected:
    /// The vehicle, and a hut at (-20, -20) that hides whoever is put inside.
    void Face(std::string_view kind, float distance, std::string_view with = "{}") {
        // Just the vehicle's line goes through fmt and doubles its braces; the strings added after
        // it are plain. The hut's five boxes are a roof and four walls without a door.
        PlayArena(
            fmt::format("- {{template: vehicles/{}, position: [0, 0, {}], yaw: 180, with: {}}}\n",
                        kind, distance, with) +
            "- {name: Nav, components: [NavMeshSurface]}\n"
            "- {position: [-20, 0, -20], layer: World, components: [{BoxSetCollider: {boxes: ["
            "{min: [-3, 3, -3], max: [3, 4, 3]}, {min: [-3, 0, -3], max: [-2, 3, 3]}, {min: [2, 0, "
            "-3], max: [3, 3, 3]},"
            "{min: [-3, 0, -3], max: [3, 3, -2]}, {min: [-3, 0, 2], max: [3, 3, 3]}]}}]}");
        Player().hitPoints = kPlenty;
        // The vehicle is found by its Stats, and each call of Face replaces the reference, so
        // states fetched from an earlier vehicle must not be used after it.
        vehicle = &FindFirst<Stats>()->object();
    }

    void Hide() { StandAt({-20, 0, -20}); }
    // Measures from the hit points at the time of the call and stops at the first loss, so what is
    // missing afterwards is the work of one frame.
    bool HurtsWithin(double seconds) {
        const float before = Player().hitPoints;
        return StepUntil([&] { return Player().hitPoints < before; }, seconds);
    }

    Ref<Object> vehicle;
};

TEST_F(Vehicles, ATankAdvancesFiresAndSearchesForAPlayerItHasLost) {
    Face("tank", 40, "{barrelHeight: 1.9}");
    // A reference to the live field, not a copy: the conditions below see each change of state
    // through it.
    const TankState& state = vehicle->Get<TankStateController>()->myAIState;
    // Makes the gap 62 units, so that the tank has to advance first.
    StandAt({0, 0, -22});
    EXPECT_TRUE(StepUntil([&] { return state == TankState::_Attacking; }));
    Step(2); // for the shell that it fired at the start
    // Filled up again after the first shell, so that the loss below is that of a single hit, 28.
    Player().hitPoints = kPlenty;
    EXPECT_TRUE(HurtsWithin(20));
    EXPECT_EQ(state, TankState::_Firing);
    EXPECT_EQ(Player().hitPoints, kPlenty - 28);

    Hide();
    EXPECT_TRUE(StepUntil([&] { return state == TankState::_Searching; }, 20));
    const Vec3 from = vehicle->transform().Position();
    // The search may last ten seconds, with a little to spare for the last frames. The tank must
    // cover ground in that time and not wait where it lost the player.
    EXPECT_TRUE(StepUntil([&] { return state != TankState::_Searching; }, 10.1));
    EXPECT_GT(Distance(from, vehicle->transform().Position()), 15);
}

TEST_F(Vehicles, AHelicopterAlternatesItsAttacksThenSearchesAndGivesUp) {
    Face("helicopter", 45);
    const Ref<HelicopterStatesController> states = vehicle->Get<HelicopterStatesController>();
    EXPECT_TRUE(StepUntil([&] { return states->currentState == HelicopterState::CHASING; }));
    EXPECT_TRUE(HurtsWithin(15));
    EXPECT_EQ(states->currentState, HelicopterState::ATTACKING);

    // Bombs and bullets share one component, and isBomb tells them apart.
    const auto isBombFalling = [] {
        return std::ranges::any_of(FindAll<HelicopterBullet>(),
                                   [](const auto& one) { return one->isBomb; });
    };
    EXPECT_TRUE(StepUntil(isBombFalling, 11));
    Step(1.5);
    EXPECT_TRUE(HurtsWithin(8)) << "no bomb came near";

    // Hiding has to begin from a known moment: the helicopter sees the player, is attacking and
    // has no bomb in the air.
    EXPECT_TRUE(StepUntil(
        [&] {
            return vehicle->Get<HelicopterAttack>()->PlayerInSight() &&
                   states->currentState == HelicopterState::ATTACKING && !isBombFalling();
        },
        20));
    Hide();
    EXPECT_TRUE(StepUntil([&] { return states->currentState == HelicopterState::SEARCHING; }, 40));
    EXPECT_TRUE(StepUntil([&] { return states->currentState == HelicopterState::FLYING; }, 15.1));
    // Right below the helicopter, where it would notice the player if it were looking.
    StandAt(Flat(vehicle->transform().Position()));
    Step(5);
    EXPECT_EQ(states->currentState, HelicopterState::FLYING) << "it is blind for a while";
}

TEST_F(Vehicles, ADroneChasesAttacksAndSearches) {
    Face("drone", 32);
    const DroneState& state = vehicle->Get<FlyingObjectStatesController>()->controllerStates;
    EXPECT_TRUE(StepUntil([&] { return state == DroneState::CHASE; }));
    EXPECT_TRUE(HurtsWithin(10));
    EXPECT_EQ(state, DroneState::ATTACK);
    // The player stands at the origin, so the length of the flat position is the distance over the
    // ground.
    EXPECT_TRUE(StepUntil([&] { return Length(Flat(vehicle->transform().Position())) < 1; }, 16))
        << "the figure of eight crosses the player";

    Step(6);
    // Brings the drone near the hut, so that it loses the player there and its search starts close
    // to where the player steps out again.
    vehicle->transform().SetPosition({-10, 7, -10});
    Hide();
    EXPECT_TRUE(StepUntil([&] { return state == DroneState::SEARCH; }, 20));
    StandAt({-10, 0, -5});
    EXPECT_TRUE(StepUntil([&] { return state == DroneState::ATTACK; }, 30));
}

TEST_F(Vehicles, EachFreezesInAPauseAndDiesOnceHoweverManyHitsArrive) {
    // The first entry spells out its type, and the list takes its element type from that; the
    // others need just braces.
    for (const auto& [kind, cubes] :
         {std::pair("tank", 10u), {"helicopter", 30u}, {"drone", 10u}}) {
        SCOPED_TRACE(kind);
        Face(kind, 45);
        Step(0.5);
        Time::SetScale(0);
        // Lets one frame pass at scale zero before the pose is taken. From then on the matrix must
        // stay the same to the last bit, and the vehicle must not set the clock going again.
        StepFrames();
        const Mat4 frozen = vehicle->transform().Matrix();
        Step(1);
        EXPECT_TRUE(vehicle->transform().Matrix() == frozen);
        EXPECT_EQ(Time::Scale(), 0);

        Time::SetScale(1);
        // Three deadly hits land before the next frame. Paying for each would leave 30 cubes from
        // a tank instead of 10.
        for (int hit = 0; hit < 3; ++hit) vehicle->Get<Stats>()->Damage(2000);
        Step(0.4);
        EXPECT_FALSE(vehicle);
        EXPECT_EQ(FindAll<CubePickup>().size(), cubes);
    }
}

TEST_F(Vehicles, FliersStayInTheLevelAndAtASaneHeightForTenMinutes) {
    Play("ProvingGroundLevel");
    const std::array fliers{Find("NPC-Helicopter"), Find("Drone")};
    // Clears away the other vehicles, so that the run is about these two fliers.
    for (const Ref<Object>& other : Find("NPCVehicles")->Children()) {
        if (std::ranges::count(fliers, other) == 0) other->Destroy();
    }
    Step(5);
    const Bounds airspace{{0, 8, 0}, {120, 45, 120}};
    // A fixed seed, so that the player visits the same places on each run.
    RandomStream random(2);
    for (int second = 0; second < 600; ++second) {
        Player().hitPoints = kPlenty;
        // Moves the player every 20 seconds: to a fixed spot at 0, 60, 120 and so on, and to a
        // random one at 20, 40, 80 and so on.
        if (second % 20 == 0)
            StandAt(second % 60 == 0
                        ? Vec3(60, 6, 18)
                        : Vec3(random.Range(24.f, 96.f), 9.5f, random.Range(24.f, 96.f)));
        // Twenty frames of 0.05 make one second; the positions are checked after each second.
        for (int frame = 0; frame < 20; ++frame) game->engine.RunFrame(0.05, false);
        for (const Ref<Object>& flier : fliers) {
            ASSERT_TRUE(airspace.Contains(flier->transform().Position()))
                << flier->name << " at " << testing::PrintToString(flier->transform().Position());
        }
    }
}

TEST_F(Vehicles, AnExhaustedPoolDropsTheShot) {
    PlayArena("- {name: Magazine, components: [{BulletPooling: {helicopterBullet: {template: "
              "vehicles/parts/bullet}, bulletPoolNumber: 2}}]}");
    const Ref<BulletPooling> pool = Find<BulletPooling>("Magazine");
    // Asking does not use a bullet up. The pool gives out the same one until it is made active,
    // which is why the loop below can ask twice, once to place the bullet and once to fire it.
    const Ref<Object> first = pool->GetBullet();
    for (const float x : {10.f, 20.f}) {
        pool->GetBullet()->transform().SetPosition({x, 20, 0});
        pool->GetBullet()->SetActive(true);
    }
    // Both bullets are in flight, so the answer is empty and no third one is made.
    EXPECT_FALSE(pool->GetBullet());
    EXPECT_EQ(first->Get<Rigidbody>()->Velocity(), kForward * 35.f);
    // A spent bullet goes back after about three seconds, and the pool offers the first one again.
    Step(3.1);
    EXPECT_EQ(pool->GetBullet(), first);
}

TEST_F(Vehicles, TheDesignersSetUpFindsItsObjects) {
    // The plain child called First comes before the tank, so the set-up has to get past a child
    // without tank parts.
    PlayArena("- {template: vehicles/helicopter, position: [30, 0, 30]}\n"
              "- {name: Unit, components: [GetVelocity, GetTankReferences], children: [{name: "
              "First}, {template: vehicles/tank, position: [0, 0, 40]}]}");
    Find("Unit")->Send("SetTankReferences");
    EXPECT_EQ(Find<GetVelocity>("Unit")->player, Player().Get<Rigidbody>());
    EXPECT_TRUE(Find<TankAIController>("Tank")->CubeManager);

    Find("NPC-Helicopter")->Send("SetupHelicopter");
    EXPECT_EQ(Find<HelicopterMovement>("NPC-Helicopter")->waypointsList.size(), 4u);
    EXPECT_EQ(Find<HelicopterSecondaryAttack>("NPC-Helicopter")->bombInstantiators.size(), 2u);
    EXPECT_EQ(Find<HelicopterStatesController>("NPC-Helicopter")->chaseDistance, 60);
}

} // namespace
} // namespace cubeburst
