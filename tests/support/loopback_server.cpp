/*
 * Serves canned replies over real HTTP on the loopback address and records what was asked. The
 * constructor binds a port and starts a listener thread; from then on the handlers and the test's
 * thread meet in State, under its mutex. A reply's behaviour can also stall, break off or never
 * end, to try a client's handling of bad connections. RunFramesUntil and FinishRequests keep the
 * engine running on the test's side meanwhile.
 */
#include "support/loopback_server.h"

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "engine/net/http_system.h"
#include "engine/scene/engine.h"

namespace cubeburst {
namespace {

using namespace std::chrono_literals;

constexpr const char* kHost = "127.0.0.1";

LoopbackServer::Request Describe(const httplib::Request& in) {
    LoopbackServer::Request request{in.method,
                                    in.path,
                                    in.target,
                                    in.get_header_value("Content-Type"),
                                    {in.params.begin(), in.params.end()},
                                    {}};
    // A part without a file name is a plain field and replaces a query parameter of the same name.
    for (const auto& [name, part] : in.files) {
        if (part.filename.empty())
            request.fields[name] = part.content;
        else
            request.files[name] = {name, part.content, part.filename, part.content_type};
    }
    return request;
}

void Send(const LoopbackServer::Reply& reply, httplib::Response& out) {
    out.status = reply.status;
    out.set_header("Connection", "close"); // an idle connection would hold up the server's end
    if (!reply.location.empty()) out.set_header("Location", reply.location);
    if (reply.behaviour == LoopbackServer::Behaviour::CutOff) {
        // One byte more than the body is announced, then the provider gives up: for a body of 5
        // bytes the client is promised 6 and never gets the last.
        out.set_content_provider(
            reply.body.size() + 1, "text/plain",
            [body = reply.body](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write(body.data(), body.size());
                return false;
            });
    } else if (reply.behaviour == LoopbackServer::Behaviour::Endless) {
        // Sends blanks, 16 KiB at a time, for as long as the writes succeed.
        out.set_chunked_content_provider("text/plain", [chunk = std::string(1 << 14, ' ')](
                                                           std::size_t, httplib::DataSink& sink) {
            return sink.write(chunk.data(), chunk.size());
        });
    } else {
        out.set_content(reply.body, "text/plain");
    }
}

} // namespace

struct LoopbackServer::State {
    void Handle(const httplib::Request& in, httplib::Response& out) {
        std::unique_lock lock(mutex);
        requests.push_back(Describe(in));
        // The request is recorded before any stall, so a test can see it arrive. The reply is a
        // copy because waiting gives up the mutex, and Route may replace the entry meanwhile.
        const Reply reply = routes.contains(in.path) ? routes[in.path] : Reply{.status = 404};
        if (reply.behaviour == Behaviour::Stall) wake.wait(lock, [this] { return released; });
        Send(reply, out);
    }

    httplib::Server server;
    std::thread listener;
    int port = 0;
    std::mutex mutex; // guards what follows
    std::condition_variable wake;
    std::map<std::string, Reply> routes;
    std::vector<Request> requests;
    bool released = false;
};

LoopbackServer::LoopbackServer() : state(std::make_unique<State>()) {
    // Writing to a connection the client has closed would otherwise end the whole test process.
    std::signal(SIGPIPE, SIG_IGN);
    setenv("no_proxy", kHost, 1);
    const auto handle = [this](const httplib::Request& in, httplib::Response& out) {
        state->Handle(in, out);
    };
    // One request per connection and a short write timeout keep a lingering client from delaying
    // the shutdown.
    state->server.Get(".*", handle)
        .Post(".*", handle)
        .set_keep_alive_max_count(1)
        .set_write_timeout(200ms);
    state->port = state->server.bind_to_any_port(kHost);
    if (state->port < 0) throw std::runtime_error("no loopback port is free");
    // The port is bound before the thread starts, so Url is already valid, and waiting for the
    // server to run lets a test send requests at once.
    state->listener = std::thread([this] { state->server.listen_after_bind(); });
    while (!state->server.is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
    // Stalled handlers must be let go first, since the listener cannot finish while one of them
    // still waits.
    Release();
    state->server.stop();
    state->listener.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
    return std::string("http://") + kHost + ":" + std::to_string(state->port) + path;
}

void LoopbackServer::Route(const std::string& path, Reply reply) {
    const std::scoped_lock lock(state->mutex);
    state->routes[path] = std::move(reply);
}

void LoopbackServer::Release() {
    const std::scoped_lock lock(state->mutex);
    // This is never reset, so replies that would stall later are sent at once.
    state->released = true;
    state->wake.notify_all();
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
    const std::scoped_lock lock(state->mutex);
    return state->requests;
}

bool RunFramesUntil(const std::function<bool()>& condition) {
    // The limit counts real time, while each frame advances the game by a sixtieth of a second
    // however long it took. A condition that already holds runs no frame.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Engine::Current().RunFrame(1.0 / 60, false);
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

bool FinishRequests() {
    return RunFramesUntil([] { return HttpSystem::Current().IsIdle(); });
}

} // namespace cubeburst
