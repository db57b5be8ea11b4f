/*
 * Fetches a JSON object over HTTP and falls back to the last reply that was accepted. Fetch builds
 * the address, and its callback hands the reply to Accept, which parses it, asks the caller's
 * check, and then either stores the text or reads the cache. A counter shared with the callbacks
 * drops answers to superseded fetches.
 */
#include "platform/remote_config.h"

#include <cmath>
#include <limits>

#include "engine/content/formats.h"
#include "engine/content/settings.h"
#include "engine/core/text.h"
#include "engine/net/http.h"
#include "engine/storage/data_folder.h"

namespace cubeburst {
namespace {

constexpr const char* kCacheFile = "remote_config.json";
constexpr HttpLimits kLimits{.replyBytes = 64 << 10};

std::string WithQuery(std::string url, const Value::Map& attributes) {
    if (url.empty()) return url;
    // The first pair gets '?' and later ones '&', unless the address already holds a '?'. Text
    // goes in bare, since ToJson would put quotes around it.
    for (const auto& [key, value] : attributes) {
        url += Contains(url, "?") ? '&' : '?';
        url +=
            Http::Escape(key) + "=" + Http::Escape(value.IsText() ? value.AsText() : ToJson(value));
    }
    return url;
}

std::optional<Value> ParseObject(std::string_view text, const RemoteConfig::Accepts& accepts) {
    std::optional<Value> parsed = ParseJson(text);
    // The check comes last, so `accepts` is handed nothing but a map.
    return parsed && parsed->IsMap() && accepts(*parsed) ? parsed : std::nullopt;
}

ConfigResponse Accept(const HttpReply& reply, const RemoteConfig::Accepts& accepts) {
    if (const std::optional<Value> fresh =
            reply.Ok() ? ParseObject(reply.body, accepts) : std::nullopt) {
        // The raw text is kept, so the cache goes through the same parse and check when it is read
        // back.
        DataFolder::Write(kCacheFile, reply.body);
        return {ConfigOrigin::Remote, *fresh};
    }
    const std::optional<Value> cached =
        ParseObject(DataFolder::Read(kCacheFile).value_or(""), accepts);
    return cached ? ConfigResponse{ConfigOrigin::Cached, *cached} : ConfigResponse();
}

} // namespace

float ConfigResponse::GetFloat(std::string_view key, float fallback) const {
    const Value* value = values.Find(key);
    // The range test also turns down NaN, which compares false, and numbers such as 1e39 that a
    // float cannot hold.
    const bool fits = value && value->IsNumber() &&
                      std::abs(value->AsDouble()) <= std::numeric_limits<float>::max();
    return fits ? value->AsFloat() : fallback;
}

void WebRemoteConfig::Fetch(Entity& owner, const Value::Map& userAttributes,
                            const Value::Map& appAttributes, Accepts accepts, Done done) {
    const std::string url =
        WithQuery(WithQuery(Settings::Get("remoteConfigUrl"), userAttributes), appAttributes);
    // If fetch 1 replies after fetch 2 has begun, its number no longer matches the counter and
    // `done` is not called. The captured shared_ptr keeps the counter alive even if this service
    // is replaced meanwhile.
    const auto answer = [latest = latestFetch, fetch = ++*latestFetch, accepts = std::move(accepts),
                         done = std::move(done)](const HttpReply& reply) {
        if (fetch == *latest) done(Accept(reply, accepts));
    };
    Http::Get(owner, url, answer, kLimits);
}

} // namespace cubeburst
