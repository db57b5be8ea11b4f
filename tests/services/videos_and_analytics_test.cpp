/*
 * Checks rewarded videos, the offline notice, level statistics and the country lookup in a running
 * game. The first three tests launch the boot scene, which brings shared instances, and then load
 * small scenes; the last sends scripted replies through a loopback server. Time is stepped by
 * hand, so the waits decide which callbacks have run.
 */
#include "engine/content/formats.h"
#include "engine/content/settings.h"
#include "engine/scene/scenes.h"
#include "frame/internet_ping.h"
#include "frame/ui/ui_manager.h"
#include "services/analytics_manager.h"
#include "services/rewarded_ads.h"
#include "support/analytics_log.h"
#include "support/loopback_server.h"
#include "support/scene_test.h"

namespace cubeburst {
namespace {

using ServicesTest = SceneTest;

TEST_F(ServicesTest, AVideoPaysOnceAfterItsFollowUpEvenWithASecondCopy) {
    Launch("Boot");
    // This copy comes after the one from the boot scene; the exact lists below would show a second
    // payment.
    Load("[{name: Shop, components: [RewardedAds]}]");
    std::vector<std::string> calls;
    const auto request = [&] {
        RewardedAds::instance->LoadRewardAd(
            *Find("Shop"), [&] { calls.push_back("reward"); }, RewardPlace::FreeCubes,
            [&] { calls.push_back("follow-up"); });
    };
    request();
    Step(1);
    EXPECT_THAT(calls, testing::ElementsAre("follow-up"));
    Step(2.2);
    EXPECT_THAT(calls, testing::ElementsAre("follow-up", "reward"));

    request();
    // The asker goes before the video ends. The follow-up still runs, but a reward would come
    // after it and be last in the list.
    Load("[]");
    Step(3.2);
    EXPECT_EQ(calls.back(), "follow-up") << "whoever asked is gone";
}

TEST_F(ServicesTest, OfflineAVideoRequestPausesTheLevelBehindANotice) {
    Launch("Boot");
    Load("[{name: Asker}]");
    // Makes the game take itself for offline. The wait below is as long as a video needs to pay,
    // so a reward would have failed the test by then.
    InternetConnection::instance->debugEnabled = true;
    RewardedAds::instance->LoadRewardAd(
        *Find("Asker"), [] { FAIL(); }, RewardPlace::EarnAmmo);
    Step(3.2);
    EXPECT_TRUE(UIManager::instance->noInternetPopUp->IsActive());
    EXPECT_TRUE(UIManager::instance->pausePanel->IsActive());
    EXPECT_EQ(Time::Scale(), 0);
}

TEST_F(ServicesTest, ALevelsTimeCountsOncePerVisitAndWatchesAreReportedOnLeaving) {
    Launch("Boot");
    AnalyticsLog& log = AnalyticsLog::Install();
    Load("[{components: [AnalyticsManager]}]", "Level12");
    const Ref<AnalyticsManager> analytics = AnalyticsManager::Instance;
    ASSERT_TRUE(analytics);
    Content::ProvideDocument("scenes/Overlay", ParseYaml("objects: []", "Overlay"));
    // The rounds count 1 and then 3 seconds, a mean of 2. If the second AddLevelTime of a visit
    // counted too, 1, 2, 3 and 4 would average 2.5, outside the tolerance.
    for (const double seconds : {1, 3}) {
        analytics->IncrementAmmoWatches();
        Step(seconds);
        analytics->AddLevelTime(11);
        Step(1);
        analytics->AddLevelTime(11);
        analytics->AddDeathWatch(40);
        Scenes::Load("Overlay", LoadMode::Additive); // the level's clock starts again
        StepFrames();
    }
    analytics->SendOffAverageLevelTime();
    EXPECT_EQ(log.names.front(), "Level12Started");
    EXPECT_NEAR(log.last["AverageMediumLevelTime"]["Level12"].AsFloat(), 2, 0.1);
    EXPECT_EQ(log.last["AverageHardLevelTime"]["Level12"].AsFloat(), 0);

    analytics->IncrementAmmoWatches();
    Load("[]", "LevelSelect");
    EXPECT_FALSE(AnalyticsManager::Instance) << "each scene has its own";
    // Three ammo videos in all, but one since the last Overlay load, which starts the level's own
    // count again.
    EXPECT_EQ(log.last["AmmoVideoWatched"],
              Value::MapOf({{"Total", 3}, {"Session", 3}, {"Level", 1}}));
    EXPECT_EQ(Preferences::GetInt("AVWTotal"), 3);
}

TEST_F(ServicesTest, OnlyAGoodReplyStoresTheCountryOrCountsAsOnline) {
    using Behaviour = LoopbackServer::Behaviour;
    const std::string good = R"({"location": {"country": "CA"}})";
    // The order matters, as the stored country carries over: it stays empty until the first good
    // reply and is then kept, even when FR is offered.
    const struct {
        LoopbackServer::Reply reply;
        bool online;
        std::string country;
    } cases[] = {
        {{good, 500}, false, ""},
        {{good, 200, Behaviour::CutOff}, false, ""},
        {{"<html>"}, true, ""},
        {{R"({"location": [1]})"}, true, ""},
        {{R"({"location": {"country": 7}})"}, true, ""},
        {{R"({"location": {"country": 3e38}})"}, true, ""},
        {{R"({"location": {"country": "1e40"}})"}, true, ""},
        {{R"({"location": {"country": "NaN"}})"}, true, ""},
        {{R"({"location": {"country": "-1"}})"}, true, ""},
        {{good + std::string(100'000, ' ')}, true, ""},
        {{good}, true, "CA"},
        {{R"({"location": {"country": "FR"}})"}, true, "CA"}, // it is not asked again
    };
    LoopbackServer server;
    const std::string path = "/api/cascade/com.halvenmoor.cubeburst";
    Settings::Set("countryLookupUrl", server.Url());
    // Lookup and probe meet at the same path, so one reply decides both: an error status or a
    // cut-off body means offline, while a useless page still proves a connection.
    Settings::Set("probeUrl", server.Url(path));
    for (const auto& [reply, online, country] : cases) {
        server.Route(path, reply);
        Load("[{components: [InternetPing, LocationManager]}]");
        ASSERT_TRUE(FinishRequests());
        EXPECT_EQ(InternetPing::Instance->InternetAvailable(), online) << reply.body.substr(0, 40);
        EXPECT_EQ(Preferences::GetString("CountryCode"), country) << reply.body.substr(0, 40);
    }
}

} // namespace
} // namespace cubeburst
