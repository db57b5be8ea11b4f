/*
 * Drives the menus, the map, the pop-ups and the pause as a player would, by key, controller,
 * click or message, and checks which screen is showing, which scene is reached and what was saved.
 * Most tests launch the game with empty scenes in place of the slow ones, enter one scene and step
 * until the expected result. The managers and shared pop-ups live on across scene loads, so a test
 * can hold them through a change of scene. Preferences, the date and the time scale are set before
 * the step that reads them.
 */
#include "engine/content/settings.h"
#include "engine/ui/image.h"
#include "engine/ui/placement.h"
#include "engine/ui/text.h"
#include "frame/back_button_manager.h"
#include "frame/data.h"
#include "frame/internet_ping.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "frame/ui/menu/ui_difficulty_selection.h"
#include "levels/economy/block_currency.h"
#include "levels/guided/tutorial_manager.h"
#include "levels/results/result_screen_controller.h"
#include "platform/java_bridge.h"
#include "platform/links.h"
#include "platform/permissions.h"
#include "platform/platform.h"
#include "player/props/power_up_manager.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"
#include "support/analytics_log.h"
#include "support/level_test.h"

namespace cubeburst {
namespace {

using namespace std::chrono;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;
using testing::StartsWith;

class MenusTest : public LevelTest {
protected:
    /// Launches with bare scenes in place of those that take long to build.
    void LaunchBare(const std::string& scene, const std::string& kept = "") {
        // The empty scenes go in after the boot and before the requested scene is entered. The
        // kept scene retains its real content, as does any scene outside the list, such as Level2
        // or Credits. With nothing kept, even the requested Menu is empty and just the shared
        // interface remains.
        Launch("Boot");
        for (const std::string bare :
             {"Menu", "LevelSelect", "Level1", "Level4", "Tutorial", "WeaponUpgrade"}) {
            if (bare != kept) Content::Provide("scenes/" + bare, "objects: []");
        }
        Enter(scene);
    }

    // Runs three frames without checking that the scene arrived; use Reaches where the arrival
    // matters.
    void Enter(const std::string& scene) {
        Scenes::Load(scene);
        StepFrames(3);
    }

    // The name can change while the loading screen still covers the scene, so both conditions must
    // hold in the same frame.
    bool Reaches(std::string_view scene, double seconds = 3) {
        return StepUntil(
            [&] { return SceneManagement::Name() == scene && !Shown("Loading Screen"); }, seconds);
    }

    void Back() {
        TapKey("Escape");
        StepFrames(2);
    }

    void TapPad(std::string_view button) {
        // Press and release get two frames apiece, so that they are not merged into one.
        for (const int value : {1, 0}) {
            Drive(fmt::format("pad {} {}", button, value));
            StepFrames(2);
        }
    }

    static bool Shown(std::string_view path) { return Find(path)->IsActive(); }
    static const std::vector<std::string>& Links() { return Platform::Current().links->Opened(); }
};

TEST_F(MenusTest, ALaunchAfterTheTutorialReachesTheMenuQuicklyAndPaysTheFirstGift) {
    Preferences::SetInt(Pref::kTutorial, Pref::kTutorialPassed);
    Launch();
    Step(1.2);
    EXPECT_EQ(SceneManagement::Name(), "Splash");
    // The splash is still up at 1.2 s and must give way to the menu by 1.7 s.
    ASSERT_TRUE(Reaches("Menu", 0.5));
    StepFrames(2);
    // The gift pop-up hides the menu until it has been accepted.
    EXPECT_FALSE(Shown("Menu Canvas"));

    TapKey("Return");
    Step(0.7);
    EXPECT_THAT(Texts(), Contains("+ 25 cubes"));
    Step(1.5);
    EXPECT_THAT(Texts(), testing::IsSupersetOf({"PLAY", "x 25"}));
}

TEST_F(MenusTest, TheFirstPlayStartsLevelOneAndLaterOnesOpenTheMap) {
    LaunchBare("Menu");
    Click("Column/Play");
    ASSERT_TRUE(Reaches("Level1"));
    EXPECT_FALSE(Shown("Menu Canvas"));

    Enter("Menu");
    // The second play goes through the controller, so both routes to the button are covered.
    TapPad("a");
    EXPECT_TRUE(Reaches("LevelSelect", 0.2));
}

TEST_F(MenusTest, TheDailyRewardFollowsTheStreak) {
    // Starts away from the menu so that the first visit in the table is the first to pay. Keeping
    // Menu here leaves its content to the text provided next.
    LaunchBare("Credits", "Menu");
    Content::Provide("scenes/Menu", R"(objects:
      - components: [{DailyRewardManager: {day1Reward: 1, day2Reward: 2, day3Reward: 3, day4Reward: 4,
                                           day5Reward: 5, day6Reward: 6, day7Reward: 7}}])");
    // Day n pays n, so the amount tells which day of the streak was reached. A visit on 2 February
    // pays 2; with the 3rd missed, the 4th pays 1 again. On 18 February the seventh day pays 7, a
    // second visit pays 1 for the new cycle, and a third pays nothing. The streak does not carry
    // over the new year.
    const std::pair<year_month_day, int> visits[] = {
        {2025y / 2 / 1, 1},  {2025y / 2 / 1, 0},  {2025y / 2 / 2, 2},
        {2025y / 2 / 4, 1},                       // a day missed
        {2025y / 2 / 5, 2},  {2025y / 2 / 12, 1}, // the same weekday, a week on
        {2025y / 2 / 13, 2}, {2025y / 2 / 14, 3}, {2025y / 2 / 15, 4},
        {2025y / 2 / 16, 5}, {2025y / 2 / 17, 6}, {2025y / 2 / 18, 7},
        {2025y / 2 / 18, 1}, // the next cycle starts at once
        {2025y / 2 / 18, 0}, {2025y / 2 / 19, 2}, {2025y / 12 / 31, 1},
        {2026y / 1 / 1, 1},
    };
    for (const auto& [date, paid] : visits) {
        // Starting at Max shows that a reward may lift the balance above it: a payout clipped
        // there would read as 0.
        BlockCurrency::SetBalance(BlockCurrency::Max);
        // The date must be set before entering, because the reward is worked out as the menu
        // loads.
        Time::SetDate(date);
        Enter("Menu");
        EXPECT_EQ(BlockCurrency::Balance() - BlockCurrency::Max, paid)
            << "day " << Time::Today().dayOfYear;
    }
}

TEST_F(MenusTest, TheBackKeyUnwindsTheMenuOneScreenAtATime) {
    Launch("Menu");
    StepFrames(2);
    // The daily reward lies on top and has to go first, or the clicks below would not reach the
    // menu.
    Back();
    EXPECT_FALSE(Shown("DailyRewardPopUp"));

    Click("Menu Canvas/Options");
    Click("Links/Privacy");
    EXPECT_THAT(Texts(), Contains(HasSubstr("published by Halvenmoor Studio")));
    Back();
    Click("Links/Rate");
    // The rating hides the settings while it is open, and going back from it restores them.
    EXPECT_FALSE(Shown("UI Root/Settings"));
    Back();
    EXPECT_TRUE(Shown("UI Root/Settings"));
    Back();
    EXPECT_FALSE(Shown("UI Root/Settings") || Shown("UI Root/Pause") || Shown("Quit Prompt"));

    // With nothing left to close, back toggles the quit prompt: open, closed, and open again for
    // the answer.
    Back();
    Back();
    EXPECT_FALSE(Shown("Quit Prompt"));
    Back();
    // On this prompt the Decline answer is the one that quits.
    Click("Quit Prompt/Window/Body/Answers/Decline");
    EXPECT_TRUE(Engine::Current().IsQuitRequested());
}

TEST_F(MenusTest, TheBackKeyLeadsToTheMenuWithOneLoad) {
    LaunchBare("Menu");
    int loads = 0;
    // The manager outlives the scenes, so the handler tied to it keeps counting across all four
    // rounds.
    Scenes::Loaded().Add(*BackButtonManager::instance,
                         [&](const SceneInfo&, LoadMode) { ++loads; });
    for (const std::string scene : {"LevelSelect", "Tutorial", "WeaponUpgrade", "Credits"}) {
        Enter(scene);
        // An open offer would take the back key for itself, and the scene would not be left.
        Find("Power-up Offer")->SetActive(false);
        // Entering the scene was itself a load, so the count restarts here.
        loads = 0;
        Back();
        EXPECT_TRUE(Reaches("Menu")) << scene;
        // Extra frames give a second, unwanted load the chance to show up.
        StepFrames(5);
        EXPECT_EQ(loads, 1) << scene;
        EXPECT_FALSE(Shown("Quit Prompt")) << scene;
    }
}

TEST_F(MenusTest, OnTheMapTheBackKeyClosesTheOfferAndThenTheLevelsPanel) {
    LaunchBare("LevelSelect", "LevelSelect");
    Back();
    EXPECT_FALSE(Shown("Power-up Offer"));
    Click("World0/Platform 1");
    Step(1);
    ASSERT_TRUE(Shown("LevelSelectCanvas/Info"));
    Back();
    Step(1);
    EXPECT_FALSE(Shown("LevelSelectCanvas/Info"));
    EXPECT_EQ(SceneManagement::Name(), "LevelSelect");
}

TEST_F(MenusTest, AfterAClearedLevelTheMapOpensTheNextCardOnlyOnceTheOfferHasGone) {
    // Both values have to be saved before the map loads, since they make it open the next level's
    // card.
    Preferences::SetInt(Pref::kLevelToZoom, 2);
    Preferences::SetInt(Pref::kComesFromMenu, 1);
    LaunchBare("LevelSelect", "LevelSelect");
    Step(4);
    EXPECT_TRUE(Shown("Power-up Offer/Window"));
    // Four seconds on, the card is still waiting behind the offer; it follows within two seconds
    // of the offer closing.
    EXPECT_FALSE(Shown("LevelSelectCanvas/Info")) << "one pop-up at a time";
    Back();
    Step(2);
    EXPECT_FALSE(Shown("Power-up Offer/Window"));
    EXPECT_TRUE(Shown("LevelSelectCanvas/Info"));
}

TEST_F(MenusTest, TheDailyRewardLeavesTheCubeCounterInSight) {
    LaunchBare("Menu", "Menu");
    Step(1);
    ASSERT_TRUE(Shown("DailyRewardPopUp"));
    const Rect counter = Placement::Of(*Find("Balance/Cubes")).ScreenRect();
    for (const char* part : {"DailyRewardPopUp/Window/Close", "DailyRewardPopUp/Window/Banner"}) {
        const Rect shared = Intersection(counter, Placement::Of(*Find(part)).ScreenRect());
        // Rectangles that merely share an edge have an overlap of zero width or height, so
        // touching is allowed.
        EXPECT_EQ(shared.width * shared.height, 0) << part;
    }
}

TEST_F(MenusTest, TheBackKeySkipsTheCountUpAndLeavesTheRatingForTheMap) {
    PlayArena({}, Controls::Keys, "Level3");
    // Loading the results scene a second time would add another copy of its controller.
    if (!Scenes::IsLoaded(SceneName::kPointSystem))
        Scenes::Load(SceneName::kPointSystem, LoadMode::Additive);
    StepFrames(5);
    // The controller is inactive until the results open, so a plain search would miss it.
    FindFirst<ResultScreenController>(Search::IncludeInactive)->Open();
    Step(0.5);
    // The first back ends the count-up instead of asking to leave, and the gold shows half a
    // second later.
    Back();
    EXPECT_FALSE(Shown("Leave Prompt"));
    Step(0.5);
    EXPECT_TRUE(Shown("Results/Gold"));
    Click("Buttons/Next");
    ASSERT_TRUE(Shown("Rate Us"));
    Back();
    EXPECT_TRUE(Reaches("LevelSelect"));
}

TEST_F(MenusTest, LeavingALevelForTheMenuReportsTheVideosWatchedThere) {
    LaunchBare("Level2");
    // Level2 is built in full, hence the long limit.
    ASSERT_TRUE(Reaches("Level2", 20));
    // The log goes in after the level has loaded, so it holds what leaving reports and not the
    // start-up events.
    AnalyticsLog& log = AnalyticsLog::Install();
    const Value analytics = Drive("find AnalyticsManager")["objects"];
    ASSERT_EQ(analytics.Items().size(), 1);
    Drive(fmt::format("send {} IncrementAmmoWatches", analytics.At(0)["id"].AsInt()));
    Drive("load Menu");
    ASSERT_TRUE(Reaches("Menu"));
    EXPECT_THAT(log.names, IsSupersetOf({"DeathVideoWatched", "AverageEasyDeathVideoWatched",
                                         "AverageMediumDeathVideoWatched",
                                         "AverageHardDeathVideoWatched", "AmmoVideoWatched"}));
    // Four death events take indices 0 to 3, which puts the ammo event at 4.
    EXPECT_EQ(log.names.at(4), "AmmoVideoWatched") << "the death watches go first";
    EXPECT_EQ(log.last["DeathVideoWatched"],
              Value::MapOf({{"Total", 0}, {"Session", 0}, {"Level", 0}}));
    EXPECT_EQ(log.last["AverageHardDeathVideoWatched"].Members().size(), 18);
    // One watched video counts once in the total, the session and the level alike.
    EXPECT_EQ(log.last["AmmoVideoWatched"],
              Value::MapOf({{"Total", 1}, {"Session", 1}, {"Level", 1}}));
}

TEST_F(MenusTest, TheGameStaysPausedThroughSettingsAndRateUsUntilThePauseCloses) {
    PlayArena();
    TapPad("start");
    // The bare arena has no goal, so the pause must not announce one.
    EXPECT_THAT(Texts(), Not(Contains(StartsWith("Finish mission"))));
    for (const char* button : {"dpdown", "dpdown", "a"}) TapPad(button);
    ASSERT_TRUE(Shown("UI Root/Settings"));
    EXPECT_THAT(Texts(), IsSupersetOf({"Look sensitivity", "100%"}));
    // Each press lowers the sensitivity by ten points, from 100% to 70%.
    for (int press = 0; press < 3; ++press) TapPad("dpleft");
    EXPECT_THAT(Texts(), Contains("70%"));
    Click("Frame Rate");
    Click("Links/Rate");
    Click("Later");
    // Closing the rating has brought the settings back, so this press closes those and uncovers
    // the pause, still at scale 0.
    Back();
    EXPECT_TRUE(Shown("UI Root/Pause"));
    EXPECT_EQ(Time::Scale(), 0);

    Back();
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(Shown("Leave Prompt"));
    EXPECT_TRUE(Shown("Look Area"));
    // During play, with no pop-up open, the same key offers to leave.
    Back();
    EXPECT_TRUE(Shown("Leave Prompt"));
    // The prompt outlives the scene it was opened in, so a load has to close it.
    Load("[]", "LevelSelect");
    EXPECT_FALSE(Shown("Leave Prompt"));
}

/// How a player pauses and goes back: by keys, by a controller, or by touch and the system's back.
struct BackWay {
    const char* name;
    bool touch;
    const char *pause, *back; // a key, or a controller's button after "pad "

    // GoogleTest finds this overload by argument lookup and prints the name instead of the raw
    // bytes.
    friend void PrintTo(const BackWay& way, std::ostream* out) { *out << way.name; }
};

constexpr BackWay kBackWays[] = {
    {"Esc", false, "P", "Escape"},
    {"PadB", false, "pad start", "pad b"},
    {"PadBack", false, "pad start", "pad back"},
    {"TouchBack", true, "Pause Button", "AC Back"},
};

// Pairs two scenes with four ways of going back, giving eight runs. The scene is the first element
// of the parameter and the way the second.
class BackOverPopUps : public MenusTest,
                       public testing::WithParamInterface<std::tuple<const char*, BackWay>> {
protected:
    static std::string Scene() { return std::get<0>(GetParam()); }
    static const BackWay& Way() { return std::get<1>(GetParam()); }

    // Picks the device from the text: "pad start" becomes the button "start", "Pause Button" is
    // clicked under touch, and "AC Back" is tapped as a key even there.
    void Press(std::string_view what) {
        if (what.starts_with("pad ")) {
            TapPad(what.substr(4));
        } else if (Way().touch && what == Way().pause) {
            Click(what);
        } else {
            TapKey(what);
        }
    }

    // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    void Pause() {
        Press(Way().pause);
        ASSERT_TRUE(Shown("UI Root/Pause"));
        ASSERT_EQ(Time::Scale(), 0);
    }

    /// The game runs on in the same scene, with nothing over it, and no load is on its way.
    void ExpectPlaying(std::string_view after) {
        SCOPED_TRACE(after);
        // Half a second lets a wrongly started load change the scene before the checks.
        Step(0.5);
        EXPECT_EQ(SceneManagement::Name(), Scene());
        EXPECT_EQ(Time::Scale(), 1);
        for (const char* popup : {"UI Root/Pause", "UI Root/Settings", "Leave Prompt"})
            EXPECT_FALSE(Shown(popup)) << popup;
    }
};

TEST_P(BackOverPopUps, ClosesTheTopPopUpAndWithNoneOpenOffersTheWayOut) {
    const std::string_view lessonKeys[] = {Pref::kTutorial, Pref::kFinishedTutorial,
                                           Pref::kReplayingTutorial};
    // Cleared so that the tutorial runs as a first visit, and so that the later check can tell
    // whether leaving wrote anything.
    for (const std::string_view key : lessonKeys) Preferences::SetInt(key, 0);
    Play(Scene(), Way().touch ? Controls::Touch : Controls::Keys);
    const bool tutorial = Scene() == SceneName::kTutorial;
    ASSERT_EQ(TutorialManager::isOn(), tutorial);

    ASSERT_NO_FATAL_FAILURE(Pause());
    Press(Way().back);
    ExpectPlaying("back over the pause");

    ASSERT_NO_FATAL_FAILURE(Pause());
    Click("Choices/Options");
    ASSERT_TRUE(Shown("UI Root/Settings"));
    Press(Way().back);
    EXPECT_FALSE(Shown("UI Root/Settings"));
    EXPECT_TRUE(Shown("UI Root/Pause")) << "the settings go back to the pause";
    EXPECT_EQ(Time::Scale(), 0);
    Press(Way().back);
    ExpectPlaying("back over the pause left by the settings");

    ASSERT_NO_FATAL_FAILURE(Pause());
    Click("Choices/Leave");
    ASSERT_TRUE(Shown("Leave Prompt"));
    Press(Way().back);
    // Back on the prompt resumes play directly instead of returning to the pause that led to it.
    ExpectPlaying("back over the leave prompt");

    // While playing, B crouches.
    if (std::string_view(Way().back) == "pad b") return;
    Press(Way().back);
    // The tutorial is left at once without being marked as finished, whereas a level asks first
    // and stays loaded.
    if (tutorial) {
        EXPECT_TRUE(Reaches("Menu"));
        for (const std::string_view key : lessonKeys) EXPECT_EQ(Preferences::GetInt(key), 0) << key;
    } else {
        Step(0.5);
        EXPECT_TRUE(Shown("Leave Prompt"));
        EXPECT_EQ(SceneManagement::Name(), Scene());
    }
}

INSTANTIATE_TEST_SUITE_P(In, BackOverPopUps,
                         testing::Combine(testing::Values("Tutorial", "Level3"),
                                          testing::ValuesIn(kBackWays)),
                         [](const auto& row) {
                             // Builds names such as TutorialByPadB. GoogleTest wants them unique
                             // and accepts only letters, digits and underscores.
                             return fmt::format("{}By{}", std::get<0>(row.param),
                                                std::get<1>(row.param).name);
                         });

TEST_F(MenusTest, ThePauseShowsTheGoalAndBrowsesTheWeaponsWithoutChangingThem) {
    Preferences::SetInt(Pref::WeaponSlot(0), static_cast<int>(WeaponID::Musket));
    Preferences::SetInt(Pref::WeaponSlot(1), static_cast<int>(WeaponID::SimpleCrossbow));
    PlayArena({}, Controls::Touch, "Level3");
    Step(1);
    FindFirst<PlayerWeapons>()->SelectWeapon(WeaponID::SimpleBow);
    Step(1);
    const Ref<Weapon> inHand = FindFirst<PlayerWeapons>()->activeWeapon;
    Click("Pause Button");
    EXPECT_THAT(Texts(), Contains(StartsWith("Finish mission within ")));
    const Ref<Text> name = Find<Text>("Carousel/Weapon Name");
    EXPECT_EQ(name->text, "Simple Bow");

    // Taken before the click, because the carousel then moves this picture to the middle and the
    // bow to the left.
    const auto rightPicture = Find<Image>("Right Tile/Weapon")->sprite;
    Click("Carousel/Next");
    EXPECT_EQ(Find<Image>("Middle Tile/Weapon")->sprite, rightPicture);
    EXPECT_EQ(Find<Image>("Left Tile/Weapon")->sprite, inHand->mySprite);
    // Browsing changes the pictures alone; the weapon in hand stays the same.
    EXPECT_EQ(FindFirst<PlayerWeapons>()->activeWeapon, inHand);

    Click("Choices/Restart");
    ASSERT_TRUE(Reaches("Level3"));
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(MenusTest, FewStarsWriteAMailAndManyOpenTheStoreEvenWhilePaused) {
    LaunchBare("Menu");
    Settings::Set("feedbackEmail", "hello@studio.example");
    Settings::Set("storeUrl", "market://cubeburst");
    // With the scale at 0, the thanks must close on unscaled time: still there after 6.8 s, gone
    // by 7.1 s.
    Time::SetScale(0);
    for (const char* star : {"Stars/Star 3", "Stars/Star 4"}) {
        // The message is sent before the window is activated, on both rounds.
        Find("Rate Us")->Send("Prompted");
        Find("Rate Us")->SetActive(true);
        StepFrames();
        Click(star);
        Step(6.8);
        EXPECT_TRUE(Shown("Rate Us"));
        Step(0.3);
        EXPECT_FALSE(Shown("Rate Us"));
    }
    // The third star writes the mail and the fourth opens the store, so exactly two links are
    // expected, in that order.
    EXPECT_THAT(
        Links(),
        ElementsAre(
            StartsWith("mailto:hello@studio.example?subject=Customer%20Feedback&body=Tell%20us"),
            "market://cubeburst"));
    EXPECT_EQ(Preferences::GetInt("Star3"), 1);
    // The default of -1 proves that a 0 was actually stored, since a missing key would read as -1.
    EXPECT_EQ(Preferences::GetInt("Star4", -1), 0);
}

TEST_F(MenusTest, AfterAResultADeclinedRateUsLeadsStraightToTheMap) {
    LaunchBare("Level1");
    Data::SetBool(Pref::kDontAsk, true);
    // Marks the rating as part of the result flow, so that refusing to show it still has to lead
    // on to the map.
    BackButtonManager::instance->resultScreenEvent = true;
    Find("Rate Us")->SetActive(true);
    EXPECT_FALSE(Shown("Rate Us"));
    EXPECT_TRUE(Reaches("LevelSelect"));
}

TEST_F(MenusTest, TheCommunityButtonGivesItsRifleOnce) {
    LaunchBare("Menu");
    Click("Community");
    Step(1.6);
    EXPECT_TRUE(Data::WeaponUnlocked(WeaponID::ArmySniper));
    EXPECT_TRUE(Shown("Menu Canvas/Gift"));
    // Closes the gift, so that the later check would notice a second one.
    Back();
    Click("Community");
    Step(1.6);
    EXPECT_FALSE(Shown("Menu Canvas/Gift") || Shown("Quit Prompt"));
}

TEST_F(MenusTest, ADayOffersOnePowerUpAndOneLastChance) {
    LaunchBare("Menu");
    Time::SetDate(2025y / 3 / 1);
    // The first visit of the day makes the daily offer; declining it leaves a last chance for the
    // second visit, and the third shows nothing.
    for (const char* title : {"Daily power-up", "last chance"}) {
        Enter("LevelSelect");
        EXPECT_THAT(Texts(), Contains(title));
        Click("Offer/Decline");
    }
    Enter("LevelSelect");
    EXPECT_FALSE(Shown("Power-up Offer"));

    // Three days give the three that can be drawn, and then there is nothing left to offer.
    for (const unsigned date : {2, 3, 4}) {
        Time::SetDate(2025y / 3 / day(date));
        Enter("LevelSelect");
        EXPECT_THAT(Texts(), Contains("Daily power-up"));
        Click("Offer/Take");
        // A power-up taken today also rules out the last chance.
        Enter("LevelSelect");
        EXPECT_FALSE(Shown("Power-up Offer"));
    }
    Time::SetDate(2025y / 3 / 5);
    EXPECT_EQ(PowerUp::ChoosePowerUp(false), PowerUp::Type::none);
    // The counts are read back after a restart, so the sum of 3 shows that the three taken were
    // saved.
    Restart();
    PowerUp::Load();
    EXPECT_EQ(PowerUp::bullet + PowerUp::bulletRIP + PowerUp::armor, 3);
}

TEST_F(MenusTest, OfflineThePowerUpCannotBeTaken) {
    LaunchBare("Menu");
    InternetPing::Instance->InternetAvailable(false);
    Enter("LevelSelect");
    EXPECT_TRUE(Shown("Offer/Offline") && Shown("Power-up Offer/Window/Close"));
    EXPECT_FALSE(Shown("Offer/Take"));
}

TEST_F(MenusTest, TheSuitPanelPausesBoostsAndResumes) {
    PlayArena("- {template: workshop/suit_panel}");
    TapKey("F2");
    EXPECT_EQ(Time::Scale(), 0);
    Click("Body/Health");
    Click("Body/Speed");
    // Back closes the panel and resumes the game, without also asking to leave.
    Back();
    EXPECT_EQ(Player().hitPoints, 200);
    EXPECT_EQ(Walker().sprintSpeed, 13);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(Shown("Leave Prompt"));
}

TEST_F(MenusTest, TheLevelStartPresentsTheNextLevelUnlessThereIsNone) {
    LaunchBare("Menu");
    const auto popup = Find<UIDifficultySelection>("Level Start");
    // The menu is not a level and Level18 has no successor, so the pop-up must stay closed in
    // both.
    for (const char* scene : {"Menu", "Level18"}) {
        Load("[]", scene);
        popup->Open();
        EXPECT_FALSE(popup->IsRunning()) << scene;
    }
    Load("[{components: [TimeManager]}]", "Level3");
    popup->Open();
    StepFrames();
    EXPECT_THAT(Texts(), Contains("Level 4"));
    EXPECT_THAT(Texts(), Contains(HasSubstr("and get this permanent weapon")));
    Click("Bands/Hard");
    // Difficulties count from 0: Easy is button 0 and Hard is stored as 2.
    EXPECT_EQ(Data::DifficultySelected(), 2);
    EXPECT_EQ(Find<Image>("Bands/Easy")->sprite, popup->difficultyButton[0]->unselected);
    Click("Level Start/Window/Body/Start");
    EXPECT_TRUE(Reaches("Level4"));
}

TEST_F(MenusTest, ThePlainCompletePanelRetriesClosesOrAfterTheLastLevelOpensTheMap) {
    LaunchBare("Menu");
    const std::string panel = "[{name: Panel, components: [CompletedLevelScript]}]";
    Load(panel, "Level3");
    // The retry loads a scene of the same name, so the name cannot show that it happened. This
    // object belongs to the old scene, and its disappearance does.
    Object::Create("Spent Arrow");
    Time::SetScale(0);
    Find("Panel")->Send("TryAgain");
    EXPECT_EQ(Time::Scale(), 1);
    // Has to come before the check of the name, which would pass even without a reload.
    EXPECT_TRUE(StepUntil([] { return !FindObject("Spent Arrow"); }, 3));
    EXPECT_TRUE(Reaches("Level3"));

    Time::SetScale(0);
    // In Level3 this just resumes time and closes the panel. After Level18 the same message loads
    // the map.
    Find("Panel")->Send("NextLevel");
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(Find("Panel")->IsActive());
    EXPECT_EQ(SceneManagement::Name(), "Level3");

    Load(panel, "Level18");
    Find("Panel")->Send("NextLevel");
    EXPECT_TRUE(Reaches("LevelSelect"));
}

TEST_F(MenusTest, TheComicShowsEveryPanelAndThenStartsLevelOne) {
    LaunchBare("Cinematic");
    // Comes to 17.4 s, which is 0.3 s short of the full 17.7 s: the last page is showing and the
    // load has not begun.
    Step(0.3 + 6 * 2.4 + 2 * 1.5 - 0.3);
    EXPECT_TRUE(Shown("Page 2/Road"));
    EXPECT_FALSE(Shown("Loading Screen"));
    EXPECT_TRUE(Reaches("Level1"));
}

struct RefusedPermissions final : Permissions {
    bool IsGranted(const std::string&) override { return granted; }
    // True until two requests have been made, then false, as Android answers once it will no
    // longer show its dialog.
    bool ShouldShowRationale(const std::string&) override { return requests < 2; }
    // Counts the request and grants nothing; the test alone changes the granted flag.
    void Request(const std::vector<std::string>&) override { ++requests; }

    bool granted = false;
    int requests = 0;
};

TEST_F(MenusTest, RefusedPermissionsEndAtTheSystemSettingsUntilTheyAreGranted) {
    Preferences::SetInt(Pref::kTutorial, Pref::kTutorialPassed);
    LaunchBare("Menu");
    Platform& platform = Platform::Current();
    platform.permissions = std::make_unique<RefusedPermissions>();
    // The platform owns the object, so this reference holds only while it is not replaced. The
    // cast is valid because the line above set that type.
    auto& system = static_cast<RefusedPermissions&>(*platform.permissions);
    // Losing and regaining focus imitates the return from a system dialog, which is when the
    // permissions are checked again.
    const auto comeBack = [this] {
        Engine::Current().SetFocus(false);
        Engine::Current().SetFocus(true);
        StepFrames();
    };
    Enter("Permissions");
    Click("Soft Ask/Window/Body/Answers/Decline");
    // After the first refusal a rationale is still allowed, so the question returns. After the
    // second it is not, and the way to the system settings is offered instead.
    for (int refusal = 0; refusal < 2; ++refusal) {
        ASSERT_TRUE(Shown("Second Ask"));
        Click("Second Ask/Window/Body/Answers/Accept");
        StepFrames(2);
        comeBack();
    }
    EXPECT_EQ(Preferences::GetInt(Pref::kPermissionRealAskCount), 2);

    std::string action;
    // The constructor notes the action it was given and then throws, so no intent is ever
    // completed and the caller has to survive the failure.
    static_cast<LocalJavaBridge&>(*platform.java).classes[kIntentClass] = LocalJavaObject::Make(
        {{JavaBridge::kConstructor, [&](const JavaArguments& arguments) -> JavaValue {
              action = JavaCast<std::string>(arguments[0]);
              throw JavaError("refused");
          }}});
    Click("Unable/Window/Body/Answers/Accept");
    EXPECT_EQ(action, "android.settings.APPLICATION_DETAILS_SETTINGS");
    comeBack();
    // Coming back without the permissions keeps the window open; once they are granted, the next
    // return leads to the menu.
    EXPECT_TRUE(Shown("Unable"));

    system.granted = true;
    comeBack();
    EXPECT_TRUE(Reaches("Menu", 0.5));
}

} // namespace
} // namespace cubeburst
