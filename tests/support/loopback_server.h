#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/http.h"

namespace cubeburst {

/// A real web server on this machine, for tests. A path without a route answers 404.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string target; // the path with its query, as sent
        std::string contentType;
        std::map<std::string, std::string> fields; // of the query and of a posted form
        std::map<std::string, FormField> files;
    };

    enum class Behaviour { Answer, Stall, CutOff, Endless };

    struct Reply {
        std::string body;
        int status = 200;
        /// A stalled reply is sent after Release.
        Behaviour behaviour = Behaviour::Answer;
        std::string location;
    };

    LoopbackServer();
    ~LoopbackServer();

    /// "http://127.0.0.1:PORT" and the path.
    std::string Url(const std::string& path = {}) const;
    /// For GET and POST alike. It replaces the path's earlier route.
    void Route(const std::string& path, Reply reply);
    void Release();
    std::vector<Request> Requests() const;

private:
    struct State;

    std::unique_ptr<State> state;
};

/// Runs frames, leaving the network a moment between them, until the condition holds. False when it
/// has not after ten real seconds.
bool RunFramesUntil(const std::function<bool()>& condition);
/// The same, until no request is under way.
bool FinishRequests();

} // namespace cubeburst
