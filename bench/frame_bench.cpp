#include <benchmark/benchmark.h>

#include "driver/driver.h"
#include "engine/render/gl/resources.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "measuring.h"
#include "support/temporary_folder.h"

#include <GLES3/gl3.h>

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
void Frame(benchmark::State& state, const char* scene, QualityLevel quality) {
    const TemporaryFolder dataFolder;
    Game game(Options(dataFolder.path, scene));
    game.Launch();
    Quality::SetLevel(quality);
    Renderer& renderer = Renderer::Current();
    renderer.Draw();
    renderer.Finish();

    Floor floor;
    std::vector<double> frames, floors, mainThread;
    for ([[maybe_unused]] const auto round : state) {
        floors.push_back(Milliseconds([&] { floor.Draw(); }));
        double used = 0;
        frames.push_back(Milliseconds([&] {
            used = ThreadMilliseconds([&] { game.engine.RunFrame(Driver::kFrame, true); });
            renderer.Finish();
        }));
        mainThread.push_back(used);
        state.SetIterationTime(frames.back() / 1000);
    }
    state.SetLabel("target: 7 times the floor, p99 at most twice the frame");
    state.counters = {{"frame_ms", Median(frames)},
                      {"p99_ms", Percentile(frames, 99)},
                      {"main_thread_ms", Median(mainThread)},
                      {"floor_ms", Median(floors)},
                      {"times_floor", Median(frames) / Median(floors)},
                      {"calls", renderer.LastFrame().drawCalls},
                      {"triangles", renderer.LastFrame().triangles}};
}

void Measure(benchmark::internal::Benchmark* frames) {
    frames->UseManualTime()->Iterations(240)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Frame, WorkshopHigh, "WorkshopLevel", QualityLevel::High)->Apply(Measure);
BENCHMARK_CAPTURE(Frame, WorkshopMedium, "WorkshopLevel", QualityLevel::Medium)->Apply(Measure);
BENCHMARK_CAPTURE(Frame, WorkshopLow, "WorkshopLevel", QualityLevel::Low)->Apply(Measure);
BENCHMARK_CAPTURE(Frame, Airfield, "Level17", QualityLevel::High)->Apply(Measure);
BENCHMARK_CAPTURE(Frame, Fortress, "Level18", QualityLevel::High)->Apply(Measure);

} // namespace
} // namespace cubeburst
