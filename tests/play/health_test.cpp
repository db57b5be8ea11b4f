/*
 * Plays small scenes frame by frame to check how the player is hurt, dies, is revived or loses the
 * level, and how the level clock and the pause treat game time. A test builds an arena from scene
 * text, acts through input, teleports or direct calls on the player, steps the game for a stated
 * time and then reads health, texts and scene name. Power-up counts and manager instances are
 * static, so tests that touch them set or reset them around their own work.
 */
#include "engine/content/formats.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/ui/hud/ui_information_manager.h"
#include "frame/ui/ui_manager.h"
#include "player/level_load_fade.h"
#include "player/props/power_up.h"
#include "player/revive.h"
#include "support/level_test.h"

namespace cubeburst {
namespace {

using testing::Contains;

/// Counts the messages that the player and the volumes send.
class Listener : public Component {
    DECLARE_COMPONENT(Listener, Component);

public:
    int deaths = 0, uses = 0;

    void Die() { ++deaths; }
    void ActivateObject() { ++uses; }
};

COMPONENT(Listener) {
    OPERATIONS(Die, ActivateObject);
}

// Reads the manager without a null check, so a scene with the UI must already be loaded.
bool IsReviveOffered() {
    return UIManager::instance->saveMe->IsRunning();
}

class Dying : public BothControlsTest {
protected:
    void SetUp() override {
        PowerUp::Reset();
        PlayArena("- {template: zones/instant_death, position: [0, 1, 3]}", Chosen());
        // Declining loads this scene, and an empty one under that name keeps the load short.
        Content::ProvideDocument("scenes/LevelSelect", ParseYaml("objects: []", "LevelSelect"));
    }
    void WalkIntoTheTrap() {
        Steer({0, 1});
        // A failed ASSERT returns from this helper alone: the steering then stays on and the
        // calling test continues.
        ASSERT_TRUE(StepUntil(IsReviveOffered, 2));
        Steer({});
    }
};
INSTANTIATE_FOR_BOTH_CONTROLS(Dying);

TEST_P(Dying, ContinuingGivesFullHealthAndAShortShield) {
    WalkIntoTheTrap();
    Step(0.5);
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_FALSE(Input::IsCursorCaptured());
    EXPECT_EQ(Preferences::GetInt(Pref::kDeaths), 1);

    Click("Revive/Window/Body/Continue");
    // The shield still holds 2.8 s after the click and swallows all 500 points. One second later,
    // at 3.8 s, it is gone and a hit of 10 leaves 90.
    Step(2.8);
    Player().ApplyDamage(500);
    EXPECT_EQ(Player().hitPoints, 100);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Input::IsCursorCaptured(), Chosen() == Controls::Keys);
    EXPECT_EQ(Walker().rigidbody->freezeRotation, Axes::All());
    EXPECT_EQ(Find<Text>("Shield/Count")->text, "1");

    Step(1);
    EXPECT_FALSE(Find("HUD/Shield")->IsActive());
    Player().ApplyDamage(10);
    EXPECT_THAT(Texts(), Contains("HP: 90"));
}

TEST_P(Dying, DecliningLeavesTheLevelButNotInTheFirstSecond) {
    WalkIntoTheTrap();
    Step(0.5);
    Click("Give Up");
    // The first click came half a second after the offer and was ignored. This brings the offer's
    // age to about 1.1 s, so the second click counts.
    Step(0.6);
    ASSERT_TRUE(IsReviveOffered());
    Click("Give Up");
    Step(0.1);
    EXPECT_EQ(SceneManagement::Name(), "LevelSelect");
    EXPECT_FALSE(Find("HUD")->IsActive());
}

TEST_P(Dying, TheCountdownRunsThroughThePauseAndAPowerUpIsLostForARetry) {
    PowerUp::armor = 1;
    WalkIntoTheTrap();
    // Time scale is 0 during the offer, so the countdown has to run on unscaled time. It reads 0
    // at 15.5 s, and by 16.5 s the level has restarted.
    Step(15.5);
    EXPECT_THAT(Texts(), Contains("This message will self-destruct in 0 Seconds"));
    Step(1);
    EXPECT_FALSE(IsReviveOffered());
    EXPECT_EQ(SceneManagement::Name(), "ArenaLevel");
    EXPECT_EQ(PowerUp::armor, 0);
    EXPECT_EQ(Player().hitPoints, 100);
}

TEST_P(Dying, AFallOffTheMapLeadsBackToTheStart) {
    StandAt({0, 0, 105});
    ASSERT_TRUE(StepUntil(IsReviveOffered));
    Step(0.5);
    Click("Revive/Window/Body/Continue");
    Step(1);
    EXPECT_THAT(Feet(), IsNear(Vec3(), 0.05f));
    EXPECT_NEAR(Player().cameraTransform->Position().y, 2.02f, 0.05f);
}

using Using = BothControlsTest;
INSTANTIATE_FOR_BOTH_CONTROLS(Using);

TEST_P(Using, ALeverInReachTakesTheCrosshairsPlaceAndIsPulledOnceAPress) {
    PlayArena(
        "- {name: Lever, tag: Usable, position: [0, 2, 2], components: [BoxCollider, Listener]}",
        Chosen());
    EXPECT_FALSE(Find("Markers/Crosshair")->IsActive());
    Hold("Use");
    // The button stays down for many frames, yet the lever must count a single use.
    Step(0.5);
    EXPECT_EQ(Find<Listener>("Lever")->uses, 1);
    StandAt({0, 0, -3});
    EXPECT_TRUE(Find("Markers/Crosshair")->IsActive());
    EXPECT_FALSE(Find("Tap Icon")->IsActive());
}

using Health = LevelTest;

TEST_F(Health, TheTextRoundsToEvenAndTakesItsColourFromTheExactValue) {
    PlayArena();
    const Color yellow{1, 235 / 255.f, 4 / 255.f};
    // 40.5 lies halfway and rounds to the even 40, but stays white because the colour is chosen
    // from 40.5 itself. Exactly 40 is already yellow. The outer rows show the text held between 0
    // and 200.
    const std::tuple<float, std::string, Color> rows[] = {{250, "HP: 200", Color::white},
                                                          {40.5f, "HP: 40", Color::white},
                                                          {40, "HP: 40", yellow},
                                                          {25, "HP: 25", Color::red},
                                                          {-5, "HP: 0", Color::red}};
    for (const auto& [hitPoints, text, color] : rows) {
        // Heals by the difference, which is negative when the row lies below the current health.
        // Lowering health this way must not raise the pain flash.
        Player().HealPlayer(hitPoints - Player().hitPoints);
        EXPECT_EQ(UIInformationManager::instance->m_HealthText->text, text);
        EXPECT_EQ(UIInformationManager::instance->m_HealthText->color, color) << hitPoints;
    }
    EXPECT_FALSE(Find("Pain Flash")->IsActive());
}

TEST_F(Health, ArmourCutsAHitAfterItWasJudgedLethal) {
    PlayArena();
    PowerUp::armor = 1;
    Player().hitPoints = 8;
    Player().ApplyDamage(10);
    PowerUp::armor = 0;
    // Armour lets 6.7 of the 10 points through, so 8 becomes 1.3. The revive is offered all the
    // same, because the full 10 was compared with the 8 before the cut.
    EXPECT_NEAR(Player().hitPoints, 1.3f, 0.001f);
    EXPECT_TRUE(IsReviveOffered());
}

TEST_F(Health, AHeadUnderWaterTakesFifteenEvenlySpacedDrinksToDie) {
    PlayArena("- {template: zones/water, position: [40, 4, 0], with: {size: [20, 8, 20]}}");
    Walker().Teleport({40, 1, 0});
    while (!Walker().holdingBreath) StepFrames();
    int frames = 0;
    // The cap of 2700 frames ends the loop if the player never drowns.
    while (!IsReviveOffered() && frames < 45 * 60) {
        StepFrames();
        ++frames;
    }
    // At 7 points a drink, 100 points last 15 drinks. The first comes after 15 s and 14 gaps of
    // 1.75 s follow, so death falls at 39.5 s, or 2370 frames.
    EXPECT_EQ(frames, RoundToInt((15 + 14 * 1.75) * 60))
        << "15 s of breath, then 7 points at a time";
}

TEST_F(Health, ADamageZoneHurtsAtIntervalsAndTheFlashFades) {
    PlayArena("- {template: zones/damage, position: [5, 0.5, 0], with: {damage: 7.9, delay: 1}}");
    StandAt({5, 0, 0});
    Step(1);
    // Two hits have landed, and each took 7 rather than 7.9: 100 - 14 = 86.
    EXPECT_EQ(Player().hitPoints, 86);
    EXPECT_TRUE(Find("Pain Flash")->IsActive());
    StandAt({});
    Step(1.5);
    EXPECT_FALSE(Find("Pain Flash")->IsActive());
}

TEST_F(Health, AnEnemyOfManyCollidersDiesOnceInTheAbyss) {
    PlayArena(R"(
        - name: Foe
          tag: Enemy
          components: [Listener, BoxCollider]
          position: [9, 5, 0]
          children: [{name: Head, tag: HitBox, components: [BoxCollider]}]
        - {name: Stone, position: [0, -20, 0], components: [Listener, BoxCollider]})");
    Find("Foe")->transform().SetPosition({9, -20, 0});
    Step(0.2);
    // Both the body and the head collider enter the abyss, but one death is reported. The stone
    // has no Enemy tag and gets none.
    EXPECT_EQ(Find<Listener>("Foe")->deaths, 1);
    EXPECT_EQ(Find<Listener>("Stone")->deaths, 0);
}

TEST_F(Health, StarvingAndAHeldRestartKeyEachReloadTheLevelOnce) {
    PlayArena();
    int loads = 0;
    Scenes::Loaded().Add(*UIManager::instance, [&](const SceneInfo&, LoadMode mode) {
        // Additive loads are left out, so the count rises only when the level itself is replaced.
        loads += mode == LoadMode::Replace;
    });
    Player().usePlayerHunger = true;
    Player().hungerPoints = 100;
    Player().hitPoints = 5;
    Step(5);
    EXPECT_EQ(loads, 1);

    Drive("key F5 down");
    Step(1.5);
    // The key has been down for 1.5 s, and a held key must not stack up further fades.
    EXPECT_EQ(FindAll<LevelLoadFade>().size(), 1);
    Drive("key F5 up");
    Step(4);
    EXPECT_EQ(loads, 2);
}

using Clock = LevelTest;

TEST_F(Clock, CountsDownToTheGoalAndThenTurnsRedAndSaysThePrizeIsLost) {
    PlayArena("- {name: Goals, components: [TimeManager]}", Controls::Keys, "Level2");
    Player().countingDownMinutes = 1;
    Player().countingDownSeconds = 1;
    const Ref<Text> timer = UIInformationManager::instance->m_TimerText;
    const Ref<Object> outOfTime = UIInformationManager::instance->m_OutOfTime;
    Step(1.5);
    // Two ticks have passed, taking 1:01 across the minute to 0:59.
    EXPECT_EQ(timer->text, "0:59");
    EXPECT_FALSE(outOfTime->IsActive());
    Player().countingDownSeconds = 1;
    Step(1);
    // The message comes first; the timer stays white until the next tick shows 0:00 in red.
    EXPECT_EQ(timer->color, Color::white);
    EXPECT_THAT(Texts(), testing::Contains(testing::HasSubstr("Time is up")));
    Step(1);
    EXPECT_EQ(timer->text, "0:00");
    EXPECT_EQ(timer->color, Color::red);
    Player().StopClock();
    Step(2);
    // The 3.5 s played before the stop count as 4, and the 2 s after it add nothing.
    EXPECT_EQ(Player().GetSeconds(), 4);
}

TEST_F(Clock, ThePauseKeyUndoesOnlyItsOwnPauseAndKeepsBulletTime) {
    PlayArena();
    TapKey("T");
    Step(1);
    TapKey("Pause");
    EXPECT_EQ(Time::Scale(), 0);
    TapKey("Pause");
    EXPECT_FLOAT_EQ(Time::Scale(), Player().bulletTimeSpeed);

    Player().SlowMo();
    Step(2.5);
    EXPECT_EQ(Time::Scale(), 1);
    // This pause was not made by the key, so pressing the key must leave the scale at 0.
    Time::SetScale(0);
    TapKey("Pause");
    EXPECT_EQ(Time::Scale(), 0);
}

} // namespace

} // namespace cubeburst
