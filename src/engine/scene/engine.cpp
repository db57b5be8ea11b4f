/*
 * Sets up the engine, runs its frames and takes everything down again. A frame finishes waiting
 * loads, advances time, runs new starts, takes the physics steps that are due, then runs frame
 * hooks, routines, due calls, animation and late hooks before it presents. Systems get each phase
 * in the order they were added. Doomed components go at the very end, so they still exist while
 * the rest of the frame runs.
 */
#include "engine/scene/engine.h"

#include "engine/content/content.h"
#include "engine/content/settings.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/reset.h"
#include "engine/scene/world.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preferences.h"

namespace cubeburst {
namespace {

Engine* current = nullptr;

void NotifyAll(const std::function<void(Component&)>& call) {
    for (Component* component : FindComponents(Component::StaticClass(), Search::ActiveOnly)) {
        // An earlier hook may have switched this component off since the search, so it is asked
        // again.
        if (component->IsRunning()) Guarded(component, [&] { call(*component); });
    }
}

} // namespace

Engine::Engine(const EngineOptions& options) {
    if (current) throw std::logic_error("an engine is already running");
    Content::Open(options.contentFolder);
    Settings::Load(options.settingsFile);
    DataFolder::Open(options.dataFolder);
    // A second copy of the game leaves the folder, the log included, to the first.
    Log::Open(DataFolder::IsOurs() ? options.dataFolder / "cubeburst.log" : "", options.verbose);

    Time::state = {};
    if (options.date) Time::SetDate(*options.date);
    Random() = RandomStream(options.seed);
    Entity::RestartIds();
    Faults::Clear();
    Preferences::Load();
    ResetWithEngine::RunAll();
    SetScreenSize(options.screenSize);
    world = std::make_unique<World>();
    // Set last: if anything above throws, no engine counts as running and another can be made.
    current = this;
}

Engine::~Engine() {
    // Objects go first, while the systems and Engine::Current() are still there for code that
    // their destruction runs.
    world->DestroyEverything();
    Scenes::Reset();
    ResetWithEngine::RunAll();
    world.reset();
    while (!systems.empty()) systems.pop_back();
    Preferences::Save();
    DataFolder::Close();
    Content::Close();
    Log::Close();
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

void Engine::RunFrame(double realSeconds, bool draw) {
    FinishLoads();
    Time::BeginFrame(realSeconds);
    RunSystems(&System::BeginFrame);

    world->RunStarts();
    while (Time::BeginPhysicsStep()) {
        world->Run(Hook::PhysicsStep);
        RunSystems(&System::Simulate);
        world->scheduler.RunRoutines(RoutinePhase::PhysicsStep);
        Time::EndPhysicsStep();
    }
    RunSystems(&System::AfterPhysics);

    world->Run(Hook::Frame);
    world->scheduler.RunRoutines(RoutinePhase::Frame);
    world->scheduler.RunDueCalls();
    RunSystems(&System::Animate);
    world->Run(Hook::AfterFrame);

    RunSystems(&System::Present);
    if (draw) Draw();
    // Runs whether or not the frame was drawn, and before the doomed components go.
    world->scheduler.RunRoutines(RoutinePhase::EndOfFrame);
    world->DestroyDoomed();
    Preferences::SaveWhenDue();
}

void Engine::Draw() {
    RunSystems(&System::Draw);
}

void Engine::FinishLoads() {
    Scenes::AdvanceLoads();
}

void Engine::SetFocus(bool hasFocus) {
    if (std::exchange(focused, hasFocus) == hasFocus) return;
    NotifyAll([hasFocus](Component& component) { component.OnFocus(hasFocus); });
    // Saved after the hooks, so preferences they set are included.
    if (!hasFocus) Preferences::Save();
}

void Engine::SetHidden(bool isHidden) {
    if (std::exchange(hidden, isHidden) == isHidden) return;
    NotifyAll([isHidden](Component& component) { component.OnPause(isHidden); });
    if (isHidden) Preferences::Save();
}

void Engine::Quit() {
    // Marked before the hooks run, so a Quit() from inside one of them ends here.
    if (std::exchange(hasQuit, true)) return;
    NotifyAll(&Component::OnQuit);
    Preferences::Save();
}

void Engine::RunOverlayHooks() {
    world->Run(Hook::Overlay);
}

void Engine::RunSystems(void (System::*phase)()) {
    // A std::exception ends the phase for that one system, and the others still get it. A phase
    // must not call Add(), which can move the vector under this loop.
    for (const auto& system : systems) Guarded(nullptr, [&] { (*system.*phase)(); });
}

} // namespace cubeburst
