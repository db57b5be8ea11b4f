#pragma once

#include <functional>
#include <string_view>

#include "engine/content/value.h"

namespace cubeburst {

class Entity;

/// Where the values of a fetch came from.
enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

struct ConfigResponse {
    ConfigOrigin origin = ConfigOrigin::Default;
    Value values = Value::MapOf();

    /// `fallback` when the key is missing, or holds anything but a finite float.
    float GetFloat(std::string_view key, float fallback = 0) const;
};

/// Values that the operators can change without a new build.
class RemoteConfig {
public:
    using Done = std::function<void(const ConfigResponse&)>;
    /// Whether the values make sense; those that do not are neither used nor kept.
    using Accepts = std::function<bool(const Value& values)>;

    virtual ~RemoteConfig() = default;

    /// Answers in a later frame, unless the owner is gone or a newer fetch has taken its place.
    virtual void Fetch(Entity& owner, const Value::Map& userAttributes,
                       const Value::Map& appAttributes, Accepts accepts, Done done) = 0;
};

/// Fetches a JSON object from the setting `remoteConfigUrl`, with the attributes as its query, and
/// keeps the last good one in the data folder. A cache that is not accepted counts as none.
class WebRemoteConfig final : public RemoteConfig {
public:
    void Fetch(Entity& owner, const Value::Map& userAttributes, const Value::Map& appAttributes,
               Accepts accepts, Done done) override;

private:
    std::shared_ptr<int> latestFetch =
        std::make_shared<int>(0); // shared with the requests under way
};

} // namespace cubeburst
