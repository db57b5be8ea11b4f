/*
 * Queues scene loads, builds each under a holder of its own outside the world, and then switches
 * it in. Load and LoadAsync both go through Request and differ in the number of steps.
 * AdvanceLoads works from the front of the queue, building a step at a time and calling Activate
 * once a load is ready and allowed. The queue and the caller share the LoadOperation: isDone takes
 * a load out of the queue, and allowSceneActivation lets the caller hold it back.
 */
#include "engine/scene/scenes.h"

#include <list>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/world.h"

namespace cubeburst {

// The holder owns the unfinished objects until Activate moves it into the world, so dropping a
// load before that frees them. The builder is declared after it and is therefore destroyed first.
struct PendingLoad {
    SceneInfo scene;
    LoadMode mode = LoadMode::Replace;
    int steps = 1; // the frames over which the building is spread
    int stepsDone = 0;
    LoadHandle operation = std::make_shared<LoadOperation>();
    std::unique_ptr<Object> holder = World::NewHolder();
    ObjectBuilder builder;
};

namespace {

constexpr std::string_view kFolder = "scenes/";
// A fixed number rather than a time budget, so that a run does not depend on the machine's speed.
constexpr int kAsyncSteps = 8;

// A list, because systems and scene code may ask for loads while AdvanceLoads holds an iterator
// and references into it.
std::list<PendingLoad> pending;
Event<const SceneInfo&, LoadMode> loaded;

// With "b, a" in the order document and a, b and c in the folder, the result is b, a, c, which
// gives c the index 2.
std::vector<std::string> BuildOrder() {
    auto order = Decode<std::vector<std::string>>(Content::Read("scene_order"));
    for (const std::string& document : Content::List(kFolder)) {
        std::string name = document.substr(kFolder.size());
        if (std::ranges::find(order, name) == order.end()) order.push_back(std::move(name));
    }
    return order;
}

Value ReadScene(std::string_view name) {
    return Content::Read(fmt::format("{}{}", kFolder, name));
}

LoadHandle Request(std::string_view name, LoadMode mode, int steps) {
    const int index = Scenes::IndexOf(name);
    if (index < 0) {
        Log::Error("There is no scene '{}' to load", name);
        // The handle is done from the start, so code that waits for it does not wait forever.
        return std::make_shared<LoadOperation>(LoadOperation{.isDone = true});
    }
    if (mode == LoadMode::Replace) {
        // Superseded loads, additive ones too, are marked and not erased, since this may run while
        // AdvanceLoads is walking the list.
        for (const PendingLoad& superseded : pending) superseded.operation->isDone = true;
    }
    PendingLoad& load = pending.emplace_back();
    load.scene = {std::string(name), index};
    load.mode = mode;
    load.steps = steps;
    return load.operation;
}

/// The first step makes the objects and the others read their fields.
void BuildOneStep(PendingLoad& load) {
    if (load.stepsDone == 0) load.builder.BuildScene(*load.holder, ReadScene(load.scene.name));
    ++load.stepsDone;
    // Of 8 steps, the first gives 0.125 and a progress of 0.1125, and the last gives 1 and exactly
    // kReady. A load of one step reads all its fields at once.
    const float fraction = static_cast<float>(load.stepsDone) / static_cast<float>(load.steps);
    load.builder.ReadFieldsUpTo(fraction);
    load.operation->progress = fraction * LoadOperation::kReady;
}

} // namespace

void Scenes::Load(std::string_view name, LoadMode mode) {
    Request(name, mode, 1);
}

void Scenes::Load(int buildIndex, LoadMode mode) {
    Load(NameAt(buildIndex), mode);
}

LoadHandle Scenes::LoadAsync(std::string_view name, LoadMode mode) {
    return Request(name, mode, kAsyncSteps);
}

LoadHandle Scenes::LoadAsync(int buildIndex, LoadMode mode) {
    return LoadAsync(NameAt(buildIndex), mode);
}

bool Scenes::IsReplacePending() {
    return std::ranges::any_of(pending, [](const PendingLoad& load) {
        // Loads that are done can linger in the list until AdvanceLoads removes them, so the mode
        // alone does not tell.
        return load.mode == LoadMode::Replace && !load.operation->isDone;
    });
}

const SceneInfo& Scenes::Active() {
    static const SceneInfo none;
    const auto& scenes = World::Current().scenes;
    return scenes.empty() ? none : scenes.front().info;
}

bool Scenes::IsLoaded(std::string_view name) {
    return std::ranges::any_of(World::Current().scenes, [name](const World::Scene& scene) {
        return scene.info.name == name;
    });
}

std::vector<Ref<Object>> Scenes::RootObjects() {
    return World::Current().Holders().front()->Children();
}

int Scenes::Count() {
    return static_cast<int>(BuildOrder().size());
}

int Scenes::IndexOf(std::string_view name) {
    const std::vector<std::string> order = BuildOrder();
    const auto found = std::ranges::find(order, name);
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

std::string Scenes::NameAt(int buildIndex) {
    const std::vector<std::string> order = BuildOrder();
    return buildIndex >= 0 && buildIndex < std::ssize(order) ? order[buildIndex] : "";
}

Event<const SceneInfo&, LoadMode>& Scenes::Loaded() {
    return loaded;
}

void Scenes::Verify(const std::string& name) {
    PendingLoad load;
    load.scene.name = name;
    // The default of one step builds everything here. The holder goes when this returns, and
    // errors pass straight to the caller.
    BuildOneStep(load);
}

void Scenes::Reset() {
    pending.clear();
    loaded.Clear();
}

void Scenes::AdvanceLoads() {
    // Loads that these ones ask for wait for the next frame, so that no chain of them can hang it.
    auto load = pending.begin();
    for (std::size_t left = pending.size(); left > 0; --left, ++load) {
        LoadOperation& operation = *load->operation;
        if (operation.isDone) continue;
        try {
            // Reporting "ready" for a frame lets a progress bar show it.
            const bool wasReady = load->stepsDone == load->steps;
            if (!wasReady) {
                BuildOneStep(*load);
                Engine::Current().RunSystems(&System::LoadProgressed);
            }
            // A load of one step is built and activated in the same call. One of 8 steps is built
            // over eight calls and activated in the ninth at the earliest.
            if (operation.allowSceneActivation && (wasReady || load->steps == 1)) Activate(*load);
        } catch (const std::exception& error) {
            Faults::Record(nullptr, error.what());
            // A broken load leaves the queue like a finished one, so those behind it get their
            // turn.
            operation.isDone = true;
        }
        if (!operation.isDone) break; // loads finish in the order asked for
    }
    pending.remove_if([](const PendingLoad& done) { return done.operation->isDone; });
}

void Scenes::Activate(PendingLoad& load) {
    World& world = World::Current();
    load.operation->progress = 1;
    // Marked before any scene code runs, so hooks do not see this load as pending and an exception
    // further down cannot make it run again.
    load.operation->isDone = true;
    if (load.mode == LoadMode::Replace) {
        // The old scenes go before AddScene, so that the new one is not unloaded with them, and
        // before the release, so that their assets no longer count as used.
        world.UnloadScenes();
        Content::ReleaseUnusedAssets();
        Time::state.sceneStart = Time::state.now;
        Engine::Current().RunSystems(&System::SceneReplaced);
    }
    Log::Info("Loaded scene {}", load.scene.name);
    // The holder is moved away here but the scene info is copied, because the event below still
    // needs it.
    world.AddScene({load.scene, std::move(load.holder)});
    world.DestroyDoomed(); // the copies that a persistent object turned away
    loaded(load.scene, load.mode);
    world.RunStarts();
}

} // namespace cubeburst
