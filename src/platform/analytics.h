#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/content/value.h"

namespace cubeburst {

/// Takes custom events: `analytics->Record("LevelDone", {{"Level", 3}, {"Time", 81.5}});`
class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void Record(std::string_view event, Value::Map values) = 0;
};

/// Appends `{"event": ..., "values": ...}` lines to a file in the data folder, dropping the oldest
/// to keep it small. They go nowhere else.
class LocalAnalytics final : public Analytics {
public:
    static constexpr const char* kFile = "analytics.jsonl";
    static constexpr std::size_t kMostBytes = 128 << 10;

    void Record(std::string_view event, Value::Map values) override;

private:
    std::optional<std::string> lines; // read for the first event
};

} // namespace cubeburst
