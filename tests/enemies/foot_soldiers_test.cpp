/*
 * Plays short fights between the player and the walking enemies: guards, spider bots and squad
 * soldiers. A test describes its enemies and scenery as text, starts an arena from it, moves the
 * player and steps the game until something happens or time runs out. Some tests go through all
 * kinds for rules they share, such as freezing in a pause, paying once and leaving the manager's
 * count; the rest cover what one kind does. Tests steer chance and distance through the settings
 * they pass, so that the outcome does not hang on luck.
 */
#include "enemies/enemy_manager.h"
#include "enemies/older/ai.h"
#include "enemies/older/auto_way_point.h"
#include "enemies/older/character_damage.h"
#include "enemies/spiderbot_controller.h"
#include "enemies/squad/base_script.h"
#include "enemies/squad/health_script.h"
#include "enemies/squad/hit_box.h"
#include "enemies/squad/orders.h"
#include "enemies/squad/target_script.h"
#include "enemies/stats.h"
#include "levels/economy/cube_pickup.h"
#include "levels/furniture/doors.h"
#include "levels/results/point_system_manager.h"
#include "player/props/explosive_object.h"
#include "player/props/pickups.h"
#include "player/weapons/grenades.h"
#include "services/remote_config_manager.h"
#include "support/armed_test.h"

namespace cubeburst {
namespace {

using Vantrel::BaseScript;
using Vantrel::HealthScript;
using Vantrel::HitBox;
using Doing = BaseScript::AIBehaviour;

// Enough to outlast any fight here, yet small enough for a float to hold halves exactly: 100,000
// less 4.5 is 99,995.5, so losses can be compared for equality.
constexpr float kPlenty = 100'000;

// Each call of Face starts a fresh arena, which lets a test loop over kinds or settings without
// carrying anything over.
class FootSoldiers : public ArmedTest {
protected:
    /// The enemies under a manager, some scenery, and a hut at (-20, -20) to hide in.
    void Face(std::string_view enemies, std::string_view scenery = {}) {
        // The enemies go inside a list in braces and the scenery on lines of its own, so scenery
        // entries must start with a dash and end without needing a comma.
        PlayArena(
            fmt::format("- {{name: Foes, components: [NewEnemyManager], children: [{}]}}\n{}\n",
                        enemies, scenery) +
            "- {name: Nav, components: [NavMeshSurface]}\n"
            "- {position: [-20, 0, -20], layer: World, components: [{BoxSetCollider: {boxes: ["
            "{min: [-3, 0, -3], max: [-2, 3, 3]}, {min: [2, 0, -3], max: [3, 3, 3]},"
            "{min: [-3, 0, -3], max: [3, 3, -2]}, {min: [-3, 0, 2], max: [3, 3, 3]}]}}]}");
        // Set after the arena has started, since Lost measures from this amount.
        Player().hitPoints = kPlenty;
        // Just the first enemy is remembered, so the one a test is about comes first and others
        // are looked up by name.
        enemy = Find("Foes")->Child(0);
    }

    static std::string One(std::string_view kind, float distance,
                           std::string_view more = "yaw: 180") {
        // Ends with a comma, so that results can simply be joined. Whatever is passed as `more`
        // replaces the half turn, so a caller who still wants it must repeat it.
        return fmt::format("{{template: {}, position: [0, 0, {}], {}}},", kind, distance, more);
    }

    void Hide() { StandAt({-20, 0, -20}); }
    Vec3 Where() const { return enemy->transform().Position(); }
    static float Lost() { return kPlenty - Player().hitPoints; }
    bool HurtsWithin(double seconds) {
        // Compares with the loss so far, so it can be asked again later in the same fight.
        const float before = Lost();
        return StepUntil([&] { return Lost() > before; }, seconds);
    }
    // Stops at the first frame with that behaviour, so the checks that follow see the enemy in the
    // midst of it. The enemy must still exist.
    bool Does(Doing behaviour, double withinSeconds) {
        return StepUntil([&] { return enemy->Get<BaseScript>()->CurrentBehaviour() == behaviour; },
                         withinSeconds);
    }

    // Turns false once the object is gone, which tests use to see that a body was removed.
    Ref<Object> enemy;
};

using Guards = FootSoldiers;
using Spiders = FootSoldiers;
using Soldiers = FootSoldiers;

const char* const kKinds[] = {"patrols/gunner",     "patrols/bowman", "patrols/mine",
                              "enemies/spider_bot", "squad/soldier",  "squad/captain"};

TEST_F(FootSoldiers, EachFreezesInAPauseAndThenHurtsAPlayerWhoWalksUp) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        Face(One(kind, 22));
        // The player walks towards the enemy first, so that the pause catches it in action rather
        // than idle.
        Steer({0, 1});
        Step(2.5);
        Steer({});
        Time::SetScale(0);
        // Frames run under the new time scale before the pose is taken, so it is the paused one
        // that gets compared.
        StepFrames();
        const Mat4 frozen = enemy->transform().Matrix();
        const float lost = Lost();
        Step(2);
        EXPECT_TRUE(enemy->transform().Matrix() == frozen);
        EXPECT_EQ(Lost(), lost);
        Time::SetScale(1);
        // Shows that the pause was the reason for the stillness, and not an enemy that does
        // nothing.
        EXPECT_TRUE(HurtsWithin(12));
    }
}

TEST_F(FootSoldiers, EachFallsToThePlayersShotsPaysOnceAndLeavesTheCount) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        Face(One(kind, 60));
        Step(Weapon::kSettlingTime);
        EXPECT_EQ(NewEnemyManager::instance->enemiesNumber, 1);
        PickUp(WeaponID::MedievalCannonAuto);
        StandAt(Where() - kForward * 14.f);
        Hold("Fire");
        // Aims again on every try because the enemy moves. The cubes are looked for first, since a
        // dead enemy may no longer have an id to aim at.
        EXPECT_TRUE(StepUntil([&] {
            if (!FindAll<CubePickup>().empty()) return true;
            Drive(fmt::format("aim {}", enemy->Id()));
            return false;
        }));
        Release("Fire");
        // A second death on a body that is still there must not pay again: the count below stays
        // at 10.
        if (enemy) enemy->Broadcast("Die");
        Step(0.3);
        EXPECT_EQ(FindAll<CubePickup>().size(), 10);
        // Kinds that carry an explosive are expected to leave no ammunition, the others one
        // pickup.
        const bool bomb = enemy && enemy->Get<ExplosiveObject>();
        EXPECT_TRUE(StepUntil([] { return NewEnemyManager::instance->enemiesNumber == 0; }, 5));
        EXPECT_EQ(FindAll<AmmoPickUniversal>().size(), bomb ? 0 : 1);
    }
}

TEST_F(FootSoldiers, EachIsKilledByABarrelBesideIt) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        Face(One(kind, 60), "- {name: Barrel, template: props/barrel, position: [1.5, 0, 60], "
                            "with: {damage: 900}}");
        // The barrel stands 1.5 to the side, and the player never fires, so the blast alone has to
        // kill and pay.
        Find("Barrel")->Send("Explode");
        Step(0.5);
        EXPECT_EQ(FindAll<CubePickup>().size(), 10);
        EXPECT_TRUE(StepUntil([&] { return !enemy; }));
    }
}

TEST_F(FootSoldiers, NoneSurvivesADeathVolume) {
    std::string all;
    // The distance grows before each use, so the six stand at 57, 64, 71, 78, 85 and 92.
    for (float distance = 50; const char* kind : kKinds) all += One(kind, distance += 7);
    // Centred at 75 and 50 deep, the volume reaches from 50 to 100 and so covers all six.
    Face(all, "- {template: zones/death, position: [0, 0, 75], with: {size: [40, 6, 50]}}");
    EXPECT_TRUE(StepUntil([] { return NewEnemyManager::instance->enemiesNumber == 0; }));
}

TEST_F(Guards, WalkTheirOwnChainBackAndForthOrOnlyOnce) {
    const std::string chain =
        "- {name: A, position: [0, 0, 50], components: [{AutoWayPoint: {waypointNumber: 1}}]}\n"
        "- {position: [6, 0, 50], components: [{AutoWayPoint: {waypointNumber: 2}}]}\n"
        "- {position: [12, 0, 50], components: [{AutoWayPoint: {waypointNumber: 3}}]}";
    // Going back and forth, the guard turns round at 3 and again at 1; with patrolOnce it stays at
    // 3.
    for (const auto& [once, expected] :
         {std::pair(false, std::vector{2, 3, 2, 1, 2}), {true, {2, 3}}}) {
        Face(One("patrols/gunner", 50,
                 fmt::format("set: {{AI: {{firstWayPoint: A, patrolOnce: {}}}}}", once)) +
                 One("patrols/bowman", 70),
             chain);
        std::vector<int> visited;
        // Looks once a second for 15 seconds and notes a number only when it differs from the
        // last, so waiting at a point adds nothing.
        for (int second = 0; second < 15; ++second, Step(1)) {
            const int number = enemy->Get<AI>()->curWayPoint->waypointNumber;
            if (visited.empty() || visited.back() != number) visited.push_back(number);
        }
        EXPECT_EQ(visited, expected);
        EXPECT_EQ(Find<AI>("Watchman")->curWayPoint->connected.size(), 2);
    }
}

TEST_F(Guards, MissACrouchingPlayerHearAShotAndNeverSeeInfinitelyFar) {
    Face(One("patrols/gunner", 40, "with: {patrol: 0, health: 1000}"));
    const Ref<AI> brain = enemy->Get<AI>();
    Step(Weapon::kSettlingTime);
    PickUp(WeaponID::MedievalCannonAuto);
    Tap("Crouch");
    // The player looks away from the guard at 40, so the shots that follow are heard without
    // hitting it.
    StandAt({0, 0, 25}, -kForward);
    Step(2);
    EXPECT_FALSE(brain->sawPlayer);

    Hold("Fire");
    EXPECT_TRUE(StepUntil([&] { return brain->heardPlayer; }, 6));
    // Hearing the shot is expected to raise the range to 144.
    EXPECT_EQ(brain->attackRange, 24 * 6);
    EXPECT_TRUE(StepUntil([&] { return brain->sawPlayer; }, 1));
    // With 1000 health the guard outlives these hits. A range growing sixfold with each would pass
    // the largest float before the fiftieth.
    for (int hit = 0; hit < 100; ++hit) enemy->Get<CharacterDamage>()->ApplyDamage(1);
    EXPECT_TRUE(std::isfinite(brain->attackRange));
}

TEST_F(Guards, GiveUpASearchThatTakesTooLongAndGoBackToTheirBeat) {
    Face(One("patrols/gunner", 22, "yaw: 180, with: {patrol: 0, run: 2}"));
    // Waits until the guard has left its post at 22, so that there is a search to give up.
    ASSERT_TRUE(StepUntil([&] { return Where().z < 20; }));
    Hide();
    // It first goes on past 16 towards where the player was, and only then has to return beyond
    // 21.
    EXPECT_TRUE(StepUntil([&] { return Where().z < 16; }, 3));
    EXPECT_TRUE(StepUntil([&] { return Where().z > 21; }));
}

TEST_F(Guards, NeverTakeTheirManagerAlongOrLeaveAnythingCounted) {
    Face(One("patrols/gunner", 50, "set: {CharacterDamage: {notParent: true}}") +
         "{name: Wrapper, children: [" +
         One("patrols/gunner", 60,
             "set: {AI: {randomSpawnChance: 0}, CharacterDamage: {notParent: true}}") +
         "]}");
    // Of the two guards, the one with a spawn chance of 0 must not be counted.
    EXPECT_EQ(NewEnemyManager::instance->enemiesNumber, 1);
    enemy->Send("ApplyDamage", 500);
    Step(1.1);
    // Stops the test here if the manager went with the guard, because the next line reads from it.
    ASSERT_TRUE(NewEnemyManager::instance);
    EXPECT_EQ(NewEnemyManager::instance->enemiesNumber, 0);
}

TEST_F(Spiders, WakeChaseAndJumpButExplodeOnlyWhileTheLevelGoesOn) {
    using State = SpiderbotController::SpiderState;
    for (const bool over : {false, true}) {
        // The second round marks the level as ended; the spider must still chase and attack but
        // not go off.
        Face(One("enemies/spider_bot", 20),
             over ? "- {components: [{PointSystemManager: {levelEndTriggered: true}}]}" : "");
        const Ref<SpiderbotController> spider = enemy->Get<SpiderbotController>();
        Step(1);
        // At 20 the spider stays idle; the player then comes to 10, which wakes it.
        EXPECT_EQ(spider->spiderState, State::Idle);
        StandAt({0, 0, 10});
        EXPECT_EQ(spider->spiderState, State::Chase);
        ASSERT_TRUE(StepUntil([&] { return spider->spiderState == State::Attack; }, 3));
        // The blast is due between 0.4 and 0.6 seconds after the attack starts, so both sides of
        // that are checked.
        Step(0.4);
        EXPECT_FALSE(enemy->Get<ExplosiveObject>()->detonated);
        Step(0.2);
        EXPECT_EQ(enemy->Get<ExplosiveObject>()->detonated, !over);
    }
}

TEST_F(Spiders, LoseEachHitOnceWhicheverWayItArrives) {
    Face(One("enemies/spider_bot", 40));
    const Ref<Stats> stats = enemy->Get<Stats>();
    // The explosive must use the very same Stats. With two, the losses below would not add up.
    ASSERT_EQ(&*enemy->Get<ExplosiveObject>()->stats, &*stats);
    const auto health = [&] {
        return Drive(fmt::format("get {} Stats health", enemy->Id()))["value"].AsFloat();
    };
    const float full = health();
    Drive(fmt::format("send {} Damage 10", enemy->Id()));
    // The message reaches the whole object, so a loss of 20 would mean that two components had
    // each taken it.
    EXPECT_EQ(health(), full - 10) << "a message";
    enemy->Get<ExplosiveObject>()->Damage(5);
    EXPECT_EQ(stats->Health(), full - 15) << "a blast, by way of the explosive";
    stats->Damage(1);
    EXPECT_EQ(stats->Health(), full - 16) << "a shot";
}

TEST_F(Soldiers, TakeHitsByPartAndShieldsAndABlastOnlyOnce) {
    Face(One("squad/soldier", 80));
    const Ref<HealthScript> health = enemy->Get<HealthScript>();
    // One hit to the head empties the shields and reaches the health behind them.
    Find<HitBox>("Head")->ApplyDamage(20);
    EXPECT_EQ(health->shields, 0);
    EXPECT_EQ(health->health, 120);
    // A blast touches all the parts at once but must cost 30 once: 120 becomes 90.
    for (const Ref<HitBox>& part : enemy->GetAllInChildren<HitBox>()) part->SingleHitBoxDamage(30);
    EXPECT_EQ(health->health, 90);

    // Left alone for 7 seconds, the shields come back to about 20, while firing from cover has to
    // wait a little longer.
    Step(7);
    EXPECT_NEAR(health->shields, 20, 0.5);
    EXPECT_FALSE(enemy->Get<BaseScript>()->shouldFireFromCover);
    Step(1.2);
    EXPECT_TRUE(enemy->Get<BaseScript>()->shouldFireFromCover);
    // With this off the hit passes the shields by: 90 becomes 80 although about 20 of shields are
    // up.
    health->shieldsBlockDamage = false;
    health->Damage(10);
    EXPECT_EQ(health->health, 80);

    // Each part gets a deadly hit, but the soldier still pays for one death.
    for (const Ref<HitBox>& part : enemy->GetAllInChildren<HitBox>()) part->ApplyDamage(500);
    Step(0.3);
    EXPECT_EQ(FindAll<CubePickup>().size(), 10);
    Step(2);
    EXPECT_FALSE(FindFirst<HitBox>());
}

TEST_F(Soldiers, DuckBehindAWallFireOverItAndSearchForAPlayerTheyHaveLost) {
    // The wall is 1 high and spans 15.5 to 16.5, so the cover at 17 lies right behind it: low
    // enough to fire over, high enough to crouch behind.
    Face(
        One("squad/soldier", 22) + One("squad/cover", 17),
        "- {position: [0, 0.5, 16], layer: World, components: [{BoxCollider: {size: [5, 1, 1]}}]}");
    const Ref<BaseScript> brain = enemy->Get<BaseScript>();
    ASSERT_TRUE(StepUntil([&] { return brain->stance == BaseScript::Stance::Crouched; }));
    EXPECT_THAT(Where(), IsNear(Vec3(0, 0, 17), 0.7));
    EXPECT_TRUE(HurtsWithin(15));

    Hide();
    EXPECT_TRUE(Does(Doing::Search, 8));
    // The search has to lead to the origin, where the player was before hiding, and not to the
    // hut.
    EXPECT_TRUE(StepUntil([&] { return Length(Where()) < 2; }));
    EXPECT_TRUE(Does(Doing::Wander, 40));
}

TEST_F(Soldiers, DodgeOrReelWhenShotAndHuntThePlayerFromAnyDistance) {
    // Odds of 1 take chance out of both reactions, so the size of the hit decides: 1 makes the
    // soldier dodge, 40 makes it reel.
    Face(One("squad/soldier", 70,
             "set: {BaseScript: {dodgeOdds: 1}, HealthScript: {staggerOdds: 1}}"));
    Step(1);
    const float x = Where().x;
    enemy->Send("Damage", 1);
    EXPECT_TRUE(Does(Doing::Dodging, 0.1));
    EXPECT_TRUE(Does(Doing::Skirmish, 1));
    // Dodging means going sideways, so only x is compared.
    EXPECT_GT(std::abs(Where().x - x), 1.5);
    enemy->Send("Damage", 40);
    EXPECT_TRUE(Does(Doing::Stagger, 0.1));
    EXPECT_FALSE(enemy->Get<BaseScript>()->CanStartCommand());
    EXPECT_TRUE(StepUntil([&] { return Where().z < 20; }, 20));

    Hide();
    EXPECT_TRUE(Does(Doing::MoveToTransform, 8));
}

TEST_F(Soldiers, DealRaisedDamageOnceByBulletAndByBlow) {
    // A run speed of 0 keeps the soldier at its place. The first case takes away the blow and the
    // second the gun's range, so each loss has one source.
    for (const auto& [keys, damage] :
         {std::pair("set: {BaseScript: {runSpeed: 0, meleeDamage: 0}}", 4.5f),
          {"set: {BaseScript: {runSpeed: 0}, GunScript: {range: 0}}", 21.f}}) {
        Face(One("squad/soldier", 40, keys));
        RemoteConfigManager::instance->enemyDamageFactor = 50;
        // The larger damage marks the case with the blow, which needs the player at 1.5 instead of
        // 3.5.
        StandAt(Where() - kForward * (damage > 10 ? 1.5f : 3.5f));
        EXPECT_TRUE(HurtsWithin(5));
        // Stepping stopped at the first loss, so damage dealt twice in that frame would show as 9
        // or 42.
        EXPECT_EQ(Lost(), damage);
    }
}

TEST_F(Soldiers, RunFromAGrenadeAndLobOneAtAPlayerWhoHidesBehindAWall) {
    Face(One("squad/soldier", 14, "name: Wary, yaw: 180, with: {habit: GoToMoveTarget}") +
             "{template: squad/soldier, name: Thrower, position: [20, 0, 16], yaw: 180, with: "
             "{grenades: 1}, set: {BaseScript: {runSpeed: 0}}},",
         "- {position: [22, 1.5, 8], layer: World, components: [{BoxCollider: {size: [4, 3, "
         "0.5]}}]}");
    const Ref<BaseScript> wary = Find<BaseScript>("Wary"), thrower = Find<BaseScript>("Thrower");
    ASSERT_TRUE(
        StepUntil([&] { return static_cast<bool>(wary->myTargetScript->currentEnemyTarget); }));

    // Close enough to throw at its feet; the look below is tilted down for that.
    StandAt(Where() - kForward * 7.f);
    Look(Where() - Feet() - kUp);
    TapKey("G");
    const Ref<HealthScript> health = enemy->Get<HealthScript>();
    // Health and shields are added up, so that a loss in either one shows.
    const float before = health->health + health->shields;
    EXPECT_TRUE(Does(Doing::RunFromGrenade, 2));
    Step(4);
    EXPECT_EQ(health->health + health->shields, before) << "it got clear";
    // Removes the first soldier, so that later losses can come from the thrower alone.
    for (const Ref<HitBox>& part : enemy->GetAllInChildren<HitBox>()) part->ApplyDamage(500);

    // The wall spans x from 20 to 24 at z = 8. From 18 the line to the thrower at (20, 16) passes
    // beside it, so the player is in sight.
    StandAt({18, 0, 2});
    ASSERT_TRUE(StepUntil([&] { return thrower->myTargetScript->canSeeTarget; }, 3));
    EXPECT_EQ(thrower->grenades, 1) << "not at a player in sight";
    // Past x = 20 the wall comes between the two, which is what should make the soldier throw.
    Steer({1, 0});
    Step(1.1);
    Steer({});
    EXPECT_TRUE(StepUntil([&] { return thrower->CurrentBehaviour() == Doing::ThrowGrenade; }, 4));
    const float lost = Lost();
    EXPECT_TRUE(StepUntil(
        [&] {
            // Checked on each try until the player is hurt, because the thrower must hold its
            // ground the whole time.
            EXPECT_NE(thrower->CurrentBehaviour(), Doing::RunFromGrenade) << "from its own grenade";
            return Lost() > lost;
        },
        5));
    EXPECT_EQ(thrower->grenades, 0);
    // An exact 30 rules out a second hit as well as a bullet.
    EXPECT_EQ(Lost() - lost, 30) << "the grenade, and no bullet through the wall";
}

TEST_F(Soldiers, VaultALowWallRatherThanGoALongWayRound) {
    // The wall is 40 wide but only 1 high, so going round it takes far longer than the time
    // allowed below.
    const std::string wall = "- {position: [0, 0.5, 4], layer: World, components: [{BoxCollider: "
                             "{size: [40, 1, 0.5]}}]}";
    for (const bool vaults : {true, false}) {
        Face(One("squad/soldier", 6,
                 fmt::format(
                     "yaw: 180, with: {{habit: Patrolling, patrol: 8, sight: 1, vaults: {}}}",
                     vaults)),
             wall);
        EXPECT_EQ(Does(Doing::Parkour, 6), vaults);
        // Does has just stopped at the start of the vault, so this looks at the soldier in the
        // middle of it. Without vaulting it stays free for orders.
        EXPECT_NE(enemy->Get<BaseScript>()->CanStartCommand(), vaults) << "no orders mid-air";
        EXPECT_EQ(StepUntil([&] { return Where().z < 3; }, 3), vaults);
        // Either way it has to end on the ground, not on top of the wall or above it.
        EXPECT_NEAR(Where().y, 0, 0.1);
    }
}

TEST_F(Soldiers, OpenAnUnlockedDoorInTheirWay) {
    // The boxes leave a gap from 2.07 on one side to 2.07 on the other, which the door fills, so
    // there is no short way but through it.
    const std::string walls =
        "- {position: [40, 0, 3], template: props/door}\n"
        "- {position: [40, 1.5, 3], layer: World, components: [{BoxSetCollider: {boxes: [{min: "
        "[-20, "
        "-1.5, -0.5], max: [-2.07, 1.5, 0.5]}, {min: [2.07, -1.5, -0.5], max: [20, 1.5, 0.5]}]}}]}";
    for (const bool doors : {true, false}) {
        Face(
            fmt::format("{{template: squad/soldier, position: [40, 0, 8], yaw: 180, with: {{habit: "
                        "Patrolling, patrol: 12, sight: 1, doors: {}}}}},",
                        doors),
            walls);
        EXPECT_EQ(Does(Doing::UseDynamicObject, 8), doors);
        // Handling the door blocks orders, as a vault does.
        EXPECT_NE(enemy->Get<BaseScript>()->CanStartCommand(), doors);
        EXPECT_EQ(StepUntil([&] { return Where().z < 1; }, 8), doors);
        // The door must stay shut when the soldier may not use it, so it cannot have been opened
        // by touch.
        EXPECT_EQ(FindFirst<doorOpen>()->IsOpen(), doors);
    }
}

TEST_F(Soldiers, FlankAndSuppressOnOrdersUntilTheCaptainFalls) {
    // The captain is listed first and so becomes `enemy`; the centre stands among the enemies but
    // is not one of the four counted.
    Face(One("squad/captain", 45) + One("squad/soldier", 42, "name: First") +
         One("squad/soldier", 43.5, "name: Second") + One("squad/soldier", 47, "name: Third") +
         One("squad/command_center", 40));
    EXPECT_EQ(NewEnemyManager::instance->enemiesNumber, 4);
    Step(2);
    // With the player still far off there is nothing to command.
    EXPECT_FALSE(FindFirst<CommandCenter>()->currentlyCommanding);

    StandAt({0, 0, 20});
    const Ref<BaseScript> suppressor = Find<BaseScript>("Second");
    // Second holds the player down while First and Third go round, each ending more than 9 to the
    // side.
    EXPECT_TRUE(
        StepUntil([&] { return suppressor->stance == BaseScript::Stance::Suppressing; }, 6));
    for (const char* name : {"First", "Third"})
        EXPECT_TRUE(StepUntil([&] { return std::abs(Find<BaseScript>(name)->Feet().x) > 9; }))
            << name;

    // Kills the captain; within three frames the soldier must drop the behaviour it was ordered
    // into.
    enemy->Send("Die");
    StepFrames(3);
    EXPECT_NE(suppressor->CurrentBehaviour(), Doing::Custom);
    Hide();
    Step(1.1);
    EXPECT_FALSE(FindFirst<CommandCenter>()->currentlyCommanding);
}

TEST_F(Soldiers, ACaptainGivenASquadLeadsOnlyThoseInsteadOfAllWhoStandNear) {
    Face(One("squad/captain", 45, "name: Captain") + One("squad/soldier", 42, "name: First") +
             One("squad/soldier", 43.5, "name: Second"),
         "- {name: Orders, components: [{SquadMemberSetter: {captain: Captain, squadMembers: "
         "[Second]}}]}");
    // First stands just 3 from the captain and would do as a member, but the given list names
    // Second alone.
    EXPECT_THAT(Find<CaptainScript>("Captain")->squadMembers,
                testing::ElementsAre(Find<FormationFollower>("Second")));
}

} // namespace
} // namespace cubeburst
