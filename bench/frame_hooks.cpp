/*
 * Measures what ten thousand components with an empty frame hook add to an engine's frame, each on
 * an object of its own.
 */
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "engine/prelude.h"
#include "support/temporary_folder.h"

namespace cubeburst {
namespace {

class Idler : public Component {
    DECLARE_COMPONENT(Idler, Component);

private:
    void OnFrame() override {}
};

COMPONENT(Idler) {}

void TenThousandEmptyFrameHooks(benchmark::State& state) {
    const TemporaryFolder data;
    Engine engine({.contentFolder = FindContentFolder(), .dataFolder = data.path});
    for (int i = 0; i < 10'000; ++i) Object::Create("Idler")->Add<Idler>();
    // This untimed frame takes whatever the new components cost only once, leaving the steady cost
    // to the loop.
    engine.RunFrame(0, false);
    for ([[maybe_unused]] auto iteration : state) engine.RunFrame(1.0 / 60, false);
    state.SetLabel("target: under 0.1 ms");
}
BENCHMARK(TenThousandEmptyFrameHooks)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cubeburst
