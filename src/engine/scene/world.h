#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/hook_list.h"
#include "engine/scene/scenes.h"
#include "engine/scene/scheduler.h"

namespace cubeburst {

/// Owns every object and takes components through their life. It is private to this folder.
class World {
public:
    struct Scene {
        SceneInfo info;
        std::unique_ptr<Object> holder;
    };

    World();
    ~World();

    static World& Current() { return *current; }
    /// The hidden parent of a scene's top objects. It starts switched off.
    static std::unique_ptr<Object> NewHolder();

    /// Brings a newly built tree to life, as far as its switches allow.
    void Awaken(Object& root);
    void Awaken(Component& added);
    /// Follows a change of an object's switch or parent.
    void UpdateActive(Object& root);
    /// Calls whichever of OnCreate, OnEnable and OnDisable the component is owed.
    void UpdateRunning(Component& component);

    void RunStarts();
    /// Runs the pending OnStart hooks and then a hook of every frame.
    void Run(Hook hook);

    void Doom(Entity& entity) { doomed.emplace_back(&entity); }
    void DestroyDoomed();
    /// Runs the last hooks of every object, while the systems are still there to hear them.
    void DestroyEverything();

    void AddScene(Scene scene);
    /// Destroys the objects of every scene, and frees all the dead.
    void UnloadScenes();
    /// The holders of the scenes, and then that of the persistent objects.
    std::vector<Object*> Holders() const;

    Scheduler scheduler;
    std::vector<Scene> scenes; // the active one first
    std::unique_ptr<Object> persistent = NewHolder();
    std::unique_ptr<Object> templateHolder = NewHolder();
    std::map<std::string, Ref<Object>> templates;

private:
    void Number(Object& root);
    void SpreadActive(Object& object, std::vector<Component*>& changed);
    void JoinHookLists(Component& component);
    void DestroyTree(Object& root);
    void DestroyAlone(Component& component);
    void Bury(std::unique_ptr<Object> object);
    static void NotifyDestroy(Component& component);
    static bool IsWatched(const Object& object);
    void FreeDead(bool evenWatched);

    inline static World* current = nullptr;

    std::array<HookList, 4> hookLists{{{Hook::PhysicsStep, &Component::OnPhysicsStep},
                                       {Hook::Frame, &Component::OnFrame},
                                       {Hook::AfterFrame, &Component::OnAfterFrame},
                                       {Hook::Overlay, &Component::OnOverlay}}};
    std::vector<Ref<Component>> starting;
    std::vector<Ref<Entity>> doomed;
    /// Destroyed objects stay here while a Ref may still read their last values.
    std::vector<std::unique_ptr<Object>> dead;
    std::size_t deadAfterSweep = 0;
    std::uint64_t lastSequence = 0;
};

} // namespace cubeburst
