/*
 * Fills the service slots with built-in implementations, so they can be used before a real one is
 * installed. Once a frame it runs the answers queued through Later, then updates the videos.
 */
#include "platform/platform.h"

#include "engine/scene/faults.h"
#include "platform/analytics.h"
#include "platform/game_services.h"
#include "platform/java_bridge.h"
#include "platform/links.h"
#include "platform/permissions.h"
#include "platform/remote_config.h"
#include "platform/screen_recorder.h"
#include "platform/videos.h"

namespace cubeburst {

Platform::Platform()
    : links(std::make_unique<RecordedLinks>()), permissions(std::make_unique<GrantedPermissions>()),
      analytics(std::make_unique<LocalAnalytics>()), videos(std::make_unique<HouseVideos>()),
      gameServices(MakeLocalGameServices()), java(MakeLocalJavaBridge()),
      remoteConfig(std::make_unique<WebRemoteConfig>()),
      recorder(std::make_unique<IdleScreenRecorder>()) {}

// Defaulted here because the unique_ptr members need the complete service types, which the header
// only forward-declares.
Platform::~Platform() = default;

void Platform::BeginFrame() {
    // The list is swapped out first, so an answer that calls Later adds to the next frame's list
    // instead of growing the vector under this loop.
    for (const auto& answer : std::exchange(answers, {})) Guarded(nullptr, answer);
    Guarded(nullptr, [this] { videos->Update(); });
}

} // namespace cubeburst
