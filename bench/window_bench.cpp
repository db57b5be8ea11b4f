// The real program's loop in a real window, unpaced, so that frames come as fast as the game and
// the driver can make them and show them. ./test --bench runs these under a virtual X server when
// there is no display.

#include <malloc.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "app/desktop_loop.h"
#include "engine/prelude.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/window/window.h"
#include "fight.h"
#include "measuring.h"
#include "support/temporary_folder.h"

namespace cubeburst {
namespace {

/// The processor time that the render thread has had, read from the kernel's count for it.
double RenderThreadMilliseconds() {
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::string name;
        std::ifstream(task.path() / "comm") >> name;
        if (name != "render") continue;
        double nanoseconds = 0;
        std::ifstream(task.path() / "schedstat") >> nanoseconds;
        return nanoseconds / 1e6;
    }
    return 0;
}

/// The most memory that the process has held since the count was last started over.
double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

/// Hands what earlier benchmarks freed back to the system first, so that it is not counted.
void StartPeakOver() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// The game as the desktop program runs it, in a window of its own.
class WindowedGame {
public:
    /// Counts the launch from before the window opens to the first picture of the scene.
    explicit WindowedGame(const std::string& scene)
        : window("Cubeburst", kScreen, Window::Mode::Windowed, false) {
        GameOptions options = Options(dataFolder.path, scene);
        options.onDesktop = true;
        options.window = &window;
        options.engine.screenSize = window.Size();
        game.emplace(std::move(options));
        game->Launch();
        loop.emplace(window, *game, false);
        ShowFrame();
        launchMilliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
    }
    ~WindowedGame() { game->engine.Quit(); }
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    /// Runs a frame and waits until it is on the screen.
    void ShowFrame() {
        loop->RunFrame();
        Renderer::Current().Finish();
    }

    const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    TemporaryFolder dataFolder;
    Window window;
    std::optional<Game> game;
    std::optional<DesktopLoop> loop;
    double launchMilliseconds = 0;
};

/// Only a display makes a window. A missing one is no failure of the game's.
bool HasDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return true;
    state.SkipWithError("There is no display; ./test --bench opens a virtual one");
    return false;
}

/// Frames in a row as the loop runs them, each from the start of one to the start of the next,
/// with the share of them that the game's thread and the render thread were busy.
void MeasureLoop(benchmark::State& state, WindowedGame& windowed,
                 const std::function<void(int)>& act = {}) {
    std::vector<double> frames;
    double mainThread = 0;
    const double renderBefore = RenderThreadMilliseconds();
    int played = 0;
    auto last = std::chrono::steady_clock::now();
    for ([[maybe_unused]] const auto round : state) {
        if (act) act(played++);
        mainThread += ThreadMilliseconds([&] { windowed.loop->RunFrame(); });
        const auto now = std::chrono::steady_clock::now();
        frames.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        state.SetIterationTime(frames.back() / 1000);
    }
    const double renderThread = RenderThreadMilliseconds() - renderBefore;
    double total = 0;
    for (const double frame : frames) total += frame;
    const double mean = total / static_cast<double>(frames.size());
    state.SetLabel("target: 5 ms (200 fps), p99 at most twice the mean, launch 600 ms");
    state.counters = {{"fps", 1000 / mean},
                      {"mean_ms", mean},
                      {"p99_ms", Percentile(frames, 99)},
                      {"main_thread_share", mainThread / total},
                      {"render_thread_share", renderThread / total},
                      {"launch_ms", windowed.launchMilliseconds},
                      {"calls", Renderer::Current().LastFrame().drawCalls},
                      {"triangles", Renderer::Current().LastFrame().triangles}};
}

void WindowedFrames(benchmark::State& state, const char* scene) {
    if (!HasDisplay(state)) return;
    WindowedGame windowed(scene);
    MeasureLoop(state, windowed);
}

void WindowedFight(benchmark::State& state, const char* scene) {
    if (!HasDisplay(state)) return;
    WindowedGame windowed(scene);
    Driver driver(*windowed.game);
    CrowdFight fight(driver, [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) windowed.loop->RunFrame();
    });
    MeasureLoop(state, windowed, [&](int frame) { fight.Act(frame); });
    state.counters["enemies_left"] = fight.EnemiesLeft();
    state.counters["crowd"] = fight.Crowd();
}

/// Every level in turn from the menu, each played for a second, as the game ships: paced.
void WindowedCampaign(benchmark::State& state) {
    if (!HasDisplay(state)) return;
    StartPeakOver();
    std::vector<double> loads;
    double launch = 0;
    for ([[maybe_unused]] const auto round : state) {
        WindowedGame windowed("Menu");
        windowed.loop.emplace(windowed.window, *windowed.game, true);
        launch = windowed.launchMilliseconds;
        for (int level = 1; level <= 18; ++level) {
            const std::string name = fmt::format("Level{}", level);
            loads.push_back(Milliseconds([&] {
                Scenes::Load(name);
                windowed.ShowFrame();
                windowed.ShowFrame();
            }));
            for (int frame = 0; frame < 60; ++frame) windowed.loop->RunFrame();
        }
    }
    state.SetLabel("target: under 200 MB at the peak, each load 500 ms, launch 600 ms");
    state.counters = {{"peak_mb", PeakResidentMegabytes()},
                      {"slowest_load_ms", std::ranges::max(loads)},
                      {"median_load_ms", Median(loads)},
                      {"launch_ms", launch}};
}

void Frames(benchmark::internal::Benchmark* frames) {
    frames->UseManualTime()->Iterations(900)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(WindowedFrames, Airfield, "Level17")->Apply(Frames);
BENCHMARK_CAPTURE(WindowedFrames, Fortress, "Level18")->Apply(Frames);
BENCHMARK_CAPTURE(WindowedFrames, Workshop, "WorkshopLevel")->Apply(Frames);
BENCHMARK_CAPTURE(WindowedFrames, Village, "Level1")->Apply(Frames);
BENCHMARK_CAPTURE(WindowedFight, AirfieldFight, "Level17")->Apply(Frames);
BENCHMARK_CAPTURE(WindowedFight, FortressFight, "Level18")->Apply(Frames);
BENCHMARK(WindowedCampaign)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cubeburst
