/*
 * Runs the HTTP client against a loopback server while the test drives the scene's frames itself.
 * A request starts out pending and gets its reply as frames go by, so a test sets the server's
 * routes, starts its requests, waits with FinishRequests or RunFramesUntil, and then reads the
 * replies. Requests belong to a scene object and are dropped when it is destroyed.
 */
#include "engine/net/http.h"

#include "support/loopback_server.h"
#include "support/scene_test.h"

namespace cubeburst {
namespace {

using enum LoopbackServer::Behaviour;

class HttpTest : public SceneTest {
protected:
    HttpReply Get(const std::string& url, HttpLimits limits = {}) {
        const HttpRequest request = Http::Get(*Object::Create("Client"), url, {}, limits);
        // Holds for a refused or empty address too: the failure arrives later through the reply,
        // not inside the call.
        EXPECT_FALSE(request.IsDone());
        EXPECT_TRUE(FinishRequests());
        return request.Reply();
    }

    LoopbackServer server;
};

// The address is taken by value because the coroutine outlives the temporary string passed to it.
// The body is a reference, so the caller's string must live until the routine ends.
Routine Download(Object& owner, std::string url, std::string& body) {
    const HttpRequest request = Http::Get(owner, url);
    co_await request;
    body = request.Reply().body;
}

TEST_F(HttpTest, ARoutineWaitsForARedirectedDocument) {
    server.Route("/old", {.status = 302, .location = server.Url("/new")});
    server.Route("/new", {"hello"});
    std::string body;
    const Ref<Object> client = Object::Create("Client");
    client->transform().Start(Download(*client, server.Url("/old"), body));
    ASSERT_TRUE(FinishRequests());
    EXPECT_EQ(body, "hello");
}

TEST_F(HttpTest, FormsArriveAsTheyWereWritten) {
    const std::string awkward = "a&b=c d+%\xC2\xB0";
    // The explicit length keeps the zero byte and the two after it; read as a plain C string, the
    // text would end after four bytes.
    const std::string picture("\x89PNG\0\r\n", 7);
    const Ref<Object> client = Object::Create("Client");
    Http::Post(*client, server.Url("/form"), {{"text", awkward}, {"n", "1"}},
               [&](const HttpReply&) {
                   // Posting from the first reply's callback fixes the order in which the server
                   // records the two requests, and FinishRequests has to wait for a request that
                   // starts while it runs.
                   Http::Post(*client, server.Url("/upload"),
                              {{"text", awkward}, {"shot", picture, "a.png", "image/png"}});
               });
    ASSERT_TRUE(FinishRequests());

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].fields,
              (std::map<std::string, std::string>{{"n", "1"}, {"text", awkward}}));
    EXPECT_EQ(requests[1].fields.at("text"), awkward);
    EXPECT_EQ(requests[1].files.at("shot").value, picture);
    EXPECT_EQ(requests[1].files.at("shot").contentType, "image/png");
}

TEST_F(HttpTest, BadRepliesAndAddressesAreErrorsWithoutABody) {
    server.Route("/cut", {.body = "half", .behaviour = CutOff});
    server.Route("/endless", {.behaviour = Endless});
    server.Route("/escape", {.status = 302, .location = "file:///etc/passwd"});
    server.Route("/circle", {.status = 302, .location = server.Url("/circle")});
    for (const std::string& url :
         {server.Url("/cut"), server.Url("/endless"), server.Url("/escape"), server.Url("/circle"),
          server.Url("/missing"), std::string("file:///etc/passwd"), std::string()}) {
        // The long time limit leaves the cap of 100,000 bytes to end the reply that has no end.
        // The cut reply must also lose the "half" that did arrive.
        const HttpReply reply = Get(url, {.seconds = 60, .replyBytes = 100'000});
        EXPECT_FALSE(reply.Ok()) << url;
        EXPECT_EQ(reply.body, "") << url;
    }
}

TEST_F(HttpTest, FramesGoOnWhileAServerStalls) {
    server.Route("/slow", {.body = "late", .behaviour = Stall});
    const HttpRequest patient = Http::Get(*Object::Create("Client"), server.Url("/slow"));
    const HttpRequest hasty =
        Http::Get(*Object::Create("Client"), server.Url("/slow"), {}, {.seconds = 0.05f});
    ASSERT_TRUE(RunFramesUntil([&] { return hasty.IsDone(); }));
    EXPECT_FALSE(hasty.Reply().Ok());

    StepFrames(600);
    EXPECT_FALSE(patient.IsDone());
    // Without this the patient request would stay pending and FinishRequests could not succeed.
    server.Release();
    ASSERT_TRUE(FinishRequests());
    EXPECT_EQ(patient.Reply().body, "late");
}

TEST_F(HttpTest, ARequestGoesWithItsOwner) {
    server.Route("/slow", {.behaviour = Stall});
    const Ref<Object> client = Object::Create("Client");
    bool called = false;
    Http::Get(*client, server.Url("/slow"), [&](const HttpReply&) { called = true; });
    // Waits until the server has the request, so that the owner is destroyed in the middle of the
    // exchange.
    ASSERT_TRUE(RunFramesUntil([&] { return !server.Requests().empty(); }));
    client->Destroy();
    EXPECT_TRUE(FinishRequests());
    EXPECT_FALSE(called);
}

} // namespace
} // namespace cubeburst
