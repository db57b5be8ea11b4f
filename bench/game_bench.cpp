#include <fstream>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/prelude.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/storage/preferences.h"
#include "measuring.h"
#include "support/temporary_folder.h"

namespace cubeburst {
namespace {

constexpr int kLevels = 18;

double ResidentMegabytes() {
    double pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void ShowFrame(Game& game) {
    game.engine.RunFrame(Driver::kFrame, true);
    Renderer::Current().Finish();
}

void LaunchToFirstPicture(benchmark::State& state) {
    for ([[maybe_unused]] const auto round : state) {
        const TemporaryFolder dataFolder;
        Game game(Options(dataFolder.path, ""));
        game.Launch();
        ShowFrame(game);
    }
    state.SetLabel("target: 500 ms");
}
BENCHMARK(LaunchToFirstPicture)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

/// Every level in turn, up to its first picture. Growth is counted from the end of the first lap.
void LoadLevels(benchmark::State& state) {
    const TemporaryFolder dataFolder;
    Game game(Options(dataFolder.path, "Menu"));
    game.Launch();
    std::vector<double> loads;
    double settled = 0, peak = 0;
    for ([[maybe_unused]] const auto round : state) {
        loads.push_back(Milliseconds([&] {
            Scenes::Load(fmt::format("Level{}", loads.size() % kLevels + 1));
            game.engine.RunFrame(Driver::kFrame, false);
            ShowFrame(game);
        }));
        peak = std::max(peak, ResidentMegabytes());
        if (loads.size() == kLevels) settled = ResidentMegabytes();
    }
    state.counters = {{"slowest_ms", std::ranges::max(loads)},
                      {"peak_mb", peak},
                      {"growth_mb", ResidentMegabytes() - settled}};
    state.SetLabel("target: 500 ms, 200 MB, 5 MB of growth");
}
BENCHMARK(LoadLevels)->Iterations(7 * kLevels)->UseRealTime()->Unit(benchmark::kMillisecond);

/// What a save of a long campaign's preferences takes from its frame.
void Save(benchmark::State& state) {
    const TemporaryFolder dataFolder;
    Game game(Options(dataFolder.path, "Menu"));
    game.Launch();
    for (int key = 0; key < 600; ++key) Preferences::SetInt(fmt::format("Key{}", key), key);
    int saves = 0;
    for ([[maybe_unused]] const auto round : state) {
        Preferences::SetInt("Saves", ++saves);
        Preferences::Save();
    }
    state.SetLabel("target: 2 ms");
}
BENCHMARK(Save)->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cubeburst
