#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cubeburst {

class Entity;

struct HttpReply {
    /// 0 when no answer came.
    int status = 0;
    std::string body;
    /// Empty on success. A status outside 200..299 is an error too.
    std::string error;

    bool Ok() const { return error.empty(); }
};

/// One field of a posted form. A `fileName` makes it a file, and the whole form multipart.
struct FormField {
    std::string name;
    std::string value;
    std::string fileName;
    std::string contentType;
};
using Form = std::vector<FormField>;

struct HttpLimits {
    float seconds = 20;
    std::size_t replyBytes = 4 << 20;
};

/// A request under way. A routine can wait for it:
///
///     const HttpRequest request = Http::Get(*this, address);
///     co_await request;
///     if (request.Reply().Ok()) Use(request.Reply().body);
class HttpRequest {
public:
    bool IsDone() const { return outcome->done; }
    const HttpReply& Reply() const { return outcome->reply; }
    bool keepWaiting() const { return !IsDone(); }

private:
    friend class HttpSystem;

    struct Outcome {
        bool done = false;
        HttpReply reply;
    };

    std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();
};

/// Requests never block. Each ends at the start of a later frame, or is cancelled without its
/// callback when its owner goes first. Only http and https are spoken: any other address, the empty
/// one included, fails without touching the network.
namespace Http {

using Callback = std::function<void(const HttpReply&)>;

HttpRequest Get(Entity& owner, const std::string& url, Callback done = {}, HttpLimits limits = {});
HttpRequest Post(Entity& owner, const std::string& url, const Form& form, Callback done = {},
                 HttpLimits limits = {});

/// Whether the device is on any network. Nothing is sent to find out.
bool IsNetworkReachable();
/// Percent-encodes a text for use inside an address.
std::string Escape(std::string_view text);

} // namespace Http

} // namespace cubeburst
