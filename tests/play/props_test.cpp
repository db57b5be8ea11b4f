/*
 * Places explosives, traps, doors, lifts and gear in small arenas and measures what they do to
 * dummies, to the player and to each other. Scenes are built from text, and damage is read as the
 * health a dummy has lost. Many checks depend on the moment they are made, such as between a
 * trigger and its blast, so tests step until a state appears instead of for a fixed time. Gear
 * repeats its tests for keys and touch and picks the matching button or key inside each test.
 */
#include "enemies/squad/health_script.h"
#include "enemies/stats.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "frame/ui/ui_manager.h"
#include "levels/furniture/doors.h"
#include "levels/furniture/night_vision.h"
#include "player/mounts/mount.h"
#include "player/mounts/rockets.h"
#include "player/props/breakable_object.h"
#include "player/props/damage_senders.h"
#include "player/props/explosive_object.h"
#include "player/props/mine_explosion.h"
#include "player/weapons/grenades.h"
#include "support/armed_test.h"

namespace cubeburst {
namespace {

using Props = ArmedTest;
using Gear = ArmedTest;

// Far more than any blast here takes, so dummies survive and the exact loss can be read.
constexpr float kHealth = 5000;

// Doubled braces come out of fmt as single ones. The box is centred one unit up, so the given
// position is at the dummy's feet. The text ends with a line break, so entries can be joined
// directly.
std::string Dummy(std::string_view name, float x, float z, std::string_view tag = "Enemy") {
    return fmt::format(
        "- {{name: {}, position: [{}, 0, {}], layer: NPCs, tag: {}, components: [{{BoxCollider: "
        "{{size: [1, 2, 1], center: [0, 1, 0]}}}}, {{Stats: {{maxHealth: {}}}}}]}}\n",
        name, x, z, tag, kHealth);
}

// The dummy must still exist, since the result of the search is used without a check.
float Lost(std::string_view dummy) {
    return kHealth - FindObject(dummy)->Get<Stats>()->Health();
}

TEST_F(Props, AShotBarrelSetsOffTheChainWhoseBlastFadesWithDistanceAndStopsAtWalls) {
    Enter("- {name: First, template: props/barrel, position: [0, 0, 10]}\n"
          "- {name: Second, template: props/barrel, position: [0, 0, 14]}\n"
          "- {name: Third, template: props/barrel, position: [0, 0, 18]}\n"
          "- {template: props/crate, position: [2, 0, 18]}\n"
          "- {template: props/falling, position: [0, 3, 10]}\n"
          "- {position: [-1.5, 1, 9], layer: World, components: [{BoxCollider: {size: [0.5, 4, "
          "3]}}]}\n" +
          Dummy("Open", 3, 10) + Dummy("Covered", -3, 9));
    Find<Rigidbody>("Second")->isKinematic = true; // thrown about, it could reach the dummies
    // Third is 4 units from Second and within reach. Open, at (3, 10) seen from (0, 14), is 5 away
    // and just outside, so its loss comes from First alone.
    Find<ExplosiveObject>("Second")->radius = 4.9f;
    Look(Vec3(0, -1.3f, 10));
    PickUp(WeaponID::SimpleCrossbow);
    const Ref<ExplosiveObject> third = Find<ExplosiveObject>("Third");
    Tap("Fire");
    ASSERT_TRUE(StepUntil([] { return Find<ExplosiveObject>("Second")->detonated; }));
    // The chain needs time for each link: Second has gone off, Third has not yet.
    EXPECT_FALSE(third->detonated);
    EXPECT_NEAR(Lost("Open"), 100, 5);
    // Covered is about as far from First as Open is, but the wall at x -1.5 stands between them.
    EXPECT_EQ(Lost("Covered"), 0);
    EXPECT_TRUE(Find<Rigidbody>("Falling Prop")->useGravity);

    EXPECT_TRUE(StepUntil([] { return FindAll<ExplosiveObject>().empty(); }));
    EXPECT_TRUE(Find<BreakableObject>("Crate")->broken);
    // A broken crate must also switch off the part that shots can hit.
    EXPECT_FALSE(Find("Crate/Shot Target")->IsActive());
    EXPECT_EQ(Player().hitPoints, 100);
}

TEST_F(Props, ATimeBombBlastsOnceAndNoWallShieldsThePlayer) {
    Enter("- {template: props/time_bomb, position: [0, 1.1, 3], with: {seconds: 3, damage: 60}}\n"
          "- {position: [0, 1, 1.5], layer: World, components: [{BoxCollider: {size: [4, 4, "
          "0.5]}}]}\n");
    const Ref<ExplosiveObjectNew> bomb = FindFirst<ExplosiveObjectNew>();
    ASSERT_TRUE(StepUntil([&] { return bomb->detonated; }));
    // Called again after the bomb has gone off, this must do nothing. The wall stands between bomb
    // and player, who loses about 30 all the same, and a second blast would take more.
    bomb->Explode();
    ASSERT_TRUE(StepUntil([&] { return !bomb; }));
    EXPECT_NEAR(Player().hitPoints, 70, 1);
}

TEST_F(Props, ABlastHurtsASoldierThroughABodyPartOnce) {
    Enter(
        "- {name: Barrel, template: props/barrel, position: [0, 0, 10]}\n"
        "- {name: Arm, position: [3, 0, 10], layer: NPCs, tag: HitBox, components: [{BoxCollider: "
        "{size: [1, 2, 1], center: [0, 1, 0]}}, {HealthScript: {health: 5000, shields: 0}}, "
        "{HitBox: {myScript: ., canDoSingleHealthBoxDamage: false}}]}\n");
    // The collider belongs to a hit box that passes damage on to the health script. At distance 3
    // the loss is about 100, as for the dummy in the open beside a barrel, so the blast is counted
    // once.
    Find("Barrel")->Send("Explode");
    Step(1);
    EXPECT_NEAR(Find<Vantrel::HealthScript>("Arm")->health, 4900, 1);
}

TEST_F(Props, AKilledEnemyThatCarriesAnExplosiveGoesOnlyAfterItsBlast) {
    Enter("- {name: Sapper, template: enemies/wolf, position: [0, 0, 40], components: "
          "[{ExplosiveObject: {stats: .}}], set: {Enemy: {dependencies: {explosive: .}}}}\n" +
          Dummy("Bystander", 3, 40));
    Find<Stats>("Sapper")->Damage(kHealth);
    // The bystander is read on the frame the sapper is gone, so its loss proves that the blast
    // came before the removal.
    ASSERT_TRUE(StepUntil([] { return !FindObject("Sapper"); }));
    EXPECT_GT(Lost("Bystander"), 0);
}

TEST_F(Props, AMineBeepsAtThePlayerAndThenHurtsAllButGroundEnemies) {
    Enter("- {template: props/mine, position: [0, 0.5, 6]}\n" + Dummy("Soldier", 2, 6) +
          Dummy("Tank", -2, 6, "Metal"));
    const Ref<MineExplosion> mine = Find<MineExplosion>("Mine");
    // The mine was placed half a unit up and must have settled on the ground.
    EXPECT_NEAR(mine->transform().Position().y, 0, 0.01f);
    Steer({0, 1});
    ASSERT_TRUE(StepUntil([&] { return mine->triggered; }));
    Steer({});
    // Triggering alone does no harm; the blast follows after a delay and takes 45 from the player
    // and from the dummy tagged Metal, but nothing from the one tagged Enemy.
    EXPECT_EQ(Player().hitPoints, 100);
    ASSERT_TRUE(StepUntil([&] { return !mine; }));
    EXPECT_EQ(Player().hitPoints, 55);
    EXPECT_EQ(Lost("Soldier"), 0);
    EXPECT_EQ(Lost("Tank"), 45);
}

TEST_F(Props, AShotMineWithoutASoundStillBlastsBeforeItGoes) {
    // With explosionFX null the mine has nothing to play, and its blast and removal must not
    // depend on it.
    Enter("- {template: props/mine, position: [0, 0, 2.8], set: {MineExplosion: {explosionFX: "
          "null}}}\n");
    Find<MineExplosion>("Mine")->ApplyDamage(1);
    Step(1);
    EXPECT_EQ(Player().hitPoints, 55);
    EXPECT_FALSE(FindFirst<MineExplosion>());
}

TEST_F(Props, AcidBitesEveryTwoSecondsAndStartsAnewAfterAStepOff) {
    Enter("- {template: props/acid, position: [0, 0, 6]}\n");
    Steer({0, 1});
    ASSERT_TRUE(StepUntil([] { return Feet().z > 5.5f; }));
    Steer({});
    Step(1);
    StandAt({});
    Step(0.2);
    StandAt({0, 0.06f, 6});
    // If the first second in the acid still counted, 1 + 1.3 = 2.3 would already bring a bite.
    // Full health shows that the timer restarted.
    Step(1.3);
    EXPECT_EQ(Player().hitPoints, 100);
    // Now 4.3 seconds after stepping back on, bites have come at 2 and 4 seconds: two times 5
    // makes 90.
    Step(3);
    EXPECT_EQ(Player().hitPoints, 90);
}

TEST_F(Props, SendersDamageWhatTheyTouchOrPointAt) {
    Enter(
        Dummy("Touched", 5, 5) + Dummy("Pointed", -5, 5) +
        "- {name: Dart, position: [5, 4, 5], components: [Rigidbody, {SphereCollider: {isTrigger: "
        "true}}, {TriggerDamageSender: {damage: 7}}]}\n"
        "- {name: Spike, position: [-5, 1, 3], components: [{RayDamageSender: {mask: [NPCs]}}]}\n");
    // The spike gets its damage with the message and sends it along its ray, while the dart falls
    // from above, delivers its own 7 on touch and is then gone.
    Find("Spike")->Send("SendDamage", 9);
    Step(1);
    EXPECT_EQ(Lost("Touched"), 7);
    EXPECT_EQ(Lost("Pointed"), 9);
    EXPECT_FALSE(FindObject("Dart"));
}

TEST_F(Props, ADoorBarsTheWayUntilItsAreaIsClearAndThenStaysOpen) {
    Enter("- {template: props/door, position: [0, 0, 6], with: {area: 2}}\n"
          "- {name: Guard, components: [{EnemyAreaID: {areaID: 2}}]}\n"
          "- {name: Stranger, components: [{EnemyAreaID: {areaID: 3}}]}\n"
          "- {template: props/crate, position: [1.8, 0, 4], components: [Rigidbody]}\n");
    Steer({0, 1});
    Step(3);
    EXPECT_LT(Feet().z, 6);
    // The trigger counts the player as passed while the door is still shut, so this flag alone
    // must not open it.
    EXPECT_TRUE(FindFirst<PlayerTrigger>()->passed);
    EXPECT_EQ(Find<Drawable>("Door/Lamp")->color, Color(1, 0, 0, 1));

    Steer({});
    // Only the guard shares area 2 with the door; the stranger in area 3 stays active and must not
    // keep it locked.
    Find("Guard")->SetActive(false);
    Step(2);
    EXPECT_EQ(Find<Drawable>("Door/Lamp")->color, Color(0, 1, 0, 1));
    // Expecting false here watches the barrier for two whole seconds, so a door that closes again
    // at any moment is caught.
    EXPECT_FALSE(StepUntil([] { return Find("Barrier")->IsActive(); }, 2));
    Steer({0, 1});
    EXPECT_TRUE(StepUntil([] { return Feet().z > 12; }));
    EXPECT_TRUE(FindFirst<PlayerTrigger>()->passed);
}

TEST_F(Props, AGateOpensForThePlayerEvenWhenItsShotLockIsLongGone) {
    Enter("- {template: props/gate, position: [0, 0, 10], set: {openGate: {checkTimer: 8}, "
          "Trigger: {PlayerTrigger: {objectsToActivate: [Ambush]}}}}\n"
          "- {name: Ambush}\n");
    PickUp(WeaponID::SimpleCrossbow);
    Shoot();
    ASSERT_TRUE(StepUntil([] { return FindFirst<openGate>()->unlocked; }));
    // The lock object is destroyed by the shot, yet the barrier stays up until the player comes
    // near. The gate must therefore keep the unlocked state itself.
    EXPECT_FALSE(FindFirst<BreakableObjectNew>());
    EXPECT_TRUE(Find("Barrier")->IsActive());
    // Nothing in the scene text switches Ambush off, so being listed in the trigger is what keeps
    // it hidden until the player goes through.
    EXPECT_FALSE(Find("Ambush")->IsActive());
    Steer({0, 1});
    EXPECT_TRUE(StepUntil([] { return Feet().z > 12; }));
    EXPECT_TRUE(Find("Ambush")->IsActive());
}

TEST_F(Props, LiftsAndPlatformsCarryThePlayerThereAndBack) {
    Enter("- {template: props/lift, position: [10, 0, 0]}\n- {template: props/platform, position: "
          "[-10, 2, 0]}\n");
    const Transform& lift = Find("Lift/Deck")->transform();
    StandAt(lift.Position());
    // The deck is followed to its low end and then to its high end. Feet that stay within 0.25 of
    // it show that the player neither sinks in nor is left behind.
    for (const float end : {0.2f, 3.9f}) {
        ASSERT_TRUE(StepUntil([&] { return std::abs(lift.Position().y - end) < 0.05f; }));
        EXPECT_THAT(Feet(), IsNear(lift.Position(), 0.25f));
    }
    const Transform& platform = Find("Platform/Deck")->transform();
    StandAt(platform.Position());
    for (const Vec3& end : {Vec3(-16, 2, 6), Vec3(-10, 2, 0)}) {
        ASSERT_TRUE(StepUntil([&] { return Distance(platform.Position(), end) < 0.1f; }));
        EXPECT_THAT(Feet(), IsNear(end, 0.5f));
    }
    EXPECT_EQ(Player().hitPoints, 100);
}

TEST_F(Props, ACrusherKillsWhoStandsUnderItButNotBesideIt) {
    Enter("- {template: props/crusher, position: [0, 0, 1.8]}\n");
    Step(4);
    EXPECT_EQ(Player().hitPoints, 100);
    // Waiting for the ram to rise first puts the player under a raised one, so the death comes
    // from its next way down.
    ASSERT_TRUE(StepUntil([] { return Find("Ram")->transform().Position().y > 3.5f; }));
    StandAt({0, 0, 1.8f});
    EXPECT_TRUE(StepUntil([] { return Player().hitPoints <= 0; }));
}

TEST_F(Props, AHealZoneGivesItsLimitAndNeverTakesAway) {
    Enter("- {name: Once, template: props/heal_zone, position: [5, 0, 0]}\n"
          "- {template: props/heal_zone, position: [-5, 0, 0], set: {HealZone: {removeAfterUse: "
          "false}}}\n");
    Player().hitPoints = 40;
    StandAt({5, 0, 0});
    // Standing in the zone may already have healed a little, so the gain is measured from here and
    // not from 40.
    const float entered = Player().hitPoints;
    Step(1);
    EXPECT_NEAR(Player().hitPoints - entered, 11, 1);
    ASSERT_TRUE(StepUntil([] { return !FindObject("Once"); }));
    // The zone has given 50 in all, from 40 to 90, and then removes itself.
    EXPECT_EQ(Player().hitPoints, 90);

    StandAt({-5, 0, 0});
    Step(0.2);
    // Health above the usual maximum must stay as it is; a zone that simply clamped to the maximum
    // would lower it.
    Player().hitPoints = 180;
    Step(0.5);
    EXPECT_EQ(Player().hitPoints, 180);
}

TEST_F(Props, TheCannonsBallBurstsWhereItIsAimedAndSparesThePlayer) {
    Enter(Dummy("Target", 0, 12) + Dummy("Neighbour", 2, 12));
    PickUp(WeaponID::MedievalCannon);
    Shoot();
    ASSERT_TRUE(StepUntil([] { return !FindObject("Cannonball"); }));
    // Both dummies lose the same 500, two units apart, so this blast does not fade with distance
    // as a barrel's does.
    EXPECT_EQ(Lost("Target"), 500);
    EXPECT_EQ(Lost("Neighbour"), 500);
    EXPECT_EQ(Player().hitPoints, 100);
}

TEST_P(Gear, GrenadesBurstAfterTheirFuseRunOutAndAreFoundAgain) {
    Enter(Dummy("Target", 2, 2) + "- {template: props/crate, position: [-2, 0, 2]}\n- {template: "
                                  "props/grenade_box, position: [9, 0, 0]}\n",
          Chosen());
    const auto toss = [&] { GetParam() ? Click("Grenade Button") : TapKey("G"); };
    BlockyGranadeLauncher& launcher = *BlockyGranadeLauncher::instance;
    // Without force the grenade drops at the player's feet, which puts the player, the dummy and
    // the crate all within its blast.
    launcher.granadeForce = 0;
    toss();
    // Nothing happens for 2.7 seconds, and by 3.7 the burst has come, so the fuse ends between the
    // two.
    Step(2.7);
    EXPECT_EQ(Lost("Target"), 0);
    Step(1);
    EXPECT_EQ(Lost("Target"), 50);
    EXPECT_EQ(Player().hitPoints, 50);
    EXPECT_TRUE(Find<BreakableObject>("Crate")->broken);

    launcher.granadeForce = 10;
    Look(-kForward);
    for (int press = 0; press < 3; ++press) toss();
    EXPECT_EQ(launcher.numberOfGranades->text, "0");
    StandAt({9, 0, 0});
    Step(0.2);
    EXPECT_EQ(launcher.numberOfGranades->text, "3");
}

TEST_F(Props, AGrenadeThrownAgainWhileItExplodesFliesLikeANewOne) {
    Enter();
    BlockyGranadeLauncher& launcher = *BlockyGranadeLauncher::instance;
    // With a pool of one, the second launch has to reuse the grenade that is still bursting.
    launcher.poolSize = 1;
    launcher.LaunchGranade();
    const Ref<BlockyGranadeController> grenade = FindFirst<BlockyGranadeController>();
    const auto bursting = [&] { return grenade->object().Child(0)->IsActive(); };
    ASSERT_TRUE(StepUntil(bursting));
    launcher.LaunchGranade();
    // The search tests the old burst first, so it must be hidden by the relaunch. The new fuse
    // then runs its full length and ends between 2.9 and 3.1 seconds.
    EXPECT_FALSE(StepUntil(bursting, 2.9));
    EXPECT_GT(grenade->transform().Position().z, 8);
    EXPECT_TRUE(StepUntil(bursting, 0.2));
    EXPECT_EQ(Player().hitPoints, 100);
}

TEST_P(Gear, ARiderFiresRocketsStompsAndLeavesTheBeastWaiting) {
    Enter("- {template: mounts/hornback, position: [0, 0, 4]}\n" + Dummy("Near", 3, 2) +
              "- {position: [0, 2, 20], layer: World, components: [{BoxCollider: {size: [9, 9, "
              "1]}}]}\n" +
              Dummy("Far", 2, 18),
          Chosen());
    const auto press = [&](const char* button, const char* key) {
        GetParam() ? Click(button) : TapKey(key);
    };
    // An ASSERT inside the lambda returns only from the lambda, so the checks after a failed mount
    // still run.
    const auto mount = [&] {
        Steer({0, 1});
        ASSERT_TRUE(StepUntil([] { return Player().isMounting; }));
        Steer({});
        Step(0.5);
    };
    const float jumpOnFoot = Walker().jumpSpeed;
    mount();
    // While ridden, the beast in the world is replaced by the one on the player's rig, so no
    // mountable beast may be found.
    EXPECT_FALSE(FindFirst<MountDino>());
    EXPECT_TRUE(Find("Mount Rig/Hornback")->IsActive());
    EXPECT_NEAR(Walker().position().y, kMiddle + 0.5f, 0.1f);

    press("Rocket Button", "V");
    press("Rocket Button", "V");
    // The same launcher is read again after the second ride: 11 now and 10 after one more shot, so
    // dismounting does not refill the ammunition.
    const Ref<RocketLauncher> launcher = FindFirst<RocketLauncher>();
    EXPECT_EQ(launcher->ammoText->text, "11");
    Tap("Jump");
    Step(0.1);
    EXPECT_GT(Lost("Near"), 0);

    press("Dismount Button", "X"); // in the middle of the stomp and of the cooldown
    Step(1.5);
    EXPECT_GT(Lost("Far"), 0);
    // The wall is centred on z 20 and one unit thick, so its near face is at 19.5. The rocket was
    // fired before the dismount and must still finish its flight.
    EXPECT_NEAR(Find("Scorch Mark")->transform().Position().z, 19.5f, 0.1f);
    EXPECT_FALSE(Player().isMounting);
    EXPECT_NEAR(Feet().y, 0, 0.1f);
    EXPECT_EQ(Walker().jumpSpeed, jumpOnFoot);
    EXPECT_EQ(FindFirst<MountDino>()->mountBeastNumber, 2);

    mount();
    // The ride ended in mid-stomp, so the zone must have been switched off then or it would hurt
    // things as soon as the player mounts again.
    EXPECT_FALSE(Find("Hornback/Stomp Zone")->IsActive());
    press("Rocket Button", "V");
    EXPECT_EQ(launcher->rocketAmmo, 10);
    EXPECT_EQ(Player().hitPoints, 100);
}

TEST_P(Gear, TheGogglesLightEachLevelThatOffersThem) {
    Enter("- {template: props/night_vision}\n", Chosen());
    const auto toggle = [&](const char* button) { GetParam() ? Click(button) : TapKey("N"); };
    toggle("Goggles On");
    EXPECT_EQ(Environment::Current().ambient.g, 1);
    EXPECT_TRUE(Find("Goggles Mask")->IsActive());
    toggle("Goggles Off");
    EXPECT_EQ(Environment::Current().ambient, enableNightVision::kDarkAmbient);
    EXPECT_FALSE(Find("Green Light")->IsActive());

    // The new level brings its own goggles, which must work without anything left over from the
    // first. The third level offers none, so none may survive the load.
    Load("[{template: level_base}, {template: props/night_vision}]", "SecondLevel");
    Step(0.2);
    toggle("Goggles On");
    EXPECT_TRUE(Find("Goggles Mask")->IsActive());
    Load("[{template: level_base}]", "ThirdLevel");
    EXPECT_FALSE(FindFirst<enableNightVision>());
}

TEST_F(Props, AThrownBodyIsPushedAlongTheViewOnceAndThenOnlyFalls) {
    Enter("- {name: Kunai, active: false, position: [0, 30, 2], components: [{Rigidbody: {mass: "
          "0.5}}, BoxCollider, {AddForceRBody: {thrustback: 300, thrustup: 100}}]}\n");
    Look(kRight);
    // The body starts inactive so that it wakes only after the view has turned; the push follows
    // the view at that moment.
    Find("Kunai")->SetActive(true);
    Step(0.1);
    const Vec3 velocity = Find<Rigidbody>("Kunai")->Velocity();
    // 300 / 0.5 is an acceleration of 600, and a speed of 12 means it acted for 0.02 seconds. Had
    // the push gone on, the speed half a second later would be far higher.
    EXPECT_NEAR(velocity.x, 12, 0.05f);
    EXPECT_NEAR(velocity.z, 0, 0.05f);
    Step(0.5);
    EXPECT_NEAR(Find<Rigidbody>("Kunai")->Velocity().x, 12, 0.05f);
    EXPECT_NEAR(Find<Rigidbody>("Kunai")->Velocity().y, velocity.y - 9.81f * 0.5f, 0.05f);
}

TEST_F(Props, ARestartHidesTheNightControlsAndTheEnemyCountComesBackWhenAsked) {
    Enter(R"(- {template: props/night_vision}
- {name: Restart, components: [restartdeactivate]}
- {name: Idle Restart, components: [{restartdeactivate: {enabled: false}}]}
- {name: Counter, active: false, components: [enemyTextActivate]}
)");
    const UIManager& ui = *UIManager::instance;
    ASSERT_TRUE(ui.nightVisionGoggles->IsActive());
    ASSERT_TRUE(ui.crouchButton->IsActive());
    // A disabled component must ignore the message, so the controls are still shown here; only the
    // enabled one hides them.
    Find("Idle Restart")->Send("Deactivate");
    EXPECT_TRUE(ui.nightVisionGoggles->IsActive());
    Find("Restart")->Send("Deactivate");
    EXPECT_FALSE(ui.nightVisionGoggles->IsActive());
    EXPECT_FALSE(ui.crouchButton->IsActive());

    const Ref<Object> count = UIInformationManager::instance->m_EnemyText->object().Parent();
    count->SetActive(false);
    // Activating the object is the whole request: its component then shows the enemy count again,
    // whose parent was hidden just before.
    Find("Counter")->SetActive(true);
    StepFrames();
    EXPECT_TRUE(count->IsActive());
}

INSTANTIATE_FOR_BOTH_CONTROLS(Gear);

} // namespace
} // namespace cubeburst
