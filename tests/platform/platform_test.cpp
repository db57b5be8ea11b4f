/*
 * Drives the platform services, mostly through Platform::Current(), and checks links, the
 * analytics file, videos, leaderboards, the companion and remote values. Many answers arrive by
 * callback, so a test asks, steps time or finishes the requests, and then compares what its
 * callbacks collected. Files in the data folder carry state from one sign-in to the next, and some
 * tests plant damaged ones before the service that reads them starts. Replacing gameServices plays
 * the part of a new launch.
 */
#include "platform/platform.h"

#include "engine/content/formats.h"
#include "engine/content/settings.h"
#include "engine/storage/data_folder.h"
#include "platform/analytics.h"
#include "platform/game_services.h"
#include "platform/java_bridge.h"
#include "platform/links.h"
#include "platform/remote_config.h"
#include "platform/videos.h"
#include "support/loopback_server.h"
#include "support/scene_test.h"
#include "support/temporary_folder.h"

namespace cubeburst {
namespace {

using namespace std::chrono_literals;

class PlatformTest : public SceneTest {
protected:
    /// As after a fresh launch.
    GameServices& SignIn() {
        // The new services replace any earlier ones in Platform, so scores that survive a second
        // SignIn have to come from the stored book. The reference is to Platform's own slot, not
        // to a copy.
        auto& services = Platform::Current().gameServices = MakeLocalGameServices();
        services->Activate();
        services->Authenticate({});
        // Signing in must not finish within the call itself; it completes while the next 0.1
        // second runs.
        EXPECT_FALSE(services->IsAuthenticated());
        Step(0.1f);
        return *services;
    }

    std::string Best(const std::string& board, TimeSpan span) {
        // Tells three outcomes apart: "unanswered" if the callback never ran in time, "none" for
        // an empty board, and otherwise the first score in the answer, which is expected to be the
        // best.
        std::string best = "unanswered";
        Platform::Current().gameServices->LoadScores(
            board, 25, span, [&](const ScoreAnswer& answer) {
                best = answer.scores.empty() ? "none" : answer.scores[0].formattedValue;
            });
        Step(0.1f);
        return best;
    }
};

TEST_F(PlatformTest, OnlyWebMailAndStoreLinksOpen) {
    Links& links = *Platform::Current().links;
    for (const char* url :
         {"", "file:///etc/passwd", "--help", "https://example.com", "mailto:a@example.com"})
        links.Open(url);
    // The empty string, the file link and the text that looks like a command line option must
    // leave no trace, and the two accepted links keep their order.
    EXPECT_EQ(links.Opened(),
              (std::vector<std::string>{"https://example.com", "mailto:a@example.com"}));
}

TEST_F(PlatformTest, TheAnalyticsFileDropsItsOldestWholeLines) {
    // Each record carries 5000 bytes of padding, so the 40 together pass 200,000 bytes, enough to
    // push the oldest ones out.
    for (int i = 0; i < 40; ++i)
        Platform::Current().analytics->Record("Event", {{"n", i}, {"pad", std::string(5000, 'x')}});
    const std::string text = DataFolder::Read(LocalAnalytics::kFile).value();
    // Trimming first keeps a final newline from leaving an empty last piece for the parser.
    const auto lines = Split(Trim(text), '\n');
    EXPECT_LE(text.size(), LocalAnalytics::kMostBytes);
    // That the first line parses shows the cut fell between two records, and an n above 0 shows
    // that the oldest are gone.
    EXPECT_GT(ParseJson(lines.front()).value()["values"]["n"].AsInt(), 0);
    EXPECT_EQ(ParseJson(lines.back()).value()["values"]["n"].AsInt(), 39);
}

TEST_F(PlatformTest, AVideoHoldsTheGameAndRewardsOnce) {
    Content::Provide("templates/ui/house_card", "name: Card");
    Videos& videos = *Platform::Current().videos;
    Object& listener = *Object::Create("Listener");
    std::string heard;
    videos.opened.Add(listener, [&] { heard += "opened "; });
    videos.rewarded.Add(listener, [&](const std::string& placement) { heard += placement; });
    videos.closed.Add(listener, [&] { heard += " closed"; });
    videos.showFailed.Add(listener, [&](const std::string&) { heard += "failed "; });
    videos.Initialise("key");
    videos.Show("first");
    videos.Show("second");
    // Changed only after the video was asked for: the scale must be 0 while the card is up and
    // return to this 0.5, not to a fixed 1.
    Time::SetScale(0.5f);
    Step(1);
    EXPECT_TRUE(FindObject("Card"));
    EXPECT_EQ(Time::Scale(), 0);
    // The video has to run its length although the time scale is 0, so it cannot depend on scaled
    // time.
    Step(HouseVideos::kSeconds);
    // The second request fails before the first has opened, which is why "failed" leads, and only
    // the first placement is rewarded.
    EXPECT_EQ(heard, "failed opened first closed");
    EXPECT_FALSE(FindObject("Card"));
    EXPECT_EQ(Time::Scale(), 0.5f);
}

TEST_F(PlatformTest, BoardsKeepTheBestOfEachSpanAcrossLaunches) {
    // The quote in this name would end an SQL string literal, so the name has to reach the
    // database as a value for the board to work at all.
    const std::string board = "x'); DROP TABLE scores; --";
    // 500 question marks are no SQLite database, so the first sign-in also has to get past a
    // damaged file.
    ReplaceFile(DataFolder::Path() / "leaderboards.sqlite", std::string(500, '?'));
    for (const auto& [day, score] : {std::pair{6, 900}, {7, 500}, {9, 200}, {9, 100}}) {
        Time::SetDate(2025y / 9 / day); // the 7th is a Sunday
        SignIn().ReportScore(score, board, {});
    }
    EXPECT_EQ(Best(board, TimeSpan::Daily), "200");
    // The week begins on Sunday the 7th, so the 900 from Saturday the 6th is outside it and 500 is
    // its best. The day's best is 200, as the later 100 must not replace it.
    EXPECT_EQ(Best(board, TimeSpan::Weekly), "500");
    EXPECT_EQ(Best(board, TimeSpan::AllTime), "900");
    EXPECT_EQ(Best("other", TimeSpan::AllTime), "none");

    Platform::Current().gameServices->SignOut();
    // A score reported while signed out is dropped: the board answers with an empty list now, and
    // after the next sign-in the best is still 900, not 9999.
    Platform::Current().gameServices->ReportScore(9999, board, {});
    EXPECT_EQ(Best(board, TimeSpan::AllTime), "none");
    SignIn();
    EXPECT_EQ(Best(board, TimeSpan::AllTime), "900");
}

TEST_F(PlatformTest, ABookThatIsNoFileIsSetAsideAndBegunAfresh) {
    const std::filesystem::path book = DataFolder::Path() / "leaderboards.sqlite";
    const auto place = [&](const HostileFile& hostile, const std::string& suffix) {
        Platform::Current().gameServices.reset(); // which closes the book
        // SQLite can keep -wal and -shm files beside a database, so they go as well, or one
        // round's leftovers would reach the next.
        for (const char* part : {"", "-wal", "-shm"}) std::filesystem::remove(book.string() + part);
        hostile.place(book.string() + suffix);
    };
    int score = 0;
    const auto recorded = [&] {
        // The score rises by one with each call, so a best kept from an earlier round cannot pass
        // for the new one.
        SignIn().ReportScore(++score, "board", {});
        return Best("board", TimeSpan::AllTime) == std::to_string(score);
    };
    for (const HostileFile& hostile : HostileFiles()) {
        place(hostile, "");
        EXPECT_TRUE(recorded()) << hostile.name;
        // Earlier books stay where they were set aside, so the first round leaves damaged-1 and
        // the second damaged-2. The score serves as the round's number because recorded() has just
        // raised it.
        const std::string aside = fmt::format("{}.damaged-{}", book.string(), score);
        // symlink_status looks at the entry itself, where status would follow a link to its
        // target.
        EXPECT_EQ(std::filesystem::symlink_status(aside).type(), hostile.type) << hostile.name;
    }
    // SQLite's log of changes beside it too.
    place(HostileFiles()[0], "-wal");
    EXPECT_TRUE(recorded());
    // Numbering goes by file name, so the log starts at 1 although the book has been set aside
    // before.
    EXPECT_TRUE(std::filesystem::is_fifo(book.string() + "-wal.damaged-1"));
}

TEST_F(PlatformTest, TheCompanionRemembersAFinishedGame) {
    const auto call = [](const std::string& method, const JavaArguments& arguments) {
        // Each call builds a new bridge and asks for the instance again, so the finished mark
        // cannot rest on a bridge object that the test keeps.
        const JavaHandle type = MakeLocalJavaBridge()->FindClass(kCompanionProviderClass);
        return JavaCast<JavaHandle>(type->Call("instance"))->Call(method, arguments);
    };
    DataFolder::Write("companion.json", "[damaged");
    EXPECT_TRUE(JavaCast<bool>(call("InsertGame", {kApplicationId})));
    EXPECT_EQ(JavaCast<std::string>(call("GetGame", {kApplicationId})), "False");
    call("Level6Finished", {kApplicationId});
    // Inserting a game that is already known must not clear its finished mark.
    call("InsertGame", {kApplicationId});
    EXPECT_EQ(JavaCast<std::string>(call("GetGame", {kApplicationId})), "True");
    // Numbers travel as text here: "-12" is accepted and "many" gives false, while an int in place
    // of the string throws, as does a method that does not exist.
    EXPECT_TRUE(JavaCast<bool>(call("SaveFinishedGame", {kApplicationId, "-12", "3", "basic"})));
    EXPECT_FALSE(JavaCast<bool>(call("SaveFinishedGame", {kApplicationId, "many", "3", "basic"})));
    EXPECT_THROW(call("SaveFinishedGame", {kApplicationId, 12, "3", "basic"}), JavaError);
    EXPECT_THROW(call("Missing", {}), JavaError);
}

TEST_F(PlatformTest, RemoteValuesFallBackToTheLastGoodOnes) {
    LoopbackServer server;
    Settings::Set("remoteConfigUrl", server.Url("/config"));
    Object& owner = *Object::Create("Owner");
    std::vector<std::string> answers;
    const auto fetch = [&] {
        Platform::Current().remoteConfig->Fetch(
            owner, {}, {{"level", 7}},
            [](const Value& values) { return values.Find("Damage") != nullptr; },
            [&](const ConfigResponse& response) {
                answers.push_back(
                    fmt::format("{} {}", NameOf(response.origin), response.GetFloat("Damage")));
            });
    };
    // The 500 comes before anything is stored, so the default answers. Once 25 is accepted, the
    // array, the HTML and the object without Damage all fall back to it. 1e300 passes the check
    // because Damage is present, but it lies beyond a float's range of about 3.4e38 and reads as
    // 0.
    for (const LoopbackServer::Reply& reply : {LoopbackServer::Reply{"{}", 500},
                                               {R"({"Damage": 25})"},
                                               {"[1]"},
                                               {"<html>"},
                                               {R"({"Level": 3})"}, // not accepted
                                               {R"({"Damage": 1e300})"}}) {
        server.Route("/config", reply);
        fetch(); // superseded by the next, so never answered
        fetch();
        ASSERT_TRUE(FinishRequests());
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"Default 0", "Remote 25", "Cached 25", "Cached 25",
                                                 "Cached 25", "Remote 0"}));
    EXPECT_EQ(server.Requests().back().target, "/config?level=7");
}

} // namespace
} // namespace cubeburst
