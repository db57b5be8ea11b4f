/*
 * Serves replies from a loopback server and checks which of them the game takes on and keeps on
 * disk, for the remote settings document and for the damage factor. Both tests get a good reply
 * stored and then send damaged ones that must change neither the value nor the file. The last test
 * covers when a screen recording starts and stops.
 */
#include "engine/content/settings.h"
#include "engine/storage/data_folder.h"
#include "platform/platform.h"
#include "platform/screen_recorder.h"
#include "services/remote_config_manager.h"
#include "services/remote_settings.h"
#include "support/loopback_server.h"
#include "support/scene_test.h"

namespace cubeburst {
namespace {

using Behaviour = LoopbackServer::Behaviour;
using RemoteValuesTest = SceneTest;

constexpr auto kSettingsPath = "/RemoteSettings/Dynamic/remoteSettings.json";

/// Replies that must replace nothing.
std::vector<LoopbackServer::Reply> BadReplies() {
    // The {} bodies are valid JSON, so the status, the broken or endless transfer or the size has
    // to be what rejects them; the last is 2 bytes over 1 MiB.
    return {{""},
            {"<html>"},
            {"[1]"},
            {"{}", 500},
            {"{}", 200, Behaviour::CutOff},
            {"{}", 200, Behaviour::Endless},
            {"{}" + std::string(1 << 20, ' ')}};
}

TEST(RemoteSettingsTimeStamp, HasOneFormForEveryHour) {
    const auto at = [](int hour, int minute, int second) {
        return RemoteSettingsCentral::TimeStamp({2026, 12, 18, 0, 0, hour, minute, second});
    };
    // Month, day, year, 12-hour hour, minute and second; only hours before noon get a suffix. So
    // 13:23:45 ends in 12345 and 9:05:07 in 90507AM, while noon and midnight differ by the AM
    // alone.
    EXPECT_EQ(at(13, 23, 45), "1218202612345");
    EXPECT_EQ(at(9, 5, 7), "1218202690507AM");
    EXPECT_EQ(at(0, 0, 0), "12182026120000AM");
    EXPECT_EQ(at(12, 0, 0), "12182026120000");
}

TEST_F(RemoteValuesTest, OnlyASettingsDocumentThatParsesReplacesTheCache) {
    LoopbackServer server;
    // Restarts the game for each reply, so a speed that survives a bad one must come from the file
    // on disk, not from memory.
    const auto walkSpeedAfter = [&](const LoopbackServer::Reply& reply) {
        Restart();
        Settings::Set("remoteSettingsUrl", server.Url());
        server.Route(kSettingsPath, reply);
        Load("[{components: [RemoteSettingsCentral, LoadRemoteSettings]}]");
        EXPECT_TRUE(FinishRequests());
        return RemoteSettingsCentral::instance->parsedJSON.value().PlayerValues.WalkSpeed;
    };
    walkSpeedAfter({"", 404});
    EXPECT_FALSE(RemoteSettingsCentral::instance->parsedJSON->EnemyValues.Enemy.empty())
        << "the built-in document";
    EXPECT_FALSE(DataFolder::Read("remoteSettings.json"));
    EXPECT_THAT(server.Requests().at(0).target,
                testing::MatchesRegex(std::string(kSettingsPath) + R"(\?q=[0-9]{11,14}(AM)?)"));

    const std::string good = R"({"PlayerValues": {"WalkSpeed": "7"}, "Unknown": 1})";
    EXPECT_EQ(walkSpeedAfter({good}), "7");
    // The new document replaces the built-in one whole: enemies it leaves out are gone, not filled
    // in.
    EXPECT_TRUE(RemoteSettingsCentral::instance->parsedJSON->EnemyValues.Enemy.empty());
    for (const LoopbackServer::Reply& reply : BadReplies()) EXPECT_EQ(walkSpeedAfter(reply), "7");
    // Taking this one would lose the 7, since it has no player values at all.
    EXPECT_EQ(walkSpeedAfter({R"({"EnemyValues": {"Enemy": 3}})"}), "7");
    // Numbers that mean nothing, as numbers or in the texts of the player's values.
    for (const char* bad : {R"("Health": -5)", R"("Run": 3e38)", R"("Damage": 1e39)"}) {
        // Doubled braces are literal ones for fmt. 3e38 still fits in a float and 1e39 does not;
        // both are refused.
        EXPECT_EQ(
            walkSpeedAfter({fmt::format(
                R"({{"EnemyValues": {{"Enemy": [{{"name": "Wolf", "enemy_data": {{{}}}}}]}}}})",
                bad)}),
            "7")
            << bad;
    }
    for (const char* bad : {"-1", "3e38", "NaN", "inf", "1e40"}) {
        EXPECT_EQ(
            walkSpeedAfter({fmt::format(R"({{"PlayerValues": {{"WalkSpeed": "{}"}}}})", bad)}), "7")
            << bad;
    }
    EXPECT_EQ(walkSpeedAfter({R"({"DifficultyValues": {"LevelDifficulty": [{"Level": "1",
        "difficulty_data": {"Medium": -1.5}}]}})"}),
              "7");
    EXPECT_EQ(DataFolder::Read("remoteSettings.json"), good);
}

TEST_F(RemoteValuesTest, ALateOrBadDamageFactorHoldsUpNoFrameAndSpoilsNothing) {
    LoopbackServer server;
    Load("[{components: [RemoteConfigManager]}]", "Menu");
    const auto enterLevel = [&](const std::string& path, const LoopbackServer::Reply& reply) {
        Settings::Set("remoteConfigUrl", server.Url(path));
        server.Route(path, reply);
        Load("[]", "Level4");
    };
    enterLevel("/slow", {R"({"EnemyDamage": 100})", 200, Behaviour::Stall});
    ASSERT_TRUE(RunFramesUntil([&] { return server.Requests().size() == 1; }));
    Step(1);
    // The stalled reply is still open, yet a second of frames has passed and 40 stays 40.
    EXPECT_EQ(RemoteConfigManager::RaisedDamage(40), 40);

    const std::string good = R"({"EnemyDamage": 25})";
    enterLevel("/quick", {good});
    // 25 percent on 40 gives 50. The stalled request is older and is released after this; its 100
    // would make 80.
    ASSERT_TRUE(RunFramesUntil([] { return RemoteConfigManager::RaisedDamage(40) == 50; }));
    server.Release();
    ASSERT_TRUE(FinishRequests());
    for (const LoopbackServer::Reply& reply : BadReplies()) {
        enterLevel("/bad", reply);
        ASSERT_TRUE(FinishRequests());
    }
    EXPECT_EQ(RemoteConfigManager::RaisedDamage(40), 50);
    EXPECT_EQ(DataFolder::Read("remote_config.json"), good);
}

TEST_F(RemoteValuesTest, RecordingStartsOnceWithItsKeyAndStopsAtTheEnd) {
    struct Recorder final : ScreenRecorder {
        explicit Recorder(std::vector<std::string>& calls) : calls(calls) {}
        // True with exactly one entry: after the key, and no longer after the stop.
        bool IsRecording() const override { return calls.size() == 1; }
        void Start(const std::string& key) override { calls.push_back(key); }
        void Stop() override { calls.push_back("stop"); }

        std::vector<std::string>& calls;
    };
    // Declared out here because the recorder only refers to it, and the last check reads it after
    // Restart.
    std::vector<std::string> calls;
    Platform::Current().recorder = std::make_unique<Recorder>(calls);
    Settings::Set("recordingKey", "studio");
    for (int visit = 0; visit < 2; ++visit) Load("[{components: [StartRecording]}]");
    EXPECT_THAT(calls, testing::ElementsAre("studio"));
    Restart();
    EXPECT_THAT(calls, testing::ElementsAre("studio", "stop"));
}

} // namespace
} // namespace cubeburst
