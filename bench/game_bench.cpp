#include <fstream>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/net/http.h"
#include "engine/prelude.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/storage/preferences.h"
#include "measuring.h"
#include "support/loopback_server.h"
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

/// The keys of a long campaign, and as many megabytes more as the benchmark's argument says.
void FillPreferences(const benchmark::State& state) {
    for (int key = 0; key < 600; ++key) Preferences::SetInt(fmt::format("Key{}", key), key);
    for (int megabyte = 0; megabyte < state.range(0); ++megabyte)
        Preferences::SetString(fmt::format("Large{}", megabyte), std::string(1 << 20, 'x'));
}

/// What a save of a long campaign's preferences takes from its frame.
void Save(benchmark::State& state) {
    const TemporaryFolder dataFolder;
    Game game(Options(dataFolder.path, "Menu"));
    game.Launch();
    FillPreferences(state);
    int saves = 0;
    for ([[maybe_unused]] const auto round : state) {
        Preferences::SetInt("Saves", ++saves);
        Preferences::Save();
    }
    state.SetLabel("target: 2 ms");
}
BENCHMARK(Save)->Arg(0)->Arg(100)->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);

/// How much some work lifts the drawn frames of the menu above those just before it. Each round
/// without the work, over as many frames, tells how uneven the frames are anyway.
class Hitches {
public:
    explicit Hitches(Game& game) : game(game) {
        for (int frame = 0; frame < kCalmFrames; ++frame) ShowFrame(game); // settles the heap
    }

    /// `begin` runs inside the first of the frames that are watched, the last of which is the
    /// first after `isDone` holds.
    template <class Begin, class IsDone>
    void Round(Begin begin, IsDone isDone) {
        int frames = 0;
        rises.push_back(Rise([&](int frame) {
            if (frame == 0) begin();
            frames = frame + 1;
            return frame > 0 && (isDone() || frame >= kMostFrames);
        }));
        unevenness.push_back(Rise([&](int frame) { return frame + 1 >= frames; }));
    }

    void Report(benchmark::State& state) const {
        // The slowest of several frames stands above their median even without the work.
        state.counters = {{"hitch_ms", Median(rises) - Median(unevenness)},
                          {"rise_ms", Median(rises)},
                          {"worst_rise_ms", std::ranges::max(rises)},
                          {"without_it_ms", Median(unevenness)}};
        state.SetLabel("target: a hitch of 2 ms");
    }

private:
    static constexpr int kCalmFrames = 20;
    static constexpr int kMostFrames = 600;

    /// The slowest watched frame against the median of those around them, in milliseconds.
    template <class Step>
    double Rise(Step stepAndCheckEnd) {
        std::vector<double> around;
        for (int frame = 0; frame < kCalmFrames; ++frame)
            around.push_back(Milliseconds([&] { ShowFrame(game); }));
        double slowest = 0;
        for (int frame = 0;; ++frame) {
            bool ended = false;
            slowest = std::max(slowest, Milliseconds([&] {
                                   ended = stepAndCheckEnd(frame);
                                   ShowFrame(game);
                               }));
            if (ended) break;
        }
        for (int frame = 0; frame < kCalmFrames; ++frame)
            around.push_back(Milliseconds([&] { ShowFrame(game); }));
        return slowest - Median(around);
    }

    Game& game;
    std::vector<double> rises;
    std::vector<double> unevenness;
};

/// A save of a long campaign's preferences, in the frame that asks for it and those after it.
void SaveHitch(benchmark::State& state) {
    const TemporaryFolder dataFolder;
    Game game(Options(dataFolder.path, "Menu"));
    game.Launch();
    FillPreferences(state);
    Hitches hitches(game);
    int saves = 0;
    for ([[maybe_unused]] const auto round : state) {
        int framesLeft = 10; // the write goes on on a thread of its own
        hitches.Round(
            [&] {
                Preferences::SetInt("Saves", ++saves);
                Preferences::Save();
            },
            [&] { return --framesLeft == 0; });
    }
    hitches.Report(state);
}
BENCHMARK(SaveHitch)->Arg(0)->Arg(100)->Iterations(20)->UseRealTime()->Unit(
    benchmark::kMillisecond);

/// The largest reply that a request takes unless told otherwise, from a server on this machine, in
/// the frames from the request to the reply.
void DownloadHitch(benchmark::State& state) {
    LoopbackServer server; // outlives the game, whose connections it would otherwise wait on
    const std::string body(HttpLimits().replyBytes, 'x');
    server.Route("/download", {.body = body});
    const TemporaryFolder dataFolder;
    Game game(Options(dataFolder.path, "Menu"));
    game.Launch();
    const Ref<Object> client = Object::Create("Client");
    Hitches hitches(game);
    for ([[maybe_unused]] const auto round : state) {
        std::optional<HttpRequest> request;
        hitches.Round([&] { request = Http::Get(*client, server.Url("/download")); },
                      [&] { return request->IsDone(); });
        if (!request->Reply().Ok() || request->Reply().body.size() != body.size())
            state.SkipWithError(("the download failed: " + request->Reply().error).c_str());
    }
    hitches.Report(state);
}
BENCHMARK(DownloadHitch)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cubeburst
