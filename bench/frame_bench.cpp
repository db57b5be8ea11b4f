#include <benchmark/benchmark.h>

#include "driver/driver.h"
#include "engine/content/formats.h"
#include "engine/prelude.h"
#include "engine/render/gl/resources.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "fight.h"
#include "measuring.h"
#include "support/temporary_folder.h"

#include <GLES3/gl3.h>

#include <functional>
#include <optional>

namespace cubeburst {
namespace {

/// The least that any frame costs: a clear and one opaque, textured quad over the whole screen.
class Floor {
public:
    Floor() {
        const Vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
        std::vector<DrawList::Vertex> vertices;
        for (const Vec2& corner : corners) vertices.push_back({corner * Vec2(kScreen), corner, {}});
        quad.Fill(vertices.data(), vertices.size(), false);
        uploads.Load(gl::TextureUpdate::Whole(texture));
    }

    void Draw() {
        target.Bind(kScreen);
        glViewport(0, 0, kScreen.x, kScreen.y);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
        gl::SetBlend(Blend::Opaque);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        program.Use();
        program.Set("screen", Vec4(kScreen, 0, 0));
        uploads.Bind(texture);
        quad.Bind();
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glFinish();
    }

private:
    gl::Framebuffer target;
    gl::Uploads uploads;
    gl::Program program{gl::kScreenShader, "#define TEXTURED\n"};
    gl::VertexBuffer quad{sizeof(DrawList::Vertex),
                          {{2, offsetof(DrawList::Vertex, position)},
                           {2, offsetof(DrawList::Vertex, uv)},
                           {0, offsetof(DrawList::Vertex, color)}}};
    std::shared_ptr<const Texture> texture = std::make_shared<Texture>(Texture{Picture({64, 64})});
};

/// Whole frames, simulation included, taking turns with the floor so that both meet the same load.
/// As in the game's loop when it runs short of time, a frame is put together while the one before
/// is still being drawn, so each measured frame follows one that is still on the render thread.
/// The floor is drawn there too. `act` plays before each frame, which it is told the number of.
void MeasureFrames(benchmark::State& state, Game& game, double mostTimesFloor,
                   const std::function<void(int)>& act = {}) {
    Renderer& renderer = Renderer::Current();
    int played = 0;
    const auto play = [&] {
        if (act) act(played++);
        game.engine.RunFrame(Driver::kFrame, true);
    };
    renderer.Draw();
    renderer.Finish();

    std::optional<Floor> floor;
    renderer.WithContext([&] { floor.emplace(); });
    std::vector<double> frames, floors, mainThread;
    for ([[maybe_unused]] const auto round : state) {
        renderer.Finish();
        floors.push_back(Milliseconds([&] { renderer.WithContext([&] { floor->Draw(); }); }));
        // One frame or two before each measured one, so that it falls on odd and even frames.
        for (std::size_t before = 0; before <= frames.size() % 2; ++before) play();
        double used = 0;
        frames.push_back(Milliseconds([&] { used = ThreadMilliseconds(play); }));
        mainThread.push_back(used);
        state.SetIterationTime(frames.back() / 1000);
    }
    renderer.WithContext([&] { floor.reset(); });
    state.SetLabel(
        fmt::format("target: {} times the floor, p99 at most twice the frame", mostTimesFloor));
    state.counters = {{"frame_ms", Median(frames)},
                      {"p99_ms", Percentile(frames, 99)},
                      {"main_thread_ms", Median(mainThread)},
                      {"floor_ms", Median(floors)},
                      {"times_floor", Median(frames) / Median(floors)},
                      {"calls", renderer.LastFrame().drawCalls},
                      {"triangles", renderer.LastFrame().triangles}};
}

void Frame(benchmark::State& state, const char* scene, QualityLevel quality,
           double mostTimesFloor) {
    const TemporaryFolder dataFolder;
    Game game(Options(dataFolder.path, scene));
    game.Launch();
    Quality::SetLevel(quality);
    MeasureFrames(state, game, mostTimesFloor);
}

/// The heaviest fight of a level, as it starts.
void Fight(benchmark::State& state, const char* scene) {
    const TemporaryFolder dataFolder;
    Game game(Options(dataFolder.path, scene));
    game.Launch();
    Driver driver(game);
    CrowdFight fight(driver, [&](int frames) { driver.StepFrames(frames); });
    MeasureFrames(state, game, 7, [&](int frame) { fight.Act(frame); });
    state.counters["enemies_left"] = fight.EnemiesLeft();
    state.counters["crowd"] = fight.Crowd();
}

void Measure(benchmark::internal::Benchmark* frames) {
    frames->UseManualTime()->Iterations(240)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Frame, WorkshopHigh, "WorkshopLevel", QualityLevel::High, 6)->Apply(Measure);
BENCHMARK_CAPTURE(Frame, WorkshopMedium, "WorkshopLevel", QualityLevel::Medium, 6)->Apply(Measure);
BENCHMARK_CAPTURE(Frame, WorkshopLow, "WorkshopLevel", QualityLevel::Low, 6)->Apply(Measure);
BENCHMARK_CAPTURE(Frame, Airfield, "Level17", QualityLevel::High, 7)->Apply(Measure);
BENCHMARK_CAPTURE(Frame, Fortress, "Level18", QualityLevel::High, 7)->Apply(Measure);
BENCHMARK_CAPTURE(Fight, AirfieldFight, "Level17")->Apply(Measure);
BENCHMARK_CAPTURE(Fight, FortressFight, "Level18")->Apply(Measure);

} // namespace
} // namespace cubeburst
