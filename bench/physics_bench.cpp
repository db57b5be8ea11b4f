/*
 * Times physics and navigation on generated hills, without a level or a renderer of the game. One
 * benchmark bakes the navigation surface again and again; the other bakes it once, then fills the
 * hills with agents and cubes and times whole frames, including the new destinations and line
 * casts given before each.
 */
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/prelude.h"
#include "support/temporary_folder.h"

namespace cubeburst {
namespace {

constexpr int kSide = 128;
constexpr double kFrame = 1.0 / 60;

/// Rolling hills of 4,096 boxes with scattered pillars, and no system but physics and navigation.
struct Hills {
    Hills() {
        engine.Add<PhysicsWorld>();
        engine.Add<NavigationWorld>();
        std::vector<Bounds> columns;
        for (int x = 0; x < kSide; x += 2) {
            for (int z = 0; z < kSide; z += 2) {
                // The pillar pattern is fixed, so each run gets the same ground. At x = 0, z = 0
                // the remainder is 0 and the column ends at 2 + 4 = 6.
                const float pillar = (x * 7 + z * z * 3) % 82 == 0 ? 4 : 0;
                columns.push_back({{x, -8, z}, {x + 2, HeightAt(x, z) + pillar, z + 2}});
            }
        }
        Object::Create("Hills")->Add<BoxSetCollider>()->SetBoxes(columns);
    }

    // Heights go in steps of half a metre from -4 to 4, so columns that begin at -8 are never
    // flat. Pillars are not counted.
    static float HeightAt(float x, float z) {
        return std::round(4 * std::sin(x / 12) + 4 * std::cos(z / 11)) / 2;
    }
    static Vec3 Above(float x, float z) { return {x, HeightAt(x, z) + 1, z}; }

    // The frame of zero length lets the engine take up the new surface without moving time on. The
    // caller decides how long the surface lives.
    Ref<Object> Bake() {
        const Ref<Object> surface = Object::Create("Navigation");
        surface->Add<NavMeshSurface>();
        engine.RunFrame(0, false);
        return surface;
    }

    // Must stay above the engine, which is built from its path and has to be destroyed before the
    // folder.
    const TemporaryFolder data;
    Engine engine{{.contentFolder = FindContentFolder(), .dataFolder = data.path}};
};

Ref<Rigidbody> AddBody(Layer layer, Vec3 position, Vec3 size) {
    const Ref<Object> object = Object::Create("Body");
    object->SetLayer(layer);
    object->transform().SetPosition(position);
    object->Add<BoxCollider>()->SetSize(size);
    return object->Add<Rigidbody>();
}

void BakeNavigation(benchmark::State& state) {
    Hills hills;
    // Destroying the surface each time keeps surfaces from piling up over the iterations.
    for ([[maybe_unused]] auto iteration : state) hills.Bake()->Destroy();
    state.SetLabel("target: under 200 ms");
}
BENCHMARK(BakeNavigation)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

/// Enemies chase a circling quarry and look at it, among cubes that are thrown up again and again.
void BattleFrame(benchmark::State& state) {
    constexpr int kFramesBetweenThrows = 150;
    Hills hills;
    hills.Bake();
    std::vector<Ref<NavMeshAgent>> enemies;
    for (int i = 0; i < state.range(0); ++i) {
        // Even the last of 160 enemies, in row 12 and column 3, stands on the hills at x = 33, z =
        // 105.
        const int row = i / 13, column = i % 13; // 8 m apart
        const Ref<Rigidbody> body =
            AddBody(Layer::NPCs, Hills::Above(9 + column * 8, 9 + row * 8), {1, 2, 1});
        body->isKinematic = true;
        enemies.push_back(body->object().Add<NavMeshAgent>());
    }
    std::vector<Ref<Rigidbody>> cubes;
    for (int i = 0; i < state.range(1); ++i) {
        const int row = i / 20, column = i % 20; // 1 m apart
        cubes.push_back(AddBody(Layer::Cubes, Hills::Above(50 + column, 50 + row), Vec3(0.25f)));
    }

    int frame = 0;
    for ([[maybe_unused]] auto iteration : state) {
        // The circle spans 24 to 104 on both axes, inside the hills' 128. In 1200 frames the
        // quarry covers 3 radians, just under half a turn.
        const Vec3 quarry =
            Hills::Above(64 + 40 * std::sin(frame / 400.f), 64 + 40 * std::cos(frame / 400.f));
        for (const Ref<NavMeshAgent>& enemy : enemies) {
            enemy->SetDestination(quarry);
            benchmark::DoNotOptimize(
                Physics::Linecast(enemy->transform().Position() + kUp / 2.f, quarry));
        }
        // Spreads the throws out: with 300 cubes, frame 0 throws cubes 0 and 150, frame 1 throws 1
        // and 151, and each cube's turn returns after 150 frames. Without cubes the loop does
        // nothing, but the frame still counts up.
        for (std::size_t i = frame++ % kFramesBetweenThrows; i < cubes.size();
             i += kFramesBetweenThrows) {
            cubes[i]->SetVelocity(
                Normalized(Vec3(64, 0, 64) - cubes[i]->transform().Position()) * 2.f + kUp * 6.f);
        }
        hills.engine.RunFrame(kFrame, false);
    }
    state.SetLabel("enemies/cubes; target for 40/300: under 2 ms");
}
// The second case has enemies alone. The fixed count makes every run cover the same 20 seconds of
// play.
BENCHMARK(BattleFrame)
    ->Args({40, 300})
    ->Args({160, 0})
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cubeburst
