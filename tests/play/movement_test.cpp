/*
 * Drives the player through whole simulated scenes and checks the walker's speed, position, state
 * flags and hit points after given spans of game time. A test loads an arena or level, sets input
 * that stays in force until it is changed, steps the simulation and then reads the walker. Moving
 * runs its tests under both control schemes, while Steering holds tests bound to one device or
 * setting. Time moves only when a helper steps it, so the order of steering, stepping and reading
 * decides what a test measures.
 */
#include "engine/physics/physics.h"
#include "engine/render/lighting.h"
#include "engine/ui/slider.h"
#include "frame/data.h"
#include "frame/ui/ui_manager.h"
#include "player/camera/smooth_mouse_look.h"
#include "player/props/power_up.h"
#include "support/level_test.h"

namespace cubeburst {
namespace {

class Moving : public BothControlsTest {
protected:
    /// Checks every frame of half a second, so that a stutter shows.
    void ExpectSteadySpeed(float speed) {
        // The distance check complements the velocity check: a body could report the right
        // velocity while something holds it in place. Thirty frames are half a second, so a speed
        // of 5 must give 2.5 units in a straight line.
        const Vec3 start = Feet();
        for (int frame = 0; frame < 30; ++frame) {
            StepFrames();
            // A failed ASSERT leaves only this helper, not the test that called it, so the
            // caller's later checks still run.
            ASSERT_NEAR(Length(Flat(Walker().rigidbody->Velocity())), speed, 0.11f) << frame;
        }
        EXPECT_NEAR(Distance(start, Feet()), speed / 2, 0.1f);
    }
};
INSTANTIATE_FOR_BOTH_CONTROLS(Moving);

TEST_P(Moving, WalksAtOneSpeedInEveryDirectionAndStops) {
    PlayArena({}, Chosen());
    // The diagonal (1, 1) has length 1.41, yet it must give the same speed as the straight
    // directions, so the input has to be limited before it is scaled.
    for (const Vec2& direction : {Vec2(0, 1), Vec2(1, 1), Vec2(-1, 0), Vec2(0, -1)}) {
        Steer(direction);
        // The walker needs this time to turn its old velocity into the new direction; measuring at
        // once would catch the change of speed.
        Step(0.4);
        ExpectSteadySpeed(Walker().walkSpeed);
        EXPECT_THAT(Normalized(Walker().rigidbody->Velocity()),
                    IsNear(Normalized(Vec3(direction.x, 0, direction.y)), 0.02f));
    }
    Steer({});
    Step(0.5);
    EXPECT_THAT(Walker().rigidbody->Velocity(), IsNear(Vec3(), 0.01f));
}

TEST_P(Moving, ASprintDrainsTheStaminaWhichComesBackAfterARest) {
    PlayArena({}, Chosen());
    const Ref<Slider> bar = UIManager::instance->m_StaminaBar;
    Steer({0, 1});
    Hold("Sprint");
    Step(1);
    // One second of sprinting costs two units of stamina, and the bar shows the remaining share.
    // With a staminaForSprint of 8 it would read 1 - 2 / 8 = 0.75.
    EXPECT_NEAR(bar->GetValue(), 1 - 2 / Walker().staminaForSprint, 0.02f);
    ExpectSteadySpeed(Walker().sprintSpeed);

    // Sprint is still held from here on, so the fall to walking speed comes from the empty stamina
    // and not from a release.
    ASSERT_TRUE(StepUntil([] { return Walker().staminaDepleted; }));
    Step(1);
    ExpectSteadySpeed(Walker().walkSpeed);
    // The bar does not fill gradually. 1 + 0.5 (inside ExpectSteadySpeed) + 4.3 = 5.8 seconds
    // after depletion it is still 0, and at 6.2 seconds it is full.
    Step(4.3);
    EXPECT_EQ(bar->GetValue(), 0);
    Step(0.4);
    EXPECT_EQ(bar->GetValue(), 1);
}

TEST_P(Moving, ATapTogglesTheSprintAndALongPressHoldsIt) {
    PlayArena({}, Chosen());
    Steer({0, 1});
    Tap("Sprint");
    // The tap has long ended by now, so a sprint that still runs must have been latched by it; the
    // second tap has to clear the latch.
    Step(0.6);
    EXPECT_TRUE(Walker().canRun);
    Tap("Sprint");
    EXPECT_FALSE(Walker().canRun);

    // Held longer than a tap, the same control must end with its release instead of toggling.
    Hold("Sprint");
    Step(0.6);
    Tap("Jump");
    Step(1);
    EXPECT_TRUE(Walker().canRun) << "a held sprint goes on after a jump";
    Release("Sprint");
    Step(0.1);
    EXPECT_FALSE(Walker().canRun);
}

TEST_P(Moving, AJumpClearsOneBlockButNotTwoAndACrouchKeepsTheGround) {
    // Low spans z 2 to 6 with its top at 1; High spans z 6 to 10 with its top at 3, two units
    // above Low. The feet stop half a unit before a face, hence z 1.5 before Low and 5.5 before
    // High.
    PlayArena(R"(
        - {name: Low, layer: World, position: [0, 0.5, 4], components: [{BoxCollider: {size: [4, 1, 4]}}]}
        - {name: High, layer: World, position: [0, 1.5, 8], components: [{BoxCollider: {size: [4, 3, 4]}}]})",
              Chosen());
    Steer({0, 1});
    Step(1);
    EXPECT_THAT(Feet(), IsNear(Vec3(0, 0, 1.5f), 0.05f));
    // The first jump climbs onto Low. The second starts there and must end at the same spot,
    // because High is too tall; forward input stays on throughout.
    for (int jump = 0; jump < 2; ++jump) {
        Tap("Jump");
        Step(1.5);
        EXPECT_THAT(Feet(), IsNear(Vec3(0, 1, 5.5f), 0.05f));
    }
    Tap("Crouch");
    Step(0.5);
    EXPECT_TRUE(Walker().crouched && Walker().grounded);
    Tap("Jump");
    EXPECT_FALSE(Walker().crouched || Walker().jumping) << "the jump control first stands up";
}

TEST_P(Moving, CompletesTheWorkshopsCourse) {
    Play("WorkshopLevel", Chosen());
    // Walks forward until the feet rest within 0.05 of the height and beyond z, or the time runs
    // out. Requiring grounded keeps a jump that merely passes the height from counting. Input is
    // released on failure too, so one leg of the course does not push into the next.
    const auto reaches = [this](float height, float z, double seconds) {
        Steer({0, 1});
        const bool arrived = StepUntil(
            [&] {
                return Walker().grounded && std::abs(Feet().y - height) < 0.05f && Feet().z > z;
            },
            seconds);
        Steer({});
        StepFrames(2);
        return arrived;
    };

    // The stairs cover 8.5 units in z and rise 3 within 2.3 seconds, which takes at least 3.7
    // units per second along the ground.
    StandAt({71.5f, 6, 20});
    EXPECT_TRUE(reaches(9, 28.5f, 2.3)) << "the stairs cost no speed";
    StandAt({76.5f, 6, 27});
    Tap("Jump");
    EXPECT_TRUE(reaches(9, 28.5f, 2.5)) << "the ledge";
    // The view is tilted upwards for the climb from 6 to 15.
    StandAt({81.5f, 6, 26}, {0, 0.6f, 1});
    EXPECT_TRUE(reaches(15, 28.5f, 4)) << "the ladder";
    StandAt({86.5f, 6, 20});
    EXPECT_TRUE(reaches(9, 28.5f, 3)) << "the slope";

    StandAt({86.5f, 7.6f, 25});
    const Vec3 onSlope = Feet();
    Step(1);
    EXPECT_THAT(Feet(), IsNear(onSlope, 0.02f)) << "nobody slides down it";

    // The reference follows the moving ferry, so the feet are compared with where the deck is now.
    // An unchanged offset after two seconds means the player was carried along.
    const Transform& ferry = Find("Ferry")->transform();
    StandAt(ferry.Position() + kUp * 0.3f);
    const Vec3 onDeck = Feet() - ferry.Position();
    Step(2);
    EXPECT_THAT(Feet() - ferry.Position(), IsNear(onDeck, 0.1f));
    EXPECT_TRUE(reaches(6, 44, 2));
    // Once ashore the player must have no parent object left, or the ferry's later movement could
    // drag it.
    EXPECT_FALSE(Player().object().Parent());

    StandAt({74, 6, 36});
    // This walk has to time out. The same walk succeeds below after a jump, which shows that the
    // wall and not the route stopped it.
    EXPECT_FALSE(reaches(6, 46, 3.5)) << "the pool's wall is too high to walk up";
    EXPECT_TRUE(Walker().swimming && !Walker().holdingBreath);
    Tap("Jump");
    EXPECT_TRUE(reaches(6, 46, 2));
    EXPECT_EQ(Player().hitPoints, 100);
}

TEST_P(Moving, ADiverDrownsAfterFifteenSecondsAndSurfacesToTheOldLight) {
    PlayArena("- {template: zones/water, position: [0, 4, 0], with: {size: [190, 8, 190]}, active: "
              "false, name: Lake}",
              Chosen());
    // Read while the lake is still inactive, so this is the dry fog that surfacing and leaving the
    // water must bring back.
    const Color fog = Environment::Current().fog.color;
    Find("Lake")->SetActive(true);
    // The slope 1.1 is about 48 degrees down, and the -2 used below is about 63. The angle at
    // which swimming forward becomes diving lies between them.
    StandAt({0, 6.35f, 0}, {0, -1.1f, 1});
    Steer({0, 1});
    Step(1);
    EXPECT_TRUE(Walker().swimming && !Walker().belowWater) << "48 degrees down is not yet a dive";

    Look({0, -2, 1});
    // Stopping on the first frame of held breath starts the count for the next steps: 14.9 seconds
    // is just short of the limit, and 16.9 is past it.
    ASSERT_TRUE(StepUntil([] { return Walker().holdingBreath; }, 1));
    Steer({});
    EXPECT_NE(Environment::Current().fog.color, fog);
    Step(14.9);
    // The drowning flag is up before any harm is done; hit points drop only later, by 14 within
    // the next two seconds.
    EXPECT_TRUE(Walker().drowning && Walker().hideWeapon);
    EXPECT_EQ(Player().hitPoints, 100);
    Step(2);
    EXPECT_EQ(Player().hitPoints, 86);

    Look({0, 2, 1});
    Steer({0, 1});
    ASSERT_TRUE(StepUntil([] { return !Walker().drowning; }, 3));
    EXPECT_EQ(Environment::Current().fog.color, fog);

    // Leaves the water from below without passing the surface. Half the lake's width of 190 is 95,
    // so z 98 is outside, and the breath state and the fog must both be reset by the exit alone.
    StandAt({0, 1, 0});
    ASSERT_TRUE(Walker().holdingBreath);
    StandAt({0, 0, 98});
    EXPECT_FALSE(Walker().inWater || Walker().holdingBreath);
    EXPECT_EQ(Environment::Current().fog.color, fog);
}

TEST_P(Moving, OnlyALongFallOntoDryGroundHurts) {
    PlayArena(R"(
        - {name: Tower, layer: World, components: [{BoxCollider: {size: [2, 1, 2]}}], position: [20, 0, 0]}
        - {template: zones/water, position: [20, 0.5, 22], with: {size: [8, 1, 36]}})",
              Chosen());
    // Damage starts between 5.5 and 6 units and is then twice the height: 6 gives 12 and 10 gives
    // 20. The last row walks off the other side into water and loses nothing even from 15.
    const struct {
        float height;
        Vec3 towards;
        float damage;
    } falls[] = {{5.5f, kRight, 0}, {6, kRight, 12}, {10, kRight, 20}, {15, kForward, 0}};
    for (const auto& fall : falls) {
        // The falls share one arena, so health is topped up first; otherwise the damage of earlier
        // rows would add up.
        Player().HealPlayer(100 - Player().hitPoints);
        // The tower's box is one unit high around its position, so half a unit less puts its top
        // exactly at the fall height.
        Find("Tower")->transform().SetPosition({20, fall.height - 0.5f, 0});
        StandAt({20, fall.height, 0}, fall.towards);
        Steer({0, 1});
        Step(2.5);
        Steer({});
        EXPECT_NEAR(Feet().y, 0, 0.05f);
        EXPECT_EQ(100 - Player().hitPoints, fall.damage) << fall.height;
    }
}

using Steering = LevelTest;

TEST_F(Steering, AControllerWalksSprintsAndTurns) {
    PlayArena();
    // Pushing the stick forward gives a negative value. At -0.2 the feet must not creep at all,
    // hence the tight tolerance.
    Drive("pad lefty -0.2");
    Step(0.5);
    EXPECT_NEAR(Feet().z, 0, 0.001f) << "inside the dead zone";
    Drive("pad lefty -1");
    Drive("pad leftstick 1");
    Step(1);
    EXPECT_NEAR(Walker().rigidbody->Velocity().z, Walker().sprintSpeed, 0.11f);
    Drive("pad rightx 1");
    // Full deflection for a quarter of a second turns 60 degrees, a rate of 240 degrees per
    // second.
    Step(0.25);
    EXPECT_NEAR(Player().cameraTransform->EulerAngles().y, 60, 2);
}

TEST_F(Steering, TheViewFollowsTheMouseAtOnceAndStopsShortOfTheZenith) {
    PlayArena();
    Drive("mouse 500 0");
    // One frame must be enough for the whole turn, so mouse movement is not smoothed over time.
    // 500 units give 70 degrees, or 0.14 each.
    StepFrames();
    EXPECT_NEAR(Player().cameraTransform->EulerAngles().y, 70, 0.1f);
    // At the same 0.14 per unit this would be 378 degrees, so the view surely meets its limit, 5
    // degrees from straight up.
    Drive("mouse 0 -2700");
    StepFrames();
    EXPECT_NEAR(Angle(Player().cameraTransform->Forward(), kUp), 5, 0.1f);
}

TEST_F(Steering, TheLookSliderScalesTheMouseTheStickAndTheThumbAlike) {
    const struct {
        const char* device;
        Controls controls;
        std::function<void()> turn;
    } devices[] = {
        {"mouse", Controls::Keys,
         [this] {
             Drive("mouse 100 0");
             Step(0.5);
         }},
        {"stick", Controls::Keys,
         [this] {
             Drive("pad rightx 1");
             Step(0.25);
             Drive("pad rightx 0");
             // Smoothing may go on turning the view after the stick is centred, so the angle is
             // read once it has settled.
             Step(0.5);
         }},
        {"thumb", Controls::Touch,
         [this] {
             Finger("down", 1, {800, 250});
             StepFrames();
             Finger("move", 1, {900, 250});
             Step(0.5);
         }},
    };
    for (const auto& device : devices) {
        // Reloading the arena starts each measurement from a yaw of zero. DeltaAngle keeps the
        // result signed, so a small turn to the left would not read as nearly 360.
        const auto turned = [&](float slider) {
            PlayArena({}, device.controls);
            UIManager::instance->m_CameraSlider->SetValue(slider);
            device.turn();
            return DeltaAngle(0, Player().cameraTransform->EulerAngles().y);
        };
        // 10 is the reference setting, and the ratios show that the turn is proportional to the
        // slider: 3 / 10 = 0.3 and 20 / 10 = 2.
        const float usual = turned(10);
        SCOPED_TRACE(device.device);
        EXPECT_GT(usual, 5);
        EXPECT_NEAR(turned(3) / usual, 0.3f, 0.01f);
        EXPECT_NEAR(turned(20) / usual, 2, 0.02f);
    }
}

TEST_F(Steering, AThumbLooksWhileAnotherWalksAndAHiddenStickLetsGo) {
    PlayArena({}, Controls::Touch);
    Steer({0, 0.5f});
    Finger("down", 1, {800, 250});
    StepFrames();
    Finger("move", 1, {900, 250});
    Step(0.5);
    EXPECT_NEAR(Player().cameraTransform->EulerAngles().y, 20, 0.5f);
    EXPECT_NEAR(Length(Walker().rigidbody->Velocity()), Walker().walkSpeed / 2, 0.1f);

    // The stick is hidden while still deflected and gets no release event, so being deactivated
    // has to clear its input.
    Find("Joystick Area")->SetActive(false);
    Step(0.5);
    EXPECT_THAT(Walker().rigidbody->Velocity(), IsNear(Vec3(), 0.01f));
}

TEST_F(Steering, TheAimAssistHoldsAThumbsViewOnAnEnemyUntilItIsPulledAway) {
    for (const Controls controls : {Controls::Touch, Controls::Keys}) {
        PlayArena("- {name: Foe, tag: Enemy, layer: NPCs, position: [0.4, 2, 10], components: "
                  "[BoxCollider]}",
                  controls);
        // The foe stands 0.4 to the side at distance 10, and atan(0.04) is 2.3 degrees. Under
        // touch the view is drawn there; with keys it stays at 0.
        EXPECT_NEAR(DeltaAngle(0, Player().cameraTransform->EulerAngles().y),
                    controls == Controls::Touch ? 2.3f : 0, 0.1f);
        Look({1, 0, 1});
        Step(0.1);
        EXPECT_NEAR(Player().cameraTransform->EulerAngles().y, 45, 0.1f);
        // Once the view has left the foe, the working sensitivity must equal the configured one
        // again.
        EXPECT_EQ(Player().MouseLookComponent->sensitivityAmt,
                  Player().MouseLookComponent->sensitivity);
    }
}

TEST_F(Steering, TheSpeedPowerUpIsFasterAndNeverTires) {
    PlayArena();
    PowerUp::speed = 1;
    Steer({0, 1});
    Hold("Sprint");
    Step(2);
    // The value is static and outlives the arena, so it is cleared before the checks. No step
    // follows, so the velocity is still the boosted one.
    PowerUp::speed = 0;
    EXPECT_NEAR(Walker().rigidbody->Velocity().z, Walker().sprintSpeed * 1.25f, 0.11f);
    EXPECT_EQ(Walker().staminaForSprintAmt, Walker().staminaForSprint);
}

TEST_F(Steering, AFarWalkMovesTheWorldAndTheStartPointBack) {
    PlayArena("- {name: Isle, layer: World, position: [0, -1, 700], components: [{BoxCollider: "
              "{size: [20, 2, 20]}}]}");
    // The isle spans z 690 to 710 with its top at 0. Walking on from 699 must bring the feet back
    // near z 0 by moving the world, not by the player falling or turning round.
    StandAt({0, 0, 699});
    Steer({0, 1});
    ASSERT_TRUE(StepUntil([] { return Feet().z < 1; }));
    Steer({});
    // The camera has to be moved in the same shift, or the view would be left hundreds of units
    // behind.
    EXPECT_NEAR(Player().cameraTransform->Position().z, Feet().z, 0.1f);
    Step(0.5);
    EXPECT_TRUE(Walker().grounded);

    Player().ReturnToStart();
    Step(1);
    // The floor has moved with the world, so the start point is checked relative to it and not
    // against the origin.
    EXPECT_THAT(Feet(), IsNear(Find("Floor")->transform().Position() + kUp, 0.05f));
}

TEST_F(Steering, ALooseCrateIsCarriedWhileTheKeyIsHeld) {
    PlayArena("- {name: Crate, layer: FallingProp, position: [0, 0.5, 2], components: "
              "[BoxCollider, Rigidbody]}");
    const Ref<Object> crate = Find("Crate");
    Drive(fmt::format("aim {}", crate->Id()));
    Drive("key M down");
    Step(0.1);
    // The crate is taken while aimed at on the ground; raising the view to level must then lift it
    // with the view.
    Look(kForward);
    Step(1.5);
    EXPECT_GT(crate->transform().Position().y, 1.5f);
    EXPECT_TRUE(Walker().hideWeapon);
    Drive("key M up");
    Step(1.5);
    EXPECT_LT(crate->transform().Position().y, 0.9f);
    EXPECT_FALSE(Walker().holdingObject);
}

} // namespace

} // namespace cubeburst
