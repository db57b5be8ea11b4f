#pragma once

#include <list>
#include <memory>
#include <optional>

#include "engine/net/http.h"
#include "engine/scene/system.h"

namespace cubeburst {

/// Moves every request on once a frame.
class HttpSystem : public SingleSystem<HttpSystem> {
public:
    HttpSystem();
    ~HttpSystem() override;

    /// Replaces the device's own answer to Http::IsNetworkReachable.
    std::optional<bool> reachable;

    /// A POST when there is a form.
    HttpRequest Send(Entity& owner, const std::string& url, const Form* form, Http::Callback done,
                     HttpLimits limits);
    bool IsIdle() const;

    void BeginFrame() override;

private:
    class Connections;
    class Transfer;

    std::unique_ptr<Connections> connections; // made for the first request
    std::list<Transfer> transfers;
};

} // namespace cubeburst
