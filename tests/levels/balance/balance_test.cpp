/*
 * Checks how difficulty, star display, balance documents and a remote damage factor turn into the
 * numbers a level uses. The tests load small scenes written inline, feed them documents directly
 * or through a loopback server, and read the results back from the managers. Several tests lean on
 * state left by their earlier steps, such as the last good document or the cache in the data
 * folder, so the order of their lines matters.
 */
#include "engine/content/settings.h"
#include "engine/storage/data_folder.h"
#include "engine/ui/image.h"
#include "levels/balance/balance_central.h"
#include "levels/dynamic_difficulty_manager.h"
#include "services/remote_config_manager.h"
#include "support/loopback_server.h"
#include "support/scene_test.h"
#include "support/temporary_folder.h"

namespace cubeburst {

namespace {

using BalanceTest = SceneTest;

TEST_F(BalanceTest, EachBandRemembersItsOwnRisesAndFalls) {
    Load("[{name: Difficulty, components: [DynamicDifficultyManager]}]");
    DynamicDifficultyManager& difficulty = *DynamicDifficultyManager::instance;
    // The value expected after each of six deaths in a row: the third takes off 0.1 and the next
    // three change nothing.
    for (const float expected : {1.0f, 1.0f, 0.9f, 0.9f, 0.9f, 0.9f}) {
        difficulty.IncrementDeath();
        EXPECT_FLOAT_EQ(difficulty.GetDifficulty(), expected);
    }

    difficulty.DifficultySelected(2);
    difficulty.DifficultySelected(3);
    EXPECT_FLOAT_EQ(difficulty.GetDifficulty(), 1.3f);
    // Two rises from 1.3 are expected to end at 1.4.
    difficulty.IncrementDifficulty();
    difficulty.IncrementDifficulty();
    EXPECT_FLOAT_EQ(difficulty.GetDifficulty(), 1.4f);
    // Not a plain product: 70 times 1.4 would be 98.
    EXPECT_FLOAT_EQ(DynamicDifficultyManager::Rescaled(70), 70) << "nothing lies above the top";

    // Band 1 still has the 0.9 from the deaths above, untouched by the rises made in between: 100
    // becomes 90.
    difficulty.DifficultySelected(1);
    EXPECT_FLOAT_EQ(DynamicDifficultyManager::Rescaled(100), 90);
}

TEST_F(BalanceTest, TheResultStarsAreGoldUpToTheChosenBand) {
    Load(R"(
- {name: Difficulty, components: [DynamicDifficultyManager]}
- name: Stars
  active: false
  children:
    - {name: First, components: [Image, {StarHandleScript: {m_StarIndex: 0, m_GoldStar: textures/icons/star}}]}
    - {name: Second, components: [Image, {StarHandleScript: {m_StarIndex: 1, m_GoldStar: textures/icons/star}}]}
    - {name: Third, components: [Image, {StarHandleScript: {m_StarIndex: 2, m_GoldStar: textures/icons/star}}]}
)");
    // Draws the row as text, a star for a gold sprite and a dot for any other, so that a mismatch
    // can be read at once.
    const auto gold = [] {
        std::string stars;
        for (const char* star : {"First", "Second", "Third"})
            stars += Find<Image>(star)->sprite.Name() == "textures/icons/star" ? '*' : '.';
        return stars;
    };
    for (const auto& [band, shown] : {std::pair(0, "*.."), {1, "**."}, {2, "***"}}) {
        DynamicDifficultyManager::instance->DifficultySelected(band);
        // The parent is switched on after the band is chosen and off again at the end of the pass,
        // so the stars come up afresh for each band.
        Find("Stars")->SetActive(true);
        EXPECT_EQ(gold(), shown) << band;
        Find("Stars")->SetActive(false);
    }
}

// The share loses its fraction before it is added: 25 percent of 30 is 7.5, taken as 7, which
// gives 37. For 75 at -50 the share of -37.5 becomes -37 and leaves 38, where cutting the finished
// sum of 37.5 would leave 37. The two methods part at 84 with 75 percent: the exact sum is 147,
// and Raised is expected to give 146.
TEST(BalanceRaise, APickUpInTheLevelTakesItsShareFirstAndADroppedGunLast) {
    const struct {
        int value;
        float percent;
        int inLevel, dropped;
    } cases[] = {{30, 25, 37, 37},  {30, 33, 39, 39}, {84, 75, 146, 147},
                 {75, -50, 38, 38}, {30, 0, 30, 30},  {7, 100, 14, 14}};
    for (const auto& [value, percent, inLevel, dropped] : cases) {
        EXPECT_EQ(BalanceCentral::Raised(value, percent), inLevel) << value << " at " << percent;
        EXPECT_EQ(BalanceCentral::RaisedWhole(value, percent), dropped)
            << value << " at " << percent;
    }
}

// The order of the entries matters. "note" is no setting and is passed over, a number in quotes
// counts, and "fast" ends the reading although it belongs to another level, so the 10 behind it is
// not taken and the speed stays 0. Names match in any case. The 7 comes from the component, as the
// document does not mention health packs.
TEST_F(BalanceTest, ReadsUsableNumbersUpToTheFirstThatIsNone) {
    Load("[{name: Balance, components: [{BalanceCentral: {level2_healthPacks: 7}}]}]", "Level2");
    BalanceCentral& central = *BalanceCentral::instance;
    EXPECT_TRUE(central.UseNewSettings(
        R"({"note": "x", "LEVEL2_NUMBEROFCLIPS": -99.5, "level2_aidamage": 50,
        "LEVEL2_AMMODROPS": "12.5", "LEVEL1_PLAYERSPEED": "fast", "LEVEL2_PLAYERSPEED": 10})"));
    EXPECT_THAT((std::array{central.GetHealthPacks(), central.GetNumberOfClips(),
                            central.GetAIHealthPoints(), central.GetAIDamage(),
                            central.GetAmmoDrops(), central.GetPlayerSpeed()}),
                testing::ElementsAre(7, -99.5f, 0, 50, 12.5f, 0));

    // The reference is used across a second load, so this relies on the manager outliving the
    // scene that brought it. The document has nothing for level 7, hence 0.
    Load("[]", "Level7");
    EXPECT_EQ(central.GetAIDamage(), 0);
}

// A document is taken whole or not at all. The limits show in the values: -100 is refused, 1000 is
// accepted and 1000.5 is not. 3e38 would still fit a float and is refused all the same, as are
// unusable numbers in quotes.
TEST_F(BalanceTest, ADocumentWithANumberThatMeansNothingChangesNothingAndIsNotKept) {
    Load("[{name: Balance, components: [{BalanceCentral: {level2_aiHealthPoints: 7}}]}]", "Level2");
    BalanceCentral& central = *BalanceCentral::instance;
    const std::string good = R"({"LEVEL2_AIHEALTHPOINTS": 20})";
    ASSERT_TRUE(central.UseNewSettings(good));
    // Each would leave the level's enemies with no health, or with more than any number holds.
    for (const char* bad :
         {"-100", "-250", "1000.5", "3e38", "1e39", "\"NaN\"", "\"inf\"", "\"-3e38\""}) {
        // The "x" would end the reading before the bad number is reached, so a refusal proves that
        // the check looks at the entries beyond that point too. The 5 in front must not be applied
        // either.
        const std::string document = fmt::format(
            R"({{"LEVEL2_AIDAMAGE": 5, "LEVEL2_HEALTHPACKS": "x", "level2_aiHealthPoints": {}}})",
            bad);
        EXPECT_FALSE(central.UseNewSettings(document)) << bad;
        EXPECT_EQ(central.GetAIHealthPoints(), 20) << bad;
        EXPECT_EQ(central.GetAIDamage(), 0) << bad;
        EXPECT_EQ(DataFolder::Read("DynamicBalanceSettings.json"), good) << bad;
    }
    EXPECT_TRUE(central.UseNewSettings(R"({"LEVEL2_AIHEALTHPOINTS": 1000})"));
    EXPECT_EQ(central.GetAIHealthPoints(), 1000);
}

TEST_F(BalanceTest, OnlyAGoodDownloadReplacesTheCache) {
    using Behaviour = LoopbackServer::Behaviour;
    LoopbackServer server;
    // Starts the game anew on the same data folder, so a cache from an earlier call is still
    // there. The address has to be set before the scene with LoadBalanceSettings loads. The
    // component's own 1 is not among the expected results: seeing it would mean that no document
    // was applied.
    const auto damageAfterLaunch = [&](const std::string& url) {
        Restart();
        Settings::Set("balanceUrl", url);
        Load("[{name: Balance, components: [{BalanceCentral: {level1_aiDamage: 1}}, "
             "LoadBalanceSettings]}]",
             "Level1");
        EXPECT_TRUE(FinishRequests());
        StepFrames(2);
        return BalanceCentral::instance->GetAIDamage();
    };
    const std::string other = R"({"LEVEL1_AIDAMAGE": 99})";
    server.Route("/good", {R"({"LEVEL1_AIDAMAGE": 25})"});
    server.Route("/page", {"<html>Sign in to this network</html>"});
    // The failing replies carry 99, so one taken by mistake would show as 99 instead of 25.
    server.Route("/error", {other, 500});
    server.Route("/cut", {other, 200, Behaviour::CutOff});

    // Has to come before the first good download, while there is no cache yet.
    EXPECT_EQ(damageAfterLaunch(""), 0) << "the built-in document";
    // "/good" must stay first: it fills the cache with the 25 that the four failures after it have
    // to leave alone. "/absent" has no route.
    for (const char* path : {"/good", "/page", "/error", "/cut", "/absent"}) {
        EXPECT_EQ(damageAfterLaunch(server.Url(path)), 25) << path;
    }
    // Text that breaks off in the middle leads back to the built-in 0, not to the earlier 25.
    DataFolder::Write("DynamicBalanceSettings.json", "{\"LEVEL1_AI");
    EXPECT_EQ(damageAfterLaunch(""), 0) << "a damaged cache";

    // What is no file, or too large a one, is set aside.
    const std::filesystem::path cache = dataFolder.path / "DynamicBalanceSettings.json";
    int number = 0;
    for (const HostileFile& hostile : HostileFiles()) {
        std::filesystem::remove(cache);
        hostile.place(cache);
        EXPECT_EQ(damageAfterLaunch(""), 0) << hostile.name;
        // The number rises by one with each file set aside. The broken text above is not counted,
        // as the first file here is expected to be number 1.
        const std::filesystem::path aside = fmt::format("{}.damaged-{}", cache.string(), ++number);
        // symlink_status looks at a link itself, where status would follow it to its target.
        EXPECT_EQ(std::filesystem::symlink_status(aside).type(), hostile.type) << hostile.name;
        EXPECT_THAT(ReadFile(dataFolder.path / "cubeburst.log").value(),
                    testing::HasSubstr(fmt::format("{} {}: kept as", cache.string(), hostile.why)));
    }
}

TEST_F(BalanceTest, TheRemoteFactorIsFetchedForLevelsAndNeverHeals) {
    LoopbackServer server;
    Settings::Set("remoteConfigUrl", server.Url("/config"));
    Load("[{name: Remote, components: [RemoteConfigManager]}]", "Menu");
    // Loading the level is what sets off the request, so the reply has to be in place first.
    const auto damageAfter = [&](LoopbackServer::Reply reply) {
        server.Route("/config", std::move(reply));
        Load("[]", "Level3");
        EXPECT_TRUE(FinishRequests());
        StepFrames(2);
        return RemoteConfigManager::RaisedDamage(40);
    };

    // 40 raised by 25 percent is 50.
    EXPECT_EQ(damageAfter({R"({"EnemyDamage": 25})"}), 50);
    // One request in all, so loading the menu sent none. The assertion also guards the index
    // below.
    ASSERT_EQ(server.Requests().size(), 1);
    EXPECT_EQ(server.Requests()[0].target, "/config?level=3");
    EXPECT_EQ(damageAfter({"", 500}), 50);
    // The lowest factor that is accepted: it takes the damage to exactly 0, and anything lower
    // would heal.
    EXPECT_EQ(damageAfter({R"({"EnemyDamage": -100})"}), 0);
    // A factor that means nothing leaves the last good one, which stays the one kept.
    for (const char* bad : {"-300", "1e39", "3e38", "1001", "\"25\""}) {
        EXPECT_EQ(damageAfter({fmt::format(R"({{"EnemyDamage": {}}})", bad)}), 0) << bad;
        EXPECT_EQ(DataFolder::Read("remote_config.json"), R"({"EnemyDamage": -100})") << bad;
    }
    // The highest factor that is accepted: 40 + 400 = 440.
    EXPECT_EQ(damageAfter({R"({"EnemyDamage": 1000})"}), 440);
}

} // namespace

} // namespace cubeburst
