/*
 * Follows the player's way through the game: menu, level, results, map and shop. One test walks it
 * all by keys and clicks, and the fixtures after it cover its parts, each launching the scene it
 * needs and writing progress, clock or balance directly to reach a case quickly. Progress lives in
 * saved preferences, which carry over from one launch to the next within a test, so the rows of a
 * table often build on those before them. Scores are checked as exact numbers, so a change to the
 * scoring rules shows up in several tests.
 */
#include "engine/animation/animator.h"
#include "engine/scene/scenes.h"
#include "engine/ui/control.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frame/data.h"
#include "frame/locator.h"
#include "frame/preference_keys.h"
#include "levels/dynamic_difficulty_manager.h"
#include "levels/economy/block_currency.h"
#include "levels/level_table.h"
#include "levels/map/new_level_select_manager.h"
#include "levels/map/world_pages.h"
#include "levels/results/enemy_counter.h"
#include "levels/results/point_system_manager.h"
#include "levels/results/result_screen_controller.h"
#include "levels/shop/weapon_carousel.h"
#include "player/props/power_up.h"
#include "services/leaderboards/leaderboard_manager.h"
#include "support/analytics_log.h"
#include "support/level_test.h"

namespace cubeburst {
namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

constexpr int kEasy = 0, kMedium = 1, kHard = 2;

bool IsIn(std::string_view scene) {
    return Scenes::Active().name == scene;
}

/// A level with one stand-in for an enemy, whatever the shipped level of that number holds.
void ProvideLevel(int number) {
    // Has to run before the level is loaded. Foe is the only enemy, so destroying it clears the
    // level. The floor is 1 high with its centre at -0.5, which puts its top at 0, just under the
    // player at 1.1.
    Content::Provide(fmt::format("scenes/Level{}", number), R"(
objects:
  - {template: numbered_level, set: {FPS Player: {position: [0, 1.1, 0]}}}
  - {layer: World, position: [0, -0.5, 0], components: [{BoxCollider: {size: [50, 1, 50]}}]}
  - {components: [EnemyManager], children: [{name: Foe}]})");
}

class MainRoad : public LevelTest {
protected:
    void LaunchMap() {
        // Or the day's power-up offers would cover the map.
        PowerUp::SetToday(Pref::kLastPowerUpDay);
        PowerUp::SetToday(Pref::kLastChanceDay);
        Launch("LevelSelect");
    }
};

TEST_F(MainRoad, LeadsFromAFreshLaunchThroughALevelAndTheShopAndKeepsEverything) {
    // A scene can be active while the loading screen still covers it, so both conditions have to
    // hold before keys or clicks are sent.
    const auto arrive = [&](std::string_view scene) {
        EXPECT_TRUE(StepUntil([&] { return IsIn(scene) && !Find("Loading Screen")->IsActive(); }))
            << scene;
        Step(0.5);
    };
    const auto press = [&](std::string_view key, double wait = 0.5) {
        TapKey(key);
        Step(wait);
    };
    Preferences::SetInt(Pref::kTutorial, Pref::kTutorialPassed);
    Launch();
    ProvideLevel(1);
    ProvideLevel(2);
    arrive("Menu");
    press("Return", 3); // the daily gift
    Click("Column/Play");
    for (const char* level : {"Level1", "Level2"}) {
        arrive(level);
        Find("Foe")->Destroy();
        Step(9);
        press("Escape"); // skips the count
        // Chooses the way on from the finished results.
        press("Return");
        press("Escape"); // declines to rate
        arrive("LevelSelect");
        // This run started without LaunchMap, so an offer may lie over the map and would take the
        // key meant for it.
        if (Find("Power-up Offer")->IsActive()) press("Escape");
        // Starts the next level from the map. Winning Level2 unlocks level 3, so after the second
        // pass the run stays on the map.
        if (!Data::GetBool(Pref::LevelUnlocked(3))) press("Return");
    }
    press("Escape");
    press("Escape");
    arrive("Menu");

    BlockCurrency::Add(1000);
    Click("Column/Weapons");
    arrive("WeaponUpgrade");
    const auto carousel = FindFirst<WeaponWorldSpacePage>();
    // Turns to the first weapon not yet owned. The limit on tries ends the loop even if all of
    // them are.
    for (int tries = 0; tries < 5 && carousel->Selected()->Unlocked(); ++tries) press("E");
    // Copied now, because the launch below replaces the scene that the carousel belongs to.
    const WeaponID bought = carousel->Selected()->id;
    // The order counts: a weapon has to be bought before it can be upgraded or equipped. The
    // frames in between let the buttons catch up.
    for (const char* button : {"Buy Weapon", "Buy Upgrade", "Counter/Equip"}) {
        Click(button);
        StepFrames(2);
    }
    const int change = BlockCurrency::Balance();

    // Launches again, so what follows is read from the save and not from the scene that did the
    // buying.
    LaunchMap();
    EXPECT_EQ(BlockCurrency::Balance(), change);
    // The difficulty was never touched, and a win on medium is worth 2 stars.
    EXPECT_EQ(Preferences::GetInt(Pref::LevelStars(2)), 2);
    EXPECT_TRUE(Data::WeaponUnlocked(bought));
    EXPECT_EQ(Preferences::GetInt(Pref::WeaponSlot(0)), static_cast<int>(bought));
}

class LevelEnd : public MainRoad {
protected:
    // The launch comes first because it brings the difficulty manager, and the difficulty is set
    // before the level loads. The short step lets the level start.
    void Begin(int number, int difficulty = kMedium) {
        LaunchMap();
        ProvideLevel(number);
        DynamicDifficultyManager::instance->DifficultySelected(difficulty);
        Scenes::Load(fmt::format("Level{}", number));
        Step(0.2);
    }
    // Cubes are scored before the enemy goes, since its end is the end of the level. The time left
    // is written last, so the frames in between cannot change it: 90 seconds become 1 minute and
    // 30 seconds.
    void Win(int secondsLeft = 90, int cubes = 12) {
        for (int cube = 0; cube < cubes; ++cube) Score().SetEnemyBlockPoints();
        Find("Foe")->Destroy();
        StepFrames(4);
        Player().countingDownMinutes = secondsLeft / 60;
        Player().countingDownSeconds = secondsLeft % 60;
    }
    // Opens the results at once instead of sitting through the eight seconds that follow the last
    // enemy.
    void OpenResults() {
        FindFirst<EnemyCounter>()->StartResultScreen();
        Step(0.3);
    }
    static PointSystemManager& Score() { return *Locator::Get<PointSystemManager>(); }
};

using ResultSteps = SceneTest;

// The Counting state lasts 0.3 seconds and then passes to Counted, and leaving it is what shows
// the total. After 0.1 seconds it is still hidden, after 0.5 it is there.
TEST_F(ResultSteps, ALastPartThatEndsShowsTheFinalScoreOnce) {
    Load(R"(
- {name: Services, components: [Locator]}
- {name: Results, components: [{ResultScreenController: {finalScoreUI: Total}}]}
- {name: Total, active: false}
- name: Last Part
  components:
    - Animator:
        controller: {states: {Counting: {clip: {length: 0.3}, behaviours: [FinalBonusScore], next: Counted}, Counted: {}}}
)");
    Step(0.1);
    EXPECT_FALSE(Find("Total")->IsActive());
    Step(0.4);
    EXPECT_TRUE(Find("Total")->IsActive());
    // Hides the total and plays the same state again: a second end must not bring it back.
    Find("Total")->SetActive(false);
    Find<Animator>("Last Part")->Play("Counting");
    Step(0.5);
    EXPECT_FALSE(Find("Total")->IsActive());
}

TEST_F(LevelEnd, CountsTheScoreUpEightSecondsAfterTheLastEnemyAndLeadsToTheNextLevel) {
    Begin(2);
    BlockCurrency::SetBalance(500);
    Win();
    // The next level is unlocked by the win itself, before the results open.
    EXPECT_EQ(Preferences::GetInt(Pref::LevelUnlocked(3)), 1);
    EXPECT_EQ(Preferences::GetInt(Pref::kNextLevelIndex), 3);
    Step(7.5);
    EXPECT_THAT(Texts(), Contains("You Killed 1 Enemies"));
    Step(10);
    // The parts add up: 120 + 700 + 738 = 1558, a quarter of that without its fraction is 389, and
    // together they make 1947. That pays 19 cubes, one for each full hundred, so 500 becomes 519.
    EXPECT_THAT(Texts(), IsSupersetOf({"Level 2 Cleared!", "120", "700", "738", "389", "1947", "19",
                                       "x 519"}));
    // The cube row reads as a sum, not as one number twice.
    const auto row = [](std::string_view part) {
        return Find<Text>("Cube Row/Line/" + std::string(part))->text;
    };
    EXPECT_THAT((std::vector{row("Cube Count"), row("Worth"), row("Points")}),
                testing::ElementsAre(
                    "12", fmt::format("× {}", FindFirst<PointSystemManager>()->PointsForEnemyBlock),
                    "120"));
    // The results stop the game's clock.
    EXPECT_EQ(Time::Scale(), 0);

    Click("Results/Buttons/Next");
    Step(0.5);
    TapKey("Escape"); // the request for a rating
    ASSERT_TRUE(StepUntil([] { return IsIn("LevelSelect"); }));
    Step(1.5);
    // The table counts from 0, so index 2 is level 3.
    EXPECT_THAT(Texts(), Contains(LevelTable::Get()->levels[2].name));
}

// Gold is the total divided by 100 without the rest: 450 pays 4 and 3116 pays 31. The third row
// has the time and cubes of a medium win whose parts come to 1558, and hard doubles that to 3116.
TEST_F(LevelEnd, ScoresByLevelTimeAndDifficulty) {
    const struct {
        int level, difficulty, secondsLeft, cubes, total, gold;
        bool reported;
    } rows[] = {{1, kEasy, 0, 0, 300, 3, true},
                {1, kEasy, 50, 0, 450, 4, true},
                {2, kHard, 90, 12, 3116, 31, true},
                {9, kEasy, 0, 0, 7900, 79, false}};
    for (const auto& row : rows) {
        Begin(row.level, row.difficulty);
        Win(row.secondsLeft, row.cubes);
        OpenResults();
        EXPECT_EQ(Score().TotalPoints, row.total);
        EXPECT_EQ(Score().Gold, row.gold);
        // The manager may sit on an inactive object, which a plain search would pass over. For
        // level 9 no score is handed to it, so it still holds 0.
        EXPECT_EQ(FindFirst<LeaderboardManager>(Search::IncludeInactive)->m_score,
                  row.reported ? row.total : 0);
    }
    EXPECT_EQ(PointSystemManager::GetHighScore(), 7900);
}

// Leaves the results before, during and after the count, each time by a different call or at a
// different moment. However it happens, one win must add 19 cubes and 1947 points, no less and no
// more.
TEST_F(LevelEnd, PaysOnceHoweverTheScreenIsLeft) {
    int rounds = 0;
    for (const auto& [wait, way] : {std::pair(0.0, "RemovePopup"),
                                    {1.0, "CancelAnimation"},
                                    {2.2, "CancelAnimation"},
                                    {9.0, "Retry"}}) {
        Begin(2);
        // Starts the round with what the earlier ones paid. In the third round that is 38, and it
        // has to end at 57.
        BlockCurrency::SetBalance(19 * rounds);
        Win();
        OpenResults();
        Step(wait);
        Find("Results")->Send(way);
        // Leaves time for a second payment to arrive, if there were one.
        Step(6);
        ++rounds;
        EXPECT_EQ(BlockCurrency::Balance(), 19 * rounds) << way;
        EXPECT_EQ(PointSystemManager::GetOverallScore(), 1947 * rounds) << way;
        // Either the screen is still up and shows the final figures at once, or it is gone and the
        // clock has to run again.
        if (FindFirst<ResultScreenController>()) {
            EXPECT_THAT(Texts(),
                        IsSupersetOf({std::string("1947"), fmt::format("x {}", 19 * rounds)}));
        } else {
            EXPECT_EQ(Time::Scale(), 1);
        }
    }
}

TEST_F(LevelEnd, CountsFromTheSaveStopAtTheLargestNumber) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    const std::string_view counters[] = {Pref::kModesFinished, Pref::kOverallScore};
    // Written before the launch, at the largest int. One more would overflow, so both counters
    // have to stay where they are.
    for (const std::string_view key : counters) Preferences::SetInt(key, kLargest);
    Begin(2);
    Win();
    OpenResults();
    Step(6);
    for (const std::string_view key : counters)
        EXPECT_EQ(Preferences::GetInt(key), kLargest) << key;
}

// The rows build on each other: the second earns 3 stars and the weapon, and the third, an easier
// and slower win, must lose neither.
TEST_F(LevelEnd, KeepsTheBestStarsAndGrantsTheWeaponOnlyForBeatingTheGoal) {
    const LevelTable::Level level = LevelTable::Get()->levels[2];
    const struct {
        int difficulty;
        bool inTime;
        int stars;
        bool owned;
        const char* text;
    } rows[] = {{kEasy, false, 1, false, "TRY AGAIN to unlock the permanent weapon"},
                {kHard, true, 3, true, "You now have the permanent weapon"},
                {kMedium, false, 3, true, "You already have the permanent weapon"}};
    for (const auto& row : rows) {
        Begin(3, row.difficulty);
        // inTime counts as 0 or 1, so a row in time is a whole minute faster than the goal. The
        // others match the goal to the second, and that does not count as beating it.
        Player().m_CurrentMinutes = level.minutes - row.inTime;
        Player().m_CurrentSeconds = level.seconds;
        Win();
        Step(0.5);
        EXPECT_THAT(Texts(), Contains(row.text));
        EXPECT_EQ(Preferences::GetInt(Pref::LevelStars(3)), row.stars);
        EXPECT_EQ(Data::WeaponUnlocked(level.reward), row.owned);
    }
}

TEST_F(LevelEnd, ShowsTheGoalAndTheTimeTakenAndReportsTheWinOnce) {
    const struct {
        int level, minutes, seconds;
        const char* took;
    } rows[] = {{3, 2, 7, "You took: 2:07"}, {12, 10, 45, "You took: 10:45"}};
    for (const auto& row : rows) {
        Begin(row.level);
        // Installed after Begin, so that it records what is reported from here on, and again for
        // each row.
        AnalyticsLog& log = AnalyticsLog::Install();
        Player().m_CurrentMinutes = row.minutes;
        Player().m_CurrentSeconds = row.seconds;
        Win();
        Step(1);
        const LevelTable::Level goal = LevelTable::Get()->levels[row.level - 1];
        // Minutes stand as they are, while seconds are filled up to two digits: 2 and 7 read 2:07.
        EXPECT_THAT(Texts(), IsSupersetOf({fmt::format("Mission time was: {}:{:02}", goal.minutes,
                                                       goal.seconds),
                                           std::string(row.took)}));
        const std::string event = fmt::format("Level{}Completed", row.level);
        // The name has to appear exactly once, as the end of a level must not be reported twice.
        EXPECT_EQ(std::ranges::count(log.names, event), 1) << event;
        EXPECT_EQ(log.last[event], Value::MapOf({{"NumberOfDeaths", 0},
                                                 {"NumberOfDeathWatches", 0},
                                                 {"NumberOfAmmoWatches", 0}}));
    }
}

// After level 18 there is no next level, so the same call leads back to the map, marks the game as
// finished and shows the last page, whose index is 2.
TEST_F(LevelEnd, TheLastLevelFinishesTheGame) {
    Begin(18);
    Win();
    OpenResults();
    FindFirst<ResultScreenController>()->NextLevel();
    ASSERT_TRUE(StepUntil([] { return IsIn("LevelSelect"); }));
    Step(1);
    EXPECT_TRUE(Data::GetBool(Pref::kGameFinished));
    EXPECT_EQ(FindFirst<DynamcLevelSelectController>()->currentWorld, 2);
}

class LevelMap : public MainRoad {
protected:
    // Writes the save of a player who has cleared this many levels, then opens the map on it. For
    // 7 it unlocks levels 2 to 8 and makes 8 the next. For 0 the loop does nothing, as level 1
    // needs no entry.
    void OpenAfter(int lastCleared) {
        for (int level = 2; level <= lastCleared + 1; ++level)
            Data::SetBool(Pref::LevelUnlocked(level), true);
        Preferences::SetInt(Pref::kLastLevelProgression, lastCleared);
        Preferences::SetInt(Pref::kNextLevelIndex, lastCleared + 1);
        LaunchMap();
        Step(0.3);
    }
    void Press(std::string_view path) {
        Click(path);
        Step(0.5);
    }
};

TEST_F(LevelMap, StartsTheLevelAndDifficultyChosenAtThePress) {
    OpenAfter(7);
    ProvideLevel(8);
    // A world holds six levels, so platform 2 of World1 is level 6 + 2 = 8.
    EXPECT_TRUE(Find("World1/Platform 2/Up Next")->IsActive());
    TapKey("Return"); // the focus starts on the newest level
    Step(0.5);
    Press("Body/Difficulty/Hard");
    Click("Info/Window/Body/Start");
    // Both calls come right after the press, before the level has loaded. Neither may change what
    // was chosen: it is still level 8, on hard.
    NewLevelSelectManager::instance->PreviousLevel();
    NewLevelSelectManager::instance->StartLevel();
    EXPECT_TRUE(StepUntil([] { return IsIn("Level8"); }));
    EXPECT_EQ(DynamicDifficultyManager::instance->GetDifficultyHighlight(), kHard);
}

// The page follows from the last cleared level, six to a page: 6 / 6 is page 1 and 17 / 6 is page
// 2. 30 / 6 would be 5 and is held at 2, the last page. The stored level opens its panel only if
// it lies on the page shown: 7 does on page 1, 6 does not.
TEST_F(LevelMap, ShowsThePageAfterTheLastWinAndOpensTheStoredLevelOnlyThere) {
    const struct {
        int lastCleared, toZoom, page, opened; // 0: no panel opens
    } rows[] = {{6, 7, 1, 7}, {6, 6, 1, 0}, {17, 18, 2, 18}, {30, 5, 2, 0}, {3, 8, 0, 0}};
    for (const auto& row : rows) {
        // Stored before the launch inside OpenAfter, because the map looks at it when it opens.
        Preferences::SetInt(Pref::kLevelToZoom, row.toZoom);
        OpenAfter(row.lastCleared);
        Step(0.5);
        EXPECT_EQ(FindFirst<DynamcLevelSelectController>()->currentWorld, row.page)
            << row.lastCleared;
        // Asserted, so that the names are not searched for when the panel is in the wrong state.
        ASSERT_EQ(Find("LevelSelectCanvas/Info")->IsActive(), row.opened > 0) << row.toZoom;
        if (row.opened > 0) {
            EXPECT_THAT(Texts(), Contains(LevelTable::Get()->levels[row.opened - 1].name));
        }
    }
}

TEST_F(LevelMap, RefusesALockedLevelAndClosesItsPanelByTheBackKey) {
    OpenAfter(0);
    Press("World0/Platform 1");
    // Going back from level 1 wraps around to the last level of the same world, level 6 at index
    // 5, which is still locked.
    Press("Previous Level");
    EXPECT_THAT(Texts(), Contains(LevelTable::Get()->levels[5].name + " - Locked"));
    NewLevelSelectManager::instance->StartLevel();
    TapKey("Escape");
    // Long enough for a level to open, had the start not been refused.
    Step(2);
    EXPECT_TRUE(IsIn("LevelSelect"));
    EXPECT_FALSE(Find("LevelSelectCanvas/Info")->IsActive());
}

TEST_F(LevelMap, PagesThroughTheWorldsThatExist) {
    OpenAfter(0);
    // The first level number of each page tells which one is shown. The third press finds no
    // further world and stays at 13.
    for (const char* shown : {"7", "13", "13"}) {
        TapKey("E");
        Step(0.6);
        EXPECT_THAT(Texts(), Contains(shown));
    }
    Press("button0");
    EXPECT_THAT(Texts(), IsSupersetOf({"Greenvale", "1"}));
}

class Shop : public LevelTest {
protected:
    // Launches the shop anew, so a second visit shows what was saved. The number of turns is
    // limited by the number of weapons, so an id that is not on show cannot keep the loop going.
    void Visit(WeaponID id) {
        Launch("WeaponUpgrade");
        Step(0.1);
        for (int tries = Carousel().Count(); tries > 0 && Carousel().Selected()->id != id; --tries)
            Carousel().MoveRight();
        StepFrames(2);
    }
    // Looks the page up on every call, as each launch replaces it and an old reference would not
    // follow.
    static WeaponWorldSpacePage& Carousel() { return *FindFirst<WeaponWorldSpacePage>(); }
    static float Damage() { return Find<Slider>("Damage/Bar")->GetValue(); }
};

TEST_F(Shop, BuysUpgradesAndEquipsAndKeepsItAll) {
    Visit(WeaponID::DualCrossbow);
    const WeaponStats stats = *Carousel().Selected()->stats;
    const float plain = Damage();
    // One cube short of the second upgrade. With prices of 100, 20 and 30 this would be 149, and
    // after the weapon and the first upgrade 29 would be left.
    BlockCurrency::SetBalance(stats.cost + stats.upgrade[0].cost + stats.upgrade[1].cost - 1);
    Click("Buy Weapon");
    StepFrames();
    Click("Buy Upgrade");
    EXPECT_EQ(BlockCurrency::Balance(), stats.upgrade[1].cost - 1);
    // The second upgrade is not owned, so its slot cannot be used.
    EXPECT_FALSE(Find<Button>("Slot B")->interactable);
    Click("Hand 2");
    Click("Counter/Equip");

    Visit(WeaponID::DualCrossbow);
    // The shop now offers the next upgrade, and Equip is missing because the weapon is already in
    // a hand.
    EXPECT_THAT(Texts(), testing::AllOf(IsSupersetOf({"Dual Crossbow", "Buy Scope"}),
                                        Not(Contains("Equip"))));
    EXPECT_EQ(Preferences::GetInt(Pref::WeaponSlot(1)), static_cast<int>(WeaponID::DualCrossbow));
    EXPECT_GT(Damage(), plain);
    const Ref<Object> part = Carousel().Selected()->object().FindDescendant("Upgrade1");
    EXPECT_TRUE(part->IsActive());
    // Takes the owned upgrade off again. Damage has to fall back to the value read before the
    // purchase, and the part on the model disappears.
    Click("Slot A");
    EXPECT_THAT(Texts(), Contains("Unequipped"));
    EXPECT_EQ(Damage(), plain);
    EXPECT_FALSE(part->IsActive());
}

TEST_F(Shop, ShowsAndEquipsEveryWeaponThatCanBeOwned) {
    // Relies on the ids of the ownable weapons running from 1 to this one without a gap. The count
    // asserted below fails if the shop shows more or fewer.
    constexpr int kOwnable = static_cast<int>(WeaponID::ShamanStaff);
    for (int id = 1; id <= kOwnable; ++id) Data::WeaponUnlocked(static_cast<WeaponID>(id), true);
    Visit(WeaponID::SimpleBow);
    ASSERT_EQ(Carousel().Count(), kOwnable);
    for (int shown = 0; shown < kOwnable; ++shown) {
        Click("Hand 2");
        Click("Counter/Equip");
        EXPECT_EQ(Preferences::GetInt(Pref::WeaponSlot(1)),
                  static_cast<int>(Carousel().Selected()->id));
        Carousel().MoveRight();
        StepFrames(2);
    }
}

TEST_F(Shop, OffersAVideoInPlaceOfWhatIsTooDear) {
    Visit(WeaponID::DarkBow);
    // One cube too few, so Buy Weapon opens the offer instead of selling.
    const int nearly = Carousel().Selected()->stats->cost - 1;
    BlockCurrency::SetBalance(nearly);
    Click("Buy Weapon");
    Step(0.2);
    TapKey("Escape");
    Step(0.5);
    EXPECT_FALSE(Find("More Cubes")->IsActive());
    EXPECT_EQ(BlockCurrency::Balance(), nearly);

    Click("Buy Weapon");
    Step(0.2);
    Click("More Cubes/Window/Body/Watch");
    EXPECT_GT(BlockCurrency::Balance(), nearly);
    // The video adds cubes but does not buy the weapon; that takes another press.
    EXPECT_FALSE(Data::WeaponUnlocked(WeaponID::DarkBow));
}

TEST_F(Shop, TurnsByOneWeaponForASwipeOfMoreThanFiftyPixels) {
    Launch("WeaponUpgrade");
    Step(0.1);
    // Each swipe goes on from the index the last one left. Going right at index 0 stays there, 50
    // pixels are not enough and 51 are, and 300 still turn by one only.
    for (const auto& [travel, index] :
         {std::pair(200.f, 0), {-50.f, 0}, {-51.f, 1}, {-300.f, 2}, {60.f, 1}}) {
        Finger("down", 0, {640, 240});
        StepFrames(2);
        Finger("up", 0, {640 + travel, 240});
        Step(0.5);
        EXPECT_EQ(Carousel().SelectedWeaponIndex(), index) << travel;
    }
    EXPECT_EQ(FindAll<UIWeapon>().size(), 3);
}

} // namespace
} // namespace cubeburst
