/*
 * Runs the quality switching, the older score and menu screens, the card shop and the menu
 * prototype as whole scenes and checks what a player would see. The quality tests feed frames of a
 * chosen length straight to the engine and read the global level after ten seconds of them. The
 * other tests play a scene, with any preferences it needs written first, then click or touch and
 * step time before they look at texts, objects and saved values. Quality level, time scale and
 * preferences are shared state, so the order of steps within a test matters.
 */
#include "engine/render/quality.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/text.h"
#include "frame/adaptive_quality.h"
#include "frame/preference_keys.h"
#include "levels/prototypes/cards.h"
#include "levels/prototypes/menu_prototype.h"
#include "player/props/power_up.h"
#include "support/level_test.h"

namespace cubeburst {
namespace {

using testing::Contains;
using testing::Not;

class AdaptiveQuality : public SceneTest {
protected:
    AdaptiveQuality() {
        Load("[{components: [QualitySwitch], children: [{name: Manager, components: "
             "[QualityManager]}]}]");
    }

    /// One evaluation's worth of frames.
    QualityLevel RunAt(int rate) {
        // Ten seconds at whatever rate is given: at 15 this runs 150 frames of 1/15 second, at 60
        // it runs 600 frames of 1/60.
        for (int frame = 0; frame < 10 * rate; ++frame) game->engine.RunFrame(1.0 / rate, false);
        return Quality::Level();
    }
};

TEST_F(AdaptiveQuality, StepsWithinItsLevelsAndGivesUpWhenItFlickers) {
    EXPECT_EQ(RunAt(60), QualityLevel::High);
    EXPECT_EQ(RunAt(15), QualityLevel::Medium);
    EXPECT_EQ(RunAt(15), QualityLevel::Low);
    EXPECT_EQ(RunAt(15), QualityLevel::Low);
    EXPECT_EQ(RunAt(60), QualityLevel::Medium);
    // The fall back to Low right after the rise to Medium is the flicker. From here a smooth 60 no
    // longer raises the level, and the manager itself is gone.
    EXPECT_EQ(RunAt(15), QualityLevel::Low);
    EXPECT_EQ(RunAt(60), QualityLevel::Low);
    EXPECT_FALSE(FindFirst<QualityManager>());
}

TEST_F(AdaptiveQuality, SettlesDespiteAPauseAndStartsAgainInTheNextScene) {
    Time::SetScale(0);
    // Frames run while the scale is 0 must not keep the scene from settling: after the four steady
    // rounds at 30, even a round at 15 leaves the level at High.
    RunAt(500);
    Time::SetScale(1);
    for (int round = 0; round < 4; ++round) RunAt(30);
    EXPECT_EQ(RunAt(15), QualityLevel::High);
    // Settling holds for one scene only, so the same slow round now takes a step down.
    Load("[]", "Next");
    EXPECT_EQ(RunAt(15), QualityLevel::Medium);
}

TEST_F(AdaptiveQuality, AfterCalmScenesOneStepSettlesTheScene) {
    for (const char* scene : {"Calm", "Calmer"}) {
        // The first pass runs in the fixture's own scene and the second in Calm, so the step below
        // is taken in Calmer, after two scenes without a change.
        for (int round = 0; round < 4; ++round) RunAt(30);
        Load("[]", scene);
    }
    EXPECT_EQ(RunAt(15), QualityLevel::Medium);
    EXPECT_EQ(RunAt(15), QualityLevel::Medium) << "the step was the last of this scene";
    Load("[]", "Busy");
    EXPECT_EQ(RunAt(15), QualityLevel::Low);
}

class SideScenes : public LevelTest {
protected:
    void Tap(Vec2 point) {
        for (const char* phase : {"down", "up"}) {
            Finger(phase, 0, point);
            // Frames between the phases let the game see the finger down before it is lifted.
            StepFrames(2);
        }
    }
};

TEST_F(SideScenes, TheOlderScoreScreenLoadsTheNextLevelOnce) {
    PowerUp::SetToday(Pref::kLastPowerUpDay);
    Preferences::SetInt(Pref::kKilled, 7);
    Preferences::SetInt(Pref::kNextLevel, Scenes::IndexOf("CardShop"));
    Play("OlderScreens");
    EXPECT_THAT(Texts(), Contains("You Killed 7 Enemies"));
    EXPECT_EQ(Preferences::GetFloat(Pref::kSensitivity), 3);
    Click("Settings Tab");
    Step(0.1);
    EXPECT_THAT(Texts(),
                testing::AllOf(Contains("Back To Menu"), Not(Contains("You Killed 7 Enemies"))));
    Click("Score Tab");
    Step(0.1);

    int loads = 0;
    const Ref<Object> overlay = Find("LoadingObject");
    // The listener is tied to the overlay, which has to outlive the old scene to count this load.
    // By the end the overlay must be gone too, which the Ref shows by turning false.
    Scenes::Loaded().Add(*overlay, [&](const SceneInfo&, LoadMode) { ++loads; });
    Tap({340, 520});
    Step(2);
    EXPECT_EQ(Scenes::Active().name, "CardShop");
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(overlay);
}

TEST_F(SideScenes, TheOlderMenuSellsForGoldAndKeepsLockedLevelsShut) {
    Preferences::SetInt(Pref::kCurrency, 100);
    Play("OlderMenu");
    for (const char* gun : {"Old Sword", "Old Sword", "Old Crossbow"}) Click(gun);
    // The three clicks may take only 60 of the 100 between them.
    EXPECT_EQ(Preferences::GetInt(Pref::kCurrency), 40);
    EXPECT_THAT(Texts(), testing::IsSupersetOf({"Owned", "60"}));

    // The level is provided before the click, so staying in the menu shows that the lock held and
    // not that the scene was missing.
    Content::Provide("scenes/Level3", "objects: []");
    Click("Level3");
    Step(1);
    EXPECT_EQ(Scenes::Active().name, "OlderMenu");
    Preferences::SetInt(Pref::LevelUnlocked(3), 1);
    Preferences::SetInt(Pref::kLocksChanged, 1);
    StepFrames();
    EXPECT_FALSE(Find("Lock 3")->IsActive());
    EXPECT_TRUE(Find("Lock 2")->IsActive());
    Click("Level3");
    EXPECT_TRUE(StepUntil([] { return Scenes::Active().name == "Level3"; }));
}

TEST_F(SideScenes, TheCardShopOpensTheRightPopUpAndEquips) {
    Play("CardShop");
    const Ref<Object> page = Find("Collection/Page");
    EXPECT_EQ(page->Child(0)->Get<LayoutRect>()->Size(), Vec2(900, 12 + 2 * 190));
    Drive(fmt::format("click {}", page->Child(0)->Child(3)->Id()));
    Click("Equip");
    EXPECT_TRUE(Find("Weapon Details")->IsActive());
    Tap({40, 400});
    EXPECT_FALSE(Find("Weapon Details")->IsActive());

    Click("Ammo");
    Click("Ammo");
    // Choosing the same tab twice must still leave one child under the page, so its content is
    // replaced and not added to.
    EXPECT_EQ(page->ChildCount(), 1);
    Drive(fmt::format("click {}", page->Child(0)->Child(0)->Id()));
    EXPECT_THAT(Texts(), Contains("A full load"));
    Click("Ammo Offer/Close");

    Click("Equipped Tab");
    EXPECT_EQ(Find<Text>("Slot 2/Cost/Label")->text, "5");
    Click("Shop Tab");
    Step(0.1);
    EXPECT_THAT(Texts(), testing::IsSupersetOf({"Shard Shop", "12.5"}));

    const Ref<WeaponStatusProgressBar> bar = Find<WeaponStatusProgressBar>("Damage");
    bar->FillInformation(30, 10, 120);
    // 30 of 120 fills a quarter; the 10 appears in the text but not in this bar. A maximum of 0
    // must give an empty bar instead of a division by zero.
    EXPECT_EQ(bar->_CurrentProgressBar->fillAmount, 0.25f);
    EXPECT_EQ(bar->_StatusText->PlainText(), "30+10");
    bar->FillInformation(30, 10, 0);
    EXPECT_EQ(bar->_CurrentProgressBar->fillAmount, 0);
}

TEST_F(SideScenes, TheMenuPrototypeTurnsTheHeroAndMovesBetweenViews) {
    Play("MenuPrototype");
    for (const float startX : {100.f, 640.f}) { // beside the zone, and in it
        Finger("down", 0, {startX, 360});
        StepFrames(2);
        Finger("move", 0, {startX + 20, 360});
        StepFrames(2);
        Finger("up", 0, {startX + 20, 360});
        StepFrames(2);
    }
    // Only the drag that began at 640 may turn the hero. Both drags go 20 to the right, so a turn
    // from the first would add to the angle read here.
    EXPECT_NEAR(Find("Hero")->transform().EulerAngles().y, 140, 0.1);

    Click("To Shop");
    Step(2);
    EXPECT_EQ(Find<CanvasGroup>("Home View")->alpha, 0);
    EXPECT_THAT(Find("Main Camera")->transform().Position(),
                IsNear(Find("Side Pose")->transform().Position(), 0.15f));
    Click("Offer");
    Step(0.3);
    EXPECT_THAT(Texts(), Contains("Not now"));

    WiggleEffect::Shake(0.1f, 0, 0.2f);
    // Read after the shake is asked for but before another frame runs, so this is the place the
    // camera has to come back to.
    const Vec3 rest = Find("Main Camera")->transform().Position();
    Step(0.5);
    EXPECT_THAT(Find("Main Camera")->transform().Position(), IsNear(rest, 0.01f));
}

} // namespace
} // namespace cubeburst
