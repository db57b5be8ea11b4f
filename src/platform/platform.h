#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/system.h"

namespace cubeburst {

class Analytics;
class GameServices;
class JavaBridge;
class Links;
class Permissions;
class RemoteConfig;
class ScreenRecorder;
class Videos;

/// The services outside the game. Each starts as its built-in stand-in, and may be replaced by a
/// real one or by a test's own: `Platform::Current().links->Open(address);`
class Platform : public SingleSystem<Platform> {
public:
    Platform();
    ~Platform() override;

    std::unique_ptr<Links> links;
    std::unique_ptr<Permissions> permissions;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Videos> videos;
    std::unique_ptr<GameServices> gameServices;
    std::unique_ptr<JavaBridge> java;
    std::unique_ptr<RemoteConfig> remoteConfig;
    std::unique_ptr<ScreenRecorder> recorder;

    /// Runs a service's answer at the start of the next frame.
    void Later(std::function<void()> answer) { answers.push_back(std::move(answer)); }

    void BeginFrame() override;

private:
    std::vector<std::function<void()>> answers;
};

} // namespace cubeburst
