#pragma once

#include "engine/prelude.h"
#include "platform/analytics.h"
#include "platform/platform.h"

namespace cubeburst {

/// Keeps the running game's analytics events for a test to read.
class AnalyticsLog final : public Analytics {
public:
    /// Takes the place of the platform's service.
    static AnalyticsLog& Install() {
        auto& service = Platform::Current().analytics = std::make_unique<AnalyticsLog>();
        return static_cast<AnalyticsLog&>(*service);
    }

    void Record(std::string_view event, Value::Map values) override {
        names.emplace_back(event);
        last[names.back()] = Value::MapOf(std::move(values));
    }

    std::vector<std::string> names;
    std::map<std::string, Value> last;
};

} // namespace cubeburst
