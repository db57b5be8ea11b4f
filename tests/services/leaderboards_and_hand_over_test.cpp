#include "engine/content/formats.h"
#include "engine/content/settings.h"
#include "engine/scene/scenes.h"
#include "engine/storage/data_folder.h"
#include "engine/ui/text.h"
#include "frame/preference_keys.h"
#include "levels/economy/block_currency.h"
#include "levels/results/enemy_counter.h"
#include "levels/results/point_system_manager.h"
#include "platform/java_bridge.h"
#include "platform/links.h"
#include "player/props/power_up.h"
#include "services/leaderboards/leaderboard_handler.h"
#include "support/analytics_log.h"
#include "support/level_test.h"

namespace cubeburst {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

/// A service whose boards the test writes, and which counts what reaches it.
class ScriptedServices final : public GameServices {
public:
    static ScriptedServices& Install() {
        auto& service = Platform::Current().gameServices = std::make_unique<ScriptedServices>();
        return static_cast<ScriptedServices&>(*service);
    }

    void Activate() override { ++requests; }
    void SetDebugLog(bool) override {}
    // The assignment is also the answer: signedIn changes during the call, while the caller hears
    // of it later.
    void Authenticate(Done done) override { Answer(done, signedIn = accepts); }
    bool IsAuthenticated() const override { return signedIn; }
    void SignOut() override { signedIn = false; }
    UserProfile LocalUser() const override { return {"me", "Me"}; }
    void ReportScore(std::int64_t, const std::string&, Done done) override { Answer(done, false); }
    void LoadScores(const std::string& board, int, TimeSpan,
                    std::function<void(const ScoreAnswer&)> done) override {
        // A board nobody filled gets a default answer. The answer is copied now, so a later Fill
        // does not change one that is still waiting.
        Answer(done, boards[board]);
    }
    void LoadUsers(const std::vector<std::string>&,
                   std::function<void(const std::vector<UserProfile>&)> done) override {
        Answer(done, std::vector<UserProfile>{{"player1", "<b>Ann</b>"}});
    }
    void ShowLeaderboardScreen(const std::string&) override { ++requests; }

    // Scores fall with rank: rank 1 is player1 with 99, rank 40 is player40 with 60. Entries are
    // appended, so a second call for a board would repeat the ranks.
    void Fill(const std::string& board, int entries) {
        for (int rank = 1; rank <= entries; ++rank)
            boards[board].scores.push_back(
                {rank, fmt::format("player{}", rank), 0, std::to_string(100 - rank)});
    }

    std::map<std::string, ScoreAnswer> boards;
    bool accepts = true, signedIn = false;
    // Goes up for sign-in, posts, loads, Activate and the service's own screen; reading the
    // sign-in state or the local user leaves it alone.
    int requests = 0;

private:
    // Counts the call even without a callback, and hands the result over through Later instead of
    // inside the call, so the code under test has to cope with an answer that comes after it has
    // moved on.
    template <class Callback, class Result>
    void Answer(Callback done, Result result) {
        ++requests;
        if (done)
            Platform::Current().Later(
                [done = std::move(done), result = std::move(result)] { done(result); });
    }
};

class OnlineTest : public LevelTest {
protected:
    void SetUp() override {
        // Or the day's offers would cover the menu and the map.
        PowerUp::SetToday(Pref::kLastPowerUpDay);
        PowerUp::SetToday(Pref::kLastChanceDay);
        // The rewarded offer is marked with both the weekday's name and the day of the year, and
        // all these marks must be there before Launch opens the menu.
        Preferences::SetString(Pref::kRewardedDay, std::string(Time::Today().WeekdayName()));
        Preferences::SetInt(Pref::kRewardedDayNumber, Time::Today().dayOfYear);
        Launch("Menu");
        Step(0.2);
    }
    // Agreement is stored as 0, so reading the preference as a plain yes-or-no number would turn
    // it round.
    static void Agree() { Preferences::SetInt(Pref::kGameServicesConsent, 0); }
    void GoTo(const std::string& scene) {
        Scenes::Load(scene);
        Step(0.6);
    }
    void Press(std::string_view control) {
        Click(control);
        Step(0.3);
    }
    /// Wins a stand-in for the level, skips the count, and gives the total.
    std::string Clear(int level) {
        Content::Provide(fmt::format("scenes/Level{}", level), R"(
objects:
  - {template: numbered_level, set: {FPS Player: {position: [0, 1.1, 0]}}}
  - {layer: World, position: [0, -0.5, 0], components: [{BoxCollider: {size: [50, 1, 50]}}]}
  - {components: [EnemyManager], children: [{name: Foe}]})");
        GoTo(fmt::format("Level{}", level));
        Find("Foe")->Destroy();
        StepFrames(4);
        FindFirst<EnemyCounter>()->StartResultScreen();
        Step(0.3);
        TapKey("Escape");
        Step(0.6);
        return std::to_string(FindFirst<PointSystemManager>()->TotalPoints);
    }
    static std::vector<std::string> Line(std::string_view path) {
        std::vector<std::string> cells;
        for (const Ref<Text>& cell : Find(path)->GetAllInChildren<Text>())
            cells.push_back(cell->PlainText());
        return cells;
    }
};

TEST_F(OnlineTest, NothingReachesTheServicesForAPlayerWhoDeclines) {
    const ScriptedServices& services = ScriptedServices::Install();
    Press("Row/Leaderboards");
    Press("Consent/Window/Body/Answers/Decline");
    // Declining is not kept as a final answer: the same button asks again.
    Press("Row/Leaderboards");
    EXPECT_THAT(Texts(), Contains("Not now"));
    TapKey("Escape");
    EXPECT_THAT(Texts(), Not(Contains("Not now")));

    Clear(2);
    EXPECT_THAT(Texts(), Not(Contains("Not now"))) << "it never asks by itself";
    Press("Offer/Details");
    Press("Sign-in Prompt/Window/Body/Answers/Decline");
    EXPECT_THAT(Texts(), Contains("Next level"));
    GoTo("LevelSelect");
    Step(5);
    // The five seconds before this leave room for a delayed call; a single request from the menu,
    // the results or the map would show here.
    EXPECT_EQ(services.requests, 0);
    EXPECT_FALSE(LeaderboardHandler::HasConsent());
}

TEST_F(OnlineTest, AfterConsentATotalShowsInTheBoxThePanelAndTheMap) {
    const std::string first = Clear(1);
    Step(3); // until the screen has paused the game
    Press("Offer/Join");
    EXPECT_THAT(Line("Line 1"), ElementsAre("1°", "You", first));
    EXPECT_THAT(Line("Own Line"), ElementsAre("1°", "You", first));

    const std::string second = Clear(2);
    EXPECT_THAT(Line("Line 1"), ElementsAre("1°", "You", second));
    EXPECT_FALSE(Find("Box/Offer")->IsActive());
    Clear(7);
    EXPECT_FALSE(Find("Leaderboard/Box")->IsActive()) << "level 7 has no board";

    Launch("LevelSelect");
    Step(1);
    EXPECT_THAT(Line("Plaque 2/Rank"), ElementsAre("1", second));
    EXPECT_FALSE(Find("Plaque 3/Rank")->IsActive());

    GoTo("Menu");
    Press("Row/Leaderboards");
    EXPECT_THAT(Line("Highlight"), ElementsAre("1°", "You", first));
    Press("Lvl2Btn");
    Press("LdrBrdWeekBtn");
    EXPECT_THAT(Line("Highlight"), ElementsAre("1°", "You", second));
    // The panel stands on level 2 here, so one page further is level 3, whose board is empty.
    Find("All Leaderboards")->Send("pageChange");
    Step(0.1);
    EXPECT_EQ(Find<Text>("All Leaderboards/Window/Body/Page")->text, "Level 3");
    EXPECT_THAT(Line("Board"), ElementsAre());
}

TEST_F(OnlineTest, SigningOutTakesTheAgreementBack) {
    Press("Row/Leaderboards");
    Press("Consent/Window/Body/Answers/Accept");
    EXPECT_THAT(Texts(), Contains("This week"));
    TapKey("Escape");
    ASSERT_TRUE(Platform::Current().gameServices->IsAuthenticated());

    Load("[{name: Toggle, components: [Text, {GoogleSignIn: {m_text: .}}]}]");
    Step(0.3);
    EXPECT_EQ(Find<Text>("Toggle")->text, "Sign out from Google");
    // The message is called SignIn, yet for a signed-in player it signs out and takes the consent
    // with it, so the menu asks again.
    Find("Toggle")->Send("SignIn");
    EXPECT_FALSE(Platform::Current().gameServices->IsAuthenticated());
    GoTo("Menu");
    Press("Row/Leaderboards");
    EXPECT_THAT(Texts(), Contains("Not now"));
}

TEST_F(OnlineTest, TheBoxCopesWithRivalsAnEmptyBoardAndAFailedPost) {
    ScriptedServices& services = ScriptedServices::Install();
    const std::string total = Clear(1);
    Press("Offer/Join");
    // The scripted service refuses the post, which shows as an error; the later load without
    // scores shows a text of its own.
    EXPECT_THAT(Line("Line 1"), ElementsAre("", "ERRORS ERRORS", ""));
    Press("Spans/Week");
    EXPECT_THAT(Line("Line 1"), ElementsAre("", "No data ", ""));

    services.Fill("level1", 2);
    Press("Spans/Today");
    // The tags in a rival's name are shown as typed, not applied as markup.
    EXPECT_THAT(Line("Line 1"), ElementsAre("1°", "<b>Ann</b>", "99"));
    EXPECT_THAT(Line("Line 2"), ElementsAre("2°", "player2", "98"));
    // The post failed, so the own line has rank 0 but still the total from the level.
    EXPECT_THAT(Line("Own Line"), ElementsAre("0°", "Me", total));
    Settings::Set("leaderboardHelpUrl", "https://help.example/ranks");
    Press("Box/Help");
    Press("No Rank/Window/Body/Answers/Decline");
    EXPECT_THAT(Platform::Current().links->Opened(), ElementsAre("https://help.example/ranks"));
}

TEST_F(OnlineTest, OnlyTheLatestLoadOfAKnownBoardIsAnsweredAndAtMost25Entries) {
    ScriptedServices& services = ScriptedServices::Install();
    services.Fill("level1", 3);
    services.Fill("level2", 40);
    Agree();
    std::vector<std::size_t> answers;
    const auto load = [&](const std::string& board) {
        LeaderboardHandler::CallRefresh(
            board, TimeSpan::AllTime,
            [&](const LeaderBoardData& data) { answers.push_back(data.Rank.size()); }, {});
    };
    // With consent given but sign-in refused, the load gets no answer at all; next, a signed-in
    // player gets none for a board name that is not known.
    services.accepts = false;
    load("level1");
    StepFrames(5);
    services.signedIn = true;
    load("elsewhere");
    StepFrames(5);
    EXPECT_THAT(answers, ElementsAre());

    // With 0 the two loads start in the same frame; with 1 the first is a frame ahead. Either way
    // only level2 may answer: level1 would add a 3, and level2's 40 entries are cut to 25.
    for (const int headStart : {0, 1}) {
        load("level1");
        StepFrames(headStart);
        load("level2");
        StepFrames(5);
    }
    EXPECT_THAT(answers, ElementsAre(25, 25));
}

TEST_F(OnlineTest, ThePanelsFreeCubesPayOnceHoweverOftenItWasOpened) {
    Agree();
    for (int opening = 0; opening < 2; ++opening) {
        Press("Row/Leaderboards");
        TapKey("Escape");
    }
    Press("Row/Leaderboards");
    Press("Body/Free Cubes");
    // Three openings must not mean three payments: 10, not 30.
    EXPECT_EQ(BlockCurrency::Balance(), 10);
    Step(3.2);
    Press("Body/Shop");
    EXPECT_EQ(Scenes::Active().name, "WeaponUpgrade");
    EXPECT_FALSE(Find("All Leaderboards")->IsActiveSelf());
}

TEST_F(OnlineTest, ClearingTheLastLevelLeadsToOneHandOver) {
    EXPECT_FALSE(Find("Ether Screen")->IsActive());
    Clear(18);
    // Set after the win, because winning pays cubes as well and would change the sums below.
    BlockCurrency::SetBalance(137);
    AnalyticsLog& log = AnalyticsLog::Install();
    GoTo("Menu");
    Step(1.2);
    Press("Ether");
    Press("Ether");
    Step(8);
    EXPECT_THAT(Texts(), IsSupersetOf({"137", "13", "685"}));
    EXPECT_EQ(Preferences::GetInt(Pref::kTransitionFinished), 1);
    const Value record = (*ParseJson(*DataFolder::Read("companion.json")))[kApplicationId];
    // 685 is five times 137. The cubes themselves are not spent, as the balance below shows.
    EXPECT_EQ(record["coins"], Value(685));
    EXPECT_EQ(record["medals"], Value(13));
    EXPECT_EQ(BlockCurrency::Balance(), 137);

    Settings::Set("companionStoreUrl", "https://store.example");
    Press("Buttons/Store");
    EXPECT_THAT(Platform::Current().links->Opened(),
                ElementsAre("https://store.example/store/apps/details?id=com.halvenmoor.pellucar"));
    Press("Buttons/Done");
    // Drops other events, so the exact list proves that each pop-up opened and closed once.
    std::erase_if(log.names,
                  [](const std::string& name) { return !name.starts_with("Transition"); });
    EXPECT_THAT(log.names, ElementsAre("Transition_FirstPopUp_Opened",
                                       "Transition_FirstPopUp_Closed", "Transition_PopUp_Opened",
                                       "Transition_Clicked_Store", "Transition_PopUp_Closed"));
    GoTo("Menu");
    EXPECT_FALSE(Find("Ether Screen")->IsActive());
}

TEST_F(OnlineTest, TheHandOverCanBePutOffAndRunsToItsEndUntouched) {
    Clear(18);
    // Five times this would overflow an int, so the coins have to stop at the same 2147483647.
    BlockCurrency::SetBalance(std::numeric_limits<int>::max());
    GoTo("Menu");
    Step(1.2);
    Press("Ether");
    TapKey("Escape");
    Step(2);
    EXPECT_FALSE(Find("Reward Screen")->IsActive());

    GoTo("Menu");
    // Nothing is pressed from here on: the screens have to advance by themselves, start the
    // countdown and close at its end.
    ASSERT_TRUE(StepUntil([] { return Find("Countdown")->IsActive(); }, 25));
    EXPECT_EQ(Find<Text>("Coins/Amount")->text, "2147483647");
    EXPECT_TRUE(StepUntil([] { return !Find("Reward Screen")->IsActive(); }, 60));
    EXPECT_EQ(Find<Text>("Countdown/Timer")->text, "0:0");
}

TEST_F(OnlineTest, WithoutTheProviderTheResultsStillPayAndTheMenuOpens) {
    // Replaced before the win, so that the results and the menu both run without the provider.
    Platform::Current().java = std::make_unique<LocalJavaBridge>();
    Clear(18);
    EXPECT_GT(BlockCurrency::Balance(), 0);
    EXPECT_EQ(Preferences::GetInt(Pref::kModesFinished), 1);
    GoTo("Menu");
    EXPECT_FALSE(Find("Ether Screen")->IsActive());
    Find("Companion")->Send("TemporalSaveGame");
    EXPECT_FALSE(Preferences::HasKey(Pref::kTransitionFinished));
}

} // namespace
} // namespace cubeburst
