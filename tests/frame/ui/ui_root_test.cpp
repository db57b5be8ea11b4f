/*
 * Checks the interface that outlives single scenes: the loading screen, the choice between two
 * copies of the root, stored sensitivities, weapon slots, touch controls, the fader and scaling by
 * screen size. Most tests play an arena and reach the interface through `UIManager::instance`,
 * which a scene load may replace, so it is read again after one. The last test launches without an
 * arena and checks the delayed sign-in. Several tests stop game time to show that waiting goes on
 * without it.
 */
#include "engine/content/formats.h"
#include "engine/ui/control.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frame/launch_controller.h"
#include "frame/locator.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/ui/hud/radar.h"
#include "frame/ui/hud/ui_game_play.h"
#include "frame/ui/ui_fader.h"
#include "frame/ui/ui_loading.h"
#include "frame/ui/ui_manager.h"
#include "player/input/joystick.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"
#include "support/level_test.h"

namespace cubeburst {
namespace {

using UIRoot = LevelTest;

// Registers a scene under the name that loading will ask for; without `yaml` it is empty.
void Provide(const std::string& scene, std::string_view yaml = "objects: []") {
    Content::ProvideDocument("scenes/" + scene, ParseYaml(yaml, scene));
}

TEST_F(UIRoot, TheLoadingScreenClosesEvenWhenAPausedGameIsLeft) {
    PlayArena();
    Provide("Elsewhere");
    // With time at a standstill, a loading screen that counted scaled seconds would never close.
    Time::SetScale(0);
    // Collects the callbacks in the order they run: closing comes first, then the word that the
    // scene is loaded.
    std::string calls;
    UIManager::LoadScene("Elsewhere", [&] { calls += "loaded " + SceneManagement::Name(); });
    UIManager::instance->loader->AddOnClose([&] { calls += "closed, "; });
    Step(0.2);
    EXPECT_THAT(Texts(), testing::Contains(testing::StartsWith("Loading ")));
    Step(1);
    // No such scene was provided. The screen must still end up closed, and neither callback may
    // add to `calls` again.
    UIManager::LoadScene("NoSuchScene");
    Step(1);
    EXPECT_EQ(calls, "closed, loaded Elsewhere");
    EXPECT_FALSE(Find("Loading Screen")->IsActive());
}

TEST_F(UIRoot, OnlyTheTutorialsCopyReplacesItOrIsReplaced) {
    PlayArena();
    // Each pair says whether the new copy is the tutorial's and whether it replaces the present
    // one. An ordinary copy gives way to an ordinary one, the tutorial's then takes over, and the
    // next ordinary copy replaces the tutorial's.
    const std::pair<bool, bool> copies[] = {{false, false}, {true, true}, {false, true}};
    for (const auto& [isTutorial, replaces] : copies) {
        // Held across the load, so that the old copy can be asked afterwards whether it was
        // destroyed.
        const Ref<UIManager> before = UIManager::instance;
        Load(fmt::format("[{{template: ui_root, set: {{UIManager: {{isTutorial: {}}}}}}}]",
                         isTutorial));
        EXPECT_EQ(Locator::Get<UIManager>(), UIManager::instance);
        StepFrames();
        EXPECT_EQ(before.WasDestroyed(), replaces);
        EXPECT_EQ(FindAll<UIManager>().size(), 1);
        EXPECT_EQ(Locator::Get<UIGamePlay>(), UIManager::instance->gameplay);
    }
}

TEST_F(UIRoot, SensitivitiesLastFromLaunchToLaunch) {
    PlayArena();
    EXPECT_EQ(UIManager::instance->GetCameraSensitivity(), 1);
    // The camera slider counts in tenths: 15 is read back as 1.5 after the second launch.
    UIManager::instance->m_CameraSlider->SetValue(15);
    UIManager::instance->m_MovementSlider->SetValue(16);
    PlayArena();
    EXPECT_EQ(UIManager::instance->GetCameraSensitivity(), 1.5f);
    EXPECT_EQ(UIManager::instance->gameplay->joystick()->radius, 40);
}

TEST_F(UIRoot, PickUpSlotsAreEmptiedByEachLevelButNotByAnOverlay) {
    PlayArena();
    UIGamePlay& hud = *UIManager::instance->gameplay;
    const auto sprite = Player().weaponManager->SpawnWeapon(WeaponID::Musket, 1)->mySprite;
    // The additive load must leave the picked-up weapon's sprite in the last slot; the full load
    // below it must put the empty sprite back but keep all six slots.
    Provide("Overlay");
    Scenes::Load("Overlay", LoadMode::Additive);
    Step(0.1);
    EXPECT_EQ(hud.weaponSlotsImages.at(5)->sprite, sprite);

    Scenes::Load("ArenaLevel");
    Step(0.1);
    EXPECT_EQ(hud.weaponSlots.size(), 6);
    EXPECT_EQ(hud.weaponSlotsImages.at(5)->sprite, hud.emptySprite);
}

TEST_F(UIRoot, ThumbControlsAreLargeApartAndOnEveryScreen) {
    // The shapes are 16:9, 20:9 and 4:3. The size is set before the arena is played, so the layout
    // is built for it.
    for (const IVec2& size : {IVec2(1280, 720), IVec2(2400, 1080), IVec2(1024, 768)}) {
        options.engine.screenSize = size;
        PlayArena({}, Controls::Touch);
        // All slots are switched on, so the buttons are checked at their most crowded.
        for (const Ref<Button>& slot : UIManager::instance->gameplay->weaponSlots)
            Switch(slot, true);
        Find("zoom_button")->SetActive(true); // bare hands hide it
        StepFrames();
        const Rect screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
        // Starts with the joystick's base; each button is compared with those before it and then
        // added, which covers every pair once.
        std::vector<Rect> taken{Placement::Of(*Find("Joystick Area/Base")).ScreenRect()};
        for (const Ref<Button>& button : Find("HUD")->GetAllInChildren<Button>()) {
            SCOPED_TRACE(button->object().name);
            const Rect area = Placement::Of(button->object()).ScreenRect();
            // On a screen 720 pixels high a button must be at least 64.8 pixels high.
            EXPECT_GE(area.height, 0.09f * screen.height);
            EXPECT_TRUE(screen.Contains(area.Min()) && screen.Contains(area.Max()));
            for (const Rect& other : taken) {
                const Rect shared = Intersection(area, other);
                // Areas overlap only when the shared part has both width and height, so touching
                // edges are allowed.
                EXPECT_LE(std::min(shared.width, shared.height), 0);
            }
            taken.push_back(area);
        }
        // The joystick and at least 13 buttons; this keeps the loop from passing because it found
        // too few.
        EXPECT_GE(taken.size(), 14);
    }
}

TEST_F(UIRoot, TheFaderCoversAndClearsAsOftenAsItIsAsked) {
    game->CreatePersistentObjects();
    UIFader& fader = *UIFader::instance;
    std::vector<float> alphas;
    const auto note = [&] { alphas.push_back(fader.image->color.a); };
    for (int round = 0; round < 2; ++round) {
        // The same function serves both moments, so it notes 1 when the screen is covered and 0
        // when it is clear. A callback left over from the first round would add a fifth value.
        fader.Fade(note, note);
        Step(1.2);
    }
    EXPECT_THAT(alphas, testing::ElementsAre(1, 0, 1, 0));
}

TEST_F(UIRoot, OldStyleTextsAndTheRadarGrowWithTheScreenByTenths) {
    game->engine.SetScreenSize({1080, 720});
    Load(R"(
- name: Panel
  components: [{Text: {fontSize: 20}}, {NewRadarScript: {enabled: false, distance: 50}}, {TextScalingScript: {m_TapText: ., m_RadarDistance: .}}])");
    // Both values grow by the same factor of 2.6: 20 becomes 52, and the radar's 50 becomes 130
    // although that component is disabled.
    EXPECT_EQ(Find<Text>("Panel")->fontSize, 52);
    EXPECT_EQ(Find<NewRadarScript>("Panel")->distance, 130);
}

using Launching = SceneTest;

TEST_F(Launching, SignsInAfterFiveSecondsOnlyWithConsentAndKeepsProgress) {
    // The first round runs without consent, then stores consent and level 7 for the second, which
    // must find both after the restart.
    for (const bool consent : {false, true}) {
        game->CreatePersistentObjects();
        EXPECT_EQ(Preferences::GetInt(Pref::kNextLevelIndex), consent ? 7 : 1);
        int signIns = 0;
        LaunchController::m_action.Add(*LaunchController::Instance, [&] { ++signIns; });
        // The five seconds must pass even while the game is paused.
        Time::SetScale(0);
        Step(4.9);
        EXPECT_EQ(signIns, 0);
        // Brings the total to 5.2 s, just past the delay.
        Step(0.3);
        EXPECT_EQ(signIns, consent ? 1 : 0);

        Preferences::SetInt(Pref::kGameServicesConsent, 1);
        Preferences::SetInt(Pref::kNextLevelIndex, 7);
        Restart();
    }
}

} // namespace

} // namespace cubeburst
