#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/system.h"

namespace cubeburst {

class World;

struct EngineOptions {
    std::filesystem::path contentFolder;
    std::filesystem::path dataFolder;
    std::filesystem::path settingsFile; // optional overrides
    std::uint64_t seed = 1;
    std::optional<std::chrono::year_month_day> date; // in place of the device's calendar
    IVec2 screenSize{1280, 720};
    bool verbose = false;
};

/// Owns the objects and the systems, and runs the frame. There is one at a time.
class Engine {
public:
    /// Throws a ContentError when the settings cannot be read.
    explicit Engine(const EngineOptions& options);
    /// Destroys every object, then the systems in reverse order, then finishes the saves.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();

    template <class T, class... Args>
    T& Add(Args&&... args) {
        systems.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return static_cast<T&>(*systems.back());
    }

    void RunFrame(double realSeconds, bool draw);
    /// Draws the present state again without advancing it.
    void Draw();
    /// Carries out the loads that wait for the gap between two frames, up to the new OnStart hooks.
    void FinishLoads();

    /// In pixels.
    IVec2 ScreenSize() const { return screenSize; }
    void SetScreenSize(IVec2 size) { screenSize = glm::max(size, IVec2(1)); }
    bool HasFocus() const { return focused; }
    void SetFocus(bool hasFocus);
    void SetHidden(bool isHidden);

    /// Asks the main loop to end after this frame.
    void RequestQuit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }
    /// Runs the OnQuit hooks and saves. Only the first call counts.
    void Quit();

    /// Runs the OnOverlay hooks, for the system that collects their drawing.
    void RunOverlayHooks();

private:
    friend class Scenes;

    void RunSystems(void (System::*phase)());

    std::vector<std::unique_ptr<System>> systems;
    std::unique_ptr<World> world;
    IVec2 screenSize;
    bool focused = true;
    bool hidden = false;
    bool quitRequested = false;
    bool hasQuit = false;
};

inline IVec2 ScreenSize() {
    return Engine::Current().ScreenSize();
}

} // namespace cubeburst
