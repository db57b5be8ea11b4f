#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/event.h"

namespace cubeburst {

enum class LoadMode { Replace, Additive };

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

/// A load that is spread over several frames.
struct LoadOperation {
    /// The progress at which everything is built and only the switch is left.
    static constexpr float kReady = 0.9f;

    float progress = 0;
    /// Also set when the load failed, or a later one took its place.
    bool isDone = false;
    /// While this is false the load stops at kReady.
    bool allowSceneActivation = true;
};
using LoadHandle = std::shared_ptr<LoadOperation>;

struct PendingLoad;

/// The scenes in `content/scenes/`. Those that `content/scene_order.yaml` lists take the first
/// build indices, and the others follow by name.
///
/// Scenes change between frames. A replacing load supersedes every pending one. A scene that is
/// unknown is logged, one that is broken is a fault, and either way the current scene stays.
class Scenes {
public:
    static void Load(std::string_view name, LoadMode mode = LoadMode::Replace);
    static void Load(int buildIndex, LoadMode mode = LoadMode::Replace);
    /// The handle is never null.
    static LoadHandle LoadAsync(std::string_view name, LoadMode mode = LoadMode::Replace);
    static LoadHandle LoadAsync(int buildIndex, LoadMode mode = LoadMode::Replace);
    /// Whether a replacing load has been asked for and has not happened yet.
    static bool IsReplacePending();

    /// The scene that the last replacing load brought.
    static const SceneInfo& Active();
    static bool IsLoaded(std::string_view name);
    /// The objects at the top of the active scene.
    static std::vector<Ref<Object>> RootObjects();

    static int Count();
    /// -1 for an unknown scene.
    static int IndexOf(std::string_view name);
    /// Empty for an index out of range.
    static std::string NameAt(int buildIndex);

    /// Raised after the new objects' OnCreate and OnEnable, and before their OnStart.
    static Event<const SceneInfo&, LoadMode>& Loaded();

    /// Builds a scene without loading it, and throws a ContentError when it is broken.
    static void Verify(const std::string& name);

private:
    friend class Engine;

    static void Reset();
    static void AdvanceLoads();
    static void Activate(PendingLoad& load);
};

} // namespace cubeburst
