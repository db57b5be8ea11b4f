/*
 * Drives the bot's reporting components against a loopback HTTP server and checks what they send,
 * then checks the bot's detection grid and its persistent statistics. A report test sets the
 * server addresses, loads a scene, calls a component and takes the resulting request from
 * Received(). The fixture's count of requests already taken ties these steps together, so each
 * expected request has to be collected before the next one is made. Addresses are set before the
 * scene loads, because some components post as soon as they are loaded.
 */
#include "PlayerAI/ai_player_persistent.h"
#include "PlayerAI/detection_grid.h"
#include "PlayerAI/read_load_bvc.h"
#include "PlayerAI/run_log.h"
#include "PlayerAI/senders.h"
#include "engine/content/settings.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/storage/data_folder.h"
#include "platform/java_bridge.h"
#include "platform/platform.h"
#include "support/loopback_server.h"
#include "support/scene_test.h"

namespace cubeburst {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Pair;
using testing::StartsWith;

// The compiler joins the three adjacent literals, so CUBEBURST_VERSION has to be a string literal
// itself. Both the log page's name and the screenshot's name are built from the result.
constexpr auto kBuild = "com.halvenmoor.cubeburst_" CUBEBURST_VERSION "_0";

class BotReportTest : public SceneTest {
protected:
    // The square size matters to the map test, whose pixel positions are counted from the centre
    // at (220, 220).
    BotReportTest() {
        options.engine.screenSize = {440, 440};
        Restart();
    }
    // BVC is static and outlives the fixture, so it is put back here lest one test's value reach
    // the next.
    ~BotReportTest() override { ReadLoadBVC::BVC = "0"; }

    // All three settings lead to the same server and differ only in their paths, so a request's
    // path shows which setting it was built from.
    void Connect() {
        Settings::Set("logServerUrl", server.Url());
        Settings::Set("mapServerUrl", server.Url("/maps"));
        Settings::Set("statisticsFormUrl", server.Url("/formResponse"));
    }

    // Sets log, so it has to run before a test uses that reference. The bot's x and z, 5 and 7,
    // are also where the map test expects the camera when there are no points.
    void LoadBot() {
        Load(R"(
- {name: Bot, position: [5, 2, 7], components: [RunLog, SendToGoogle]}
- {name: Main Camera, tag: MainCamera, components: [Camera]})");
        log = Find<RunLog>("Bot");
    }

    /// The one request since the last call.
    LoopbackServer::Request Received() {
        // Requests still under way are finished first, otherwise the count below would depend on
        // timing.
        EXPECT_TRUE(FinishRequests());
        const auto requests = server.Requests();
        // Counting up inside the comparison demands exactly one new request: with two taken so far
        // the server must hold three. A stray extra request fails here as much as a missing one.
        EXPECT_EQ(requests.size(), ++seen);
        return requests.at(seen - 1);
    }

    static Picture View(std::string_view camera) {
        return Renderer::Current().Capture(*Find<Camera>(camera));
    }
    // A string, so that it compares byte for byte with the body of an uploaded file.
    static std::string Png(const Picture& picture) {
        const std::vector<std::uint8_t> bytes = EncodePng(picture);
        return {bytes.begin(), bytes.end()};
    }

    LoopbackServer server;
    Ref<RunLog> log;
    // How many of the server's requests Received() has handed out; the next one is at this index.
    std::size_t seen = 0;
};

// Follows the batching: "a" and "b" are held back until the send time comes, "c" then goes out
// with them as "abc<br>", and "d" opens the next batch. Passing true with "e" sends that batch at
// once, as "de<br>".
TEST_F(BotReportTest, APageIsBegunFilledInBatchesAndDeleted) {
    Connect();
    LoadBot();
    const std::string page = fmt::format("PlayerAIData_{}.html", kBuild);
    // The value differs from run to run, so only its form is checked; the pattern also admits an
    // exponent, as in 1.5e-05.
    const auto anyNumber = Pair("var", MatchesRegex("[0-9.e-]+"));

    log->initializeHTMLFormat();
    log->InitPlayerAILog(log->initialData);
    auto request = Received();
    EXPECT_EQ(request.path, "/Quorvane/PlayerAI/InitLog.php");
    EXPECT_THAT(request.fields,
                ElementsAre(Pair("action", StartsWith("<!DOCTYPE HTML PUBLIC '-//")),
                            Pair("file", page), anyNumber));

    log->RecordAILog("a", false);
    log->RecordAILog("b", false);
    // The comma operator calls Pace() on each check and then yields the flag, which Pace() has to
    // raise within 5.1 seconds.
    EXPECT_TRUE(StepUntil([&] { return log->Pace(), log->isSendTime; }, 5.1));
    log->RecordAILog("c", false);
    log->RecordAILog("d", false);
    request = Received();
    EXPECT_EQ(request.path, "/Quorvane/PlayerAI/WriteLog.php");
    EXPECT_THAT(request.fields,
                ElementsAre(Pair("action", "abc<br>"), Pair("file", page), anyNumber));
    log->RecordAILog("e", true);
    EXPECT_EQ(Received().fields["action"], "de<br>");

    log->DeletePlayerAILog();
    request = Received();
    // Unlike path, target includes any query, so this equality also shows that nothing follows the
    // script's name.
    EXPECT_EQ(request.target, "/Quorvane/PlayerAI/DeletePreviousLog.php");
    EXPECT_THAT(request.fields, ElementsAre(Pair("file", page)));
}

TEST_F(BotReportTest, TheScreenshotIsTheMainCamerasViewAndACopyIsKept) {
    Connect();
    LoadBot();
    // Captured before the call and with no step in between, so the upload can be required to match
    // it exactly.
    const std::string view = Png(View("Main Camera"));
    log->ScreenShot();
    auto request = Received();
    const std::string name = fmt::format("Screenshot_{}.png", kBuild);
    EXPECT_EQ(request.target, "/maps/PlayerAI/Maps/Screenshot2.php");
    EXPECT_THAT(request.fields, ElementsAre(Pair("action", "Upload Image")));
    ASSERT_EQ(request.files.size(), 1u);
    const FormField& file = request.files["file"];
    EXPECT_EQ(file.fileName, name);
    EXPECT_EQ(file.contentType, "image/png");
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole images.
    EXPECT_TRUE(file.value == view);
    // The upload goes to the map server, under /maps, but the address kept for the page is built
    // on the log server's, without that prefix.
    EXPECT_EQ(log->screenShot, server.Url("/Quorvane/PlayerAI/upload/" + name));
    // The copy is written in the background and may not be complete before this returns.
    ASSERT_TRUE(DataFolder::WaitForWrites());
    EXPECT_TRUE(ReadFile(DataFolder::Path() / "Assets/PlayerAI/Screenshot.png") == file.value);
}

TEST_F(BotReportTest, TheMapIsCentredOnItsPointsAndShowsEachInItsColour) {
    Connect();
    LoadBot();
    log->shotName = "Run.png";
    // The points lie at x 10, z 20 and at x 30, z 40, so the centre expected below is x 20, z 30.
    log->createMapPerOrder({{10, 0, 20, 0}}, {{30, 0, 40}}, {});
    auto request = Received();
    EXPECT_THAT(request.fields, ElementsAre(Pair("action", "Upload Image")));
    EXPECT_EQ(request.files["file"].fileName, "Run.png");
    EXPECT_THAT(Find("mapCamera")->transform().Position(), IsNear(Vec3(20, 107, 30), 0.01f));
    EXPECT_TRUE(Find("mapPoints")->FindDescendant("Text1"));
    EXPECT_EQ(Camera::All().size(), 1u) << "the map must not cover the game";

    // Two pixels to the metre, with north at the top
    const Picture map = View("mapCamera");
    EXPECT_TRUE(request.files["file"].value == Png(map));
    // The first point is 10 metres west and 10 south of the centre. At two pixels to the metre
    // that is 20 left and 20 down from (220, 220), hence (200, 240); the second point mirrors it.
    EXPECT_EQ(map.At(200, 240), Color(1, 0, 0, 1).Bytes());
    EXPECT_EQ(map.At(240, 200), Color(0, 1, 0, 1).Bytes());

    // Without points there is no centre to work out, and the camera goes above the bot instead.
    // The middle of the picture stays black, since nothing is drawn there.
    log->createMap({}, {}, {}, {}, {});
    EXPECT_THAT(Find("mapCamera")->transform().Position(), IsNear(Vec3(5, 107, 7), 0.01f));
    EXPECT_EQ(View("mapCamera").At(220, 220), Color::black.Bytes());
}

TEST_F(BotReportTest, TheSendersPostTheirFields) {
    Connect();
    Load("- {name: Senders, components: [SendLog, SendToGoogle]}");
    // No call comes before this: SendLog posts its default text merely by being loaded.
    auto request = Received();
    EXPECT_THAT(request.target, StartsWith("/Quorvane/PlayerAI/WriteLog.php?var="));
    EXPECT_THAT(request.fields, ElementsAre(Pair("action", "No log added"), testing::Key("var")));

    LevelReport report;
    report.level = "3";
    report.comments = "a & b";
    SendToGoogle::Instance->SetData(report);
    request = Received();
    EXPECT_EQ(request.target, "/formResponse");
    // Counted before the blanks are removed, because the form is sent its empty fields too: 21 of
    // the 27 here. The ampersand in the comment shows that values are escaped, as a bare one would
    // split the field.
    EXPECT_EQ(request.fields.size(), 27u);
    std::erase_if(request.fields, [](const auto& field) { return field.second.empty(); });
    EXPECT_THAT(request.fields,
                testing::UnorderedElementsAre(
                    Pair("entry.524408843", MatchesRegex("20../../.. ..:..:..")),
                    Pair("entry.397814872", "Cubeburst"), Pair("entry.1757254731", kApplicationId),
                    Pair("entry.1142473719", "1"), Pair("entry.136821706", "3"),
                    Pair("entry.2057875983", "a & b")));
}

// Only the map server is set. Received() at the end insists on a single request in all, so the
// screenshot's arrival also proves that the four calls before it sent nothing.
TEST_F(BotReportTest, NothingGoesToAServerThatIsNotSet) {
    Settings::Set("mapServerUrl", server.Url());
    LoadBot();
    log->InitPlayerAILog("a");
    log->SendPlayerAILog("b");
    log->DeletePlayerAILog();
    SendToGoogle::Instance->SetData({});
    EXPECT_THAT(log->URL, IsEmpty());
    log->ScreenShot();
    EXPECT_EQ(Received().path, "/PlayerAI/Maps/Screenshot2.php");
}

// Stands in for the Java side with a class whose getInstance returns a plugin that answers with
// its argument and an exclamation mark. The bridge has to be in place before the scene loads,
// because the component asks while loading.
TEST_F(BotReportTest, ThePluginCheckKeepsTheAnswer) {
    const JavaHandle plugin =
        LocalJavaObject::Make({{"GetMsg", [](const JavaArguments& given) {
                                    return JavaValue(JavaCast<std::string>(given.at(0)) + "!");
                                }}});
    auto bridge = MakeLocalJavaBridge();
    bridge->classes[PluginTest::kPluginClass] = LocalJavaObject::Make(
        {{"getInstance", [&](const JavaArguments&) { return JavaValue(plugin); }}});
    Platform::Current().java = std::move(bridge);
    Load("- {name: Check, components: [PluginTest]}");
    EXPECT_EQ(Find<PluginTest>("Check")->info, "uno!");
}

using BotSensesTest = SceneTest;

// Turned by 90 degrees, the bot faces along x, so the wolf at x 1 is in front of it. Moved to z 1,
// the wolf is on its left. A grid that ignored the rotation would report other cells.
TEST_F(BotSensesTest, TheGridTurnsWithTheBotAndReportsWhatStandsInEachCell) {
    Load(R"(
- {name: Bot, rotation: [0, 90, 0], components: [DetectionGrid]}
- {name: Wolf, position: [1, 0, 0], components: [{BoxCollider: {size: [0.4, 1, 0.4]}}]})");
    const Ref<DetectionGrid> grid = Find<DetectionGrid>("Bot");
    grid->createColliderGrid();
    grid->Follow();
    Step(0.1);
    EXPECT_EQ(grid->detectionArray[DetectionGrid::kFront], Find("Wolf"));
    EXPECT_FALSE(grid->detectionArray[DetectionGrid::kCentre]);

    Find("Wolf")->transform().SetPosition({0, 0, 1});
    Step(0.1);
    EXPECT_FALSE(grid->detectionArray[DetectionGrid::kFront]);
    EXPECT_EQ(grid->detectionArray[DetectionGrid::kLeftSide], Find("Wolf"));
}

// The second scene brings a component of its own, yet Instance stays with the first, which then
// reads 12 from the name Level12.
TEST_F(BotSensesTest, TheFirstStatisticsOutliveTheirLevel) {
    Load("- {name: First, components: [AIPlayerPersistent]}", "Menu");
    Load("- {name: Second, components: [AIPlayerPersistent]}", "Level12");
    EXPECT_EQ(AIPlayerPersistent::Instance, Find<AIPlayerPersistent>("First"));
    AIPlayerPersistent::Instance->GetLevelNumber();
    EXPECT_EQ(AIPlayerPersistent::Instance->level, 12);
}

} // namespace
} // namespace cubeburst
