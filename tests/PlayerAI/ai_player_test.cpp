/*
 * Lets the bot play levels and checks when it wakes, whether it gets through, and how a run ends.
 * Where the bot is wanted, the tester option is set before a scene is started; after that the
 * tests step time forward and look at the bot, the current scene and the stored preferences.
 * References to the bot turn empty when its scene goes, which is how a reload is noticed. Other
 * tests follow what a finished run leaves behind: files, requests and the request to quit.
 */
#include "PlayerAI/ai_player.h"
#include "PlayerAI/ai_player_persistent.h"

#include <fstream>

#include "engine/storage/data_folder.h"
#include "frame/data.h"
#include "frame/preference_keys.h"
#include "frame/scene_management.h"
#include "levels/horde/horde_mode.h"
#include "levels/results/enemy_counter.h"
#include "levels/results/result_screen_controller.h"
#include "support/campaign.h"
#include "support/level_test.h"
#include "support/loopback_server.h"

namespace cubeburst {
namespace {

using testing::HasSubstr;

class Bot : public LevelTest {
protected:
    // The options have to be set before Play. The result is empty when no bot is found, which a
    // caller that needs one has to check.
    Ref<AIPlayer> Wake(int level) {
        options.tester = true;
        EquipRewardsBefore(level);
        Play(SceneName::OfLevel(level));
        return FindFirst<AIPlayer>();
    }
};

TEST_F(Bot, SleepsWithoutATester) {
    Play("Level3");
    const Vec3 start = Feet();
    Step(3);
    EXPECT_THAT(Feet(), IsNear(start, 0.1f));
}

class BotInLevel : public Bot, public testing::WithParamInterface<int> {};

TEST_P(BotInLevel, ClearsItThroughADeathAndEndsOnTheMap) {
    const Ref<AIPlayer> bot = Wake(GetParam());
    // The bot has 2 seconds to start and 3 to come back after the fatal damage; the hit points
    // show that the player lives again.
    Step(2);
    Player().ApplyDamage(1000);
    Step(3);
    EXPECT_EQ(bot->dieCounter, 1);
    EXPECT_GT(Player().hitPoints, 0);

    std::size_t kills = 0;
    // At most 900 steps of one second, so 15 minutes, and the loop ends early at the map.
    for (int second = 0; second < 900 && SceneManagement::Name() != SceneName::kLevelSelect;
         ++second) {
        // The bot goes with its level, so `kills` keeps the last count taken while it was there.
        if (bot) kills = std::ranges::count(bot->allPositions, AIPlayer::kEnemyKilled, &Vec4::w);
        Step(1);
    }
    ASSERT_EQ(SceneManagement::Name(), SceneName::kLevelSelect) << testing::PrintToString(Feet());
    EXPECT_GT(kills, 0) << "each kill is marked in the bot's record";
    EXPECT_GT(Preferences::GetInt(Pref::LevelStars(GetParam())), 0);
}

INSTANTIATE_TEST_SUITE_P(Number, BotInLevel, testing::Values(1, 2, 3, 4, 7, 12),
                         testing::PrintToStringParamName());

/// Every level and the horde, each left to the bot alone as a tester would, but only when asked:
/// they take a while.
class BotAlone : public Bot, public testing::WithParamInterface<std::string> {};

TEST_P(BotAlone, ClearsIt) {
    if (!std::getenv("CUBEBURST_EVERY_LEVEL"))
        GTEST_SKIP() << "set CUBEBURST_EVERY_LEVEL to run it";
    const std::string& scene = GetParam();
    options.tester = true;
    Play(scene);
    const auto isCleared = [&] {
        // A cleared level leads back to the map, but the horde ends on its own result screen, so
        // that is looked for instead.
        if (scene != SceneName::kHorde) return SceneManagement::Name() == SceneName::kLevelSelect;
        const Ref<ABTest_HordeModeManager> horde = FindFirst<ABTest_HordeModeManager>();
        return horde && horde->uiResultScreen && horde->uiResultScreen->IsActive();
    };
    EXPECT_TRUE(StepUntil(isCleared, AIPlayerPersistent::kLongestRun))
        << testing::PrintToString(Feet());
}

std::vector<std::string> EveryLevel() {
    std::vector<std::string> scenes{std::string(SceneName::kHorde)};
    for (int level = 1; level <= kLevelCount; ++level) scenes.push_back(SceneName::OfLevel(level));
    return scenes;
}

// The scene's name becomes the test's name, which GoogleTest limits to letters, digits and
// underscores and wants unique.
INSTANTIATE_TEST_SUITE_P(Scene, BotAlone, testing::ValuesIn(EveryLevel()),
                         [](const auto& row) { return row.param; });

/// A tester's first launch on a fresh folder begins with the tutorial, and goes on from there.
struct FirstLaunch {
    std::string_view name;
    bool isHeld;             // so that it cannot take the steps of the second lesson
    double leavesAfter;      // seconds in the tutorial, at least
    double leavesWithin;     // and at most
    bool finishesTheLessons; // rather than skip them
};

class BotFirstLaunch : public Bot, public testing::WithParamInterface<FirstLaunch> {};

TEST_P(BotFirstLaunch, LeavesTheTutorialAndFightsInTheFirstLevel) {
    const FirstLaunch& row = GetParam();
    options.tester = true;
    Launch();
    ASSERT_TRUE(StepUntil(SceneManagement::IsTutorial));
    // The wait for `isActive` comes first because the limits below count from the moment the bot
    // is at work.
    ASSERT_TRUE(StepUntil([] {
        const Ref<AIPlayer> bot = FindFirst<AIPlayer>();
        return bot && bot->isActive;
    }));
    if (row.isHeld) FindFirst<AIPlayer>()->speed = 0;
    const auto isInLevel1 = [] { return SceneManagement::Name() == SceneName::OfLevel(1); };
    // Checks both ends of the window: with 140 and 160, level 1 must not appear in the first 140
    // seconds and then has 160 - 140 = 20 more.
    ASSERT_FALSE(StepUntil(isInLevel1, row.leavesAfter));
    ASSERT_TRUE(StepUntil(isInLevel1, row.leavesWithin - row.leavesAfter));
    EXPECT_EQ(Data::FinishedTutorial(), row.finishesTheLessons);
    EXPECT_EQ(Preferences::GetInt(Pref::kTutorial), Pref::kTutorialPassed)
        << "the next launch starts in the menu";

    // Looked up again, since the speed of 0 was set on the tutorial's bot and this one has to
    // fight.
    const Ref<AIPlayer> bot = FindFirst<AIPlayer>();
    ASSERT_TRUE(bot);
    EXPECT_TRUE(StepUntil(
        [&] {
            return bot && std::ranges::count(bot->allPositions, AIPlayer::kEnemyKilled, &Vec4::w);
        },
        90))
        << "the bot plays the level";
}

INSTANTIATE_TEST_SUITE_P(Bot, BotFirstLaunch,
                         testing::Values(FirstLaunch{"ByItsLessons", false, 10, 60, true},
                                         FirstLaunch{"SkippedWhenItCannotGetThrough", true, 140,
                                                     160, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Bot, ReloadsALevelInWhichItIsStuckOnceAndCarriesTheRunOn) {
    const Ref<AIPlayer> bot = Wake(3);
    // With no speed the bot cannot get anywhere, and invincibility keeps a death from interrupting
    // the wait.
    bot->speed = 0;
    Player().invencibilityActive = true;
    Step(115);
    EXPECT_TRUE(bot);
    Ref<AIPlayer> again;
    // After 115 seconds without a reload, 600 frames are allowed for it, 10 seconds at 60 a
    // second. The search starts when the old reference is empty, or it could find the old bot.
    for (int frame = 0; frame < 60 * 10 && !again; ++frame) {
        StepFrames();
        if (!bot) again = FindFirst<AIPlayer>();
    }
    ASSERT_TRUE(again);
    // The reloaded level brings a new bot and player, so both settings are made again.
    again->speed = 0;
    Player().invencibilityActive = true;
    Step(1);
    EXPECT_TRUE(again->isActive);
    EXPECT_GT(again->timeInSeconds, 120) << "the run's clock goes on";
    EXPECT_EQ(AIPlayerPersistent::Instance->run.reloads, 1);
    Step(125);
    EXPECT_TRUE(again) << "stuck in the same place, a reload would change nothing";
}

TEST_F(Bot, WaitingWithNothingToGoForIsNotBeingStuck) {
    options.tester = true;
    PlayArena();
    const Ref<AIPlayer> bot = FindFirst<AIPlayer>();
    // 130 seconds are more than the held bot gets before its reload in the test above; a reload
    // here would empty `bot`.
    Step(130);
    ASSERT_TRUE(bot);
    EXPECT_TRUE(bot->isActive);
}

TEST_F(Bot, EndsTheRunOnTimeAfterTheLevelIsLeftAndReportsIt) {
    LoopbackServer server;
    options.engine.settingsFile = dataFolder.path / "servers.yaml";
    // The file has to be complete before the game starts; the unnamed stream closes it at the end
    // of the statement.
    std::ofstream(options.engine.settingsFile)
        << fmt::format("logServerUrl: {}\nmapServerUrl: {}\nstatisticsFormUrl: {}\n", server.Url(),
                       server.Url("/maps"), server.Url("/formResponse"));
    Wake(3);
    Step(2);
    // One death for the report to count; the invincibility set afterwards keeps it at one.
    Player().ApplyDamage(1000);
    Step(3);
    Player().invencibilityActive = true;
    FindFirst<EnemyCounter>()->StartResultScreen();
    ASSERT_TRUE(StepUntil([] { return SceneManagement::Name() == SceneName::kLevelSelect; }, 60));
    // The clock is set just under the limit. Two seconds later the limit has passed without a
    // request to quit, which has to come within the next eight.
    AIPlayerPersistent::Instance->run.seconds = AIPlayerPersistent::kLongestRun - 1;
    EXPECT_FALSE(Drive("step 2")["quitRequested"].AsBool());
    EXPECT_TRUE(Drive("step 8")["quitRequested"].AsBool());
    DataFolder::WaitForWrites();
    EXPECT_FALSE(std::filesystem::is_empty(dataFolder.path / "Assets/PlayerAI"));

    ASSERT_TRUE(FinishRequests());
    std::map<std::string, LoopbackServer::Request> received;
    // emplace keeps the first request for each path, so later ones to the same path are not looked
    // at.
    for (const auto& request : server.Requests()) received.emplace(request.path, request);
    ASSERT_TRUE(received.contains("/maps/PlayerAI/Maps/Screenshot2.php"));
    // The map's camera alone draws a plain backdrop, which packs into under 30 kB; the screen with
    // its menus takes several times that.
    EXPECT_GT(received["/maps/PlayerAI/Maps/Screenshot2.php"].files["file"].value.size(), 100'000u)
        << "the screenshot shows the map with its menus";
    ASSERT_TRUE(received.contains("/Quorvane/PlayerAI/InitLog.php"));
    EXPECT_THAT(
        received["/Quorvane/PlayerAI/InitLog.php"].fields["action"],
        testing::AllOf(testing::ContainsRegex("<body><p>Level3: cleared in [0-9]+:[0-9]{2}, "),
                       HasSubstr(", 1 deaths, 0 ammunition rewards, 0 reloads</p>"),
                       HasSubstr("<img src='" + server.Url("/Quorvane/PlayerAI/upload/")),
                       testing::EndsWith("</p></body></html>")));
    ASSERT_TRUE(received.contains("/formResponse"));
    auto& row = received["/formResponse"].fields;
    EXPECT_EQ(row["entry.136821706"], "Level3");
    EXPECT_EQ(row["entry.933848260"], "1") << "deaths";
    EXPECT_THAT(row["entry.1405561183"], testing::MatchesRegex("[0-9]+:[0-9]{2}")) << "its time";
}

TEST_F(Bot, LeavesTheResultScreenOnlyOnceItOffersTheNextLevel) {
    Wake(3);
    Player().invencibilityActive = true;
    FindFirst<EnemyCounter>()->StartResultScreen();
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(FindFirst<ResultScreenController>()); }));
    const Ref<Object> next = Find("Results/Buttons/Next");
    ASSERT_TRUE(next);

    int frames = 0, offeredAt = -1;
    for (; FindFirst<ResultScreenController>(); ++frames) {
        ASSERT_LT(frames, 60 * 30) << "the bot never moved on";
        // The first frame is left out, so `offeredAt` either stays -1 or becomes positive, which
        // the assertion after the loop relies on.
        if (frames > 0 && offeredAt < 0 && next->IsActive()) offeredAt = frames;
        StepFrames();
    }
    EXPECT_GT(frames, 60 * 3) << "it waits while the score counts up";
    ASSERT_GT(offeredAt, 0);
    // Offered at frame 400, the screen has to be gone by frame 409.
    EXPECT_LT(frames - offeredAt, 10) << "and goes on once the next level is offered";
    EXPECT_TRUE(StepUntil([] { return SceneManagement::Name() == SceneName::kLevelSelect; }, 30));
}

TEST_F(Bot, EndsALongRunWithAScreenshot) {
    const Ref<AIPlayer> bot = Wake(3);
    Player().invencibilityActive = true;
    bot->timeInSeconds = 1199;
    Step(8);
    DataFolder::WaitForWrites();
    EXPECT_FALSE(std::filesystem::is_empty(dataFolder.path / "Assets/PlayerAI"));
    // Quitting comes later than the screenshot: not yet after 8.1 seconds, but by 10.1.
    EXPECT_FALSE(Drive("step 0.1")["quitRequested"].AsBool());
    EXPECT_TRUE(Drive("step 2")["quitRequested"].AsBool());
}

} // namespace
} // namespace cubeburst
