/*
 * Takes objects and their components from first hook to last. Awaken numbers a new tree and
 * UpdateActive spreads the switches through it, after which UpdateRunning calls the hooks that
 * each changed component is owed. A component that has not started waits in `starting` until
 * RunStarts, and only then joins the hook lists. Destruction is put off: Doom queues an entity,
 * DestroyDoomed runs its last hooks and buries it, and FreeDead releases the memory once nobody
 * holds it.
 */
#include "engine/scene/world.h"

#include "engine/scene/transform.h"

namespace cubeburst {

World::World() {
    current = this;
    // Holders start switched off. `templateHolder` is left that way, so components under it get no
    // hooks.
    persistent->SetActive(true);
    AddScene({{}, NewHolder()});
}

World::~World() {
    current = nullptr;
}

void World::DestroyEverything() {
    UnloadScenes();
    // The holder itself is not buried. The call after this one deals with whatever these last
    // hooks doomed.
    DestroyTree(*persistent);
    DestroyDoomed();
}

std::unique_ptr<Object> World::NewHolder() {
    std::unique_ptr<Object> holder(new Object(""));
    // An object without a parent can be active only if it is marked as a holder; see SpreadActive.
    holder->isHolder = true;
    holder->activeSelf = false;
    return holder;
}

void World::Awaken(Object& root) {
    Number(root);
    UpdateActive(root);
}

void World::Awaken(Component& added) {
    added.sequence = ++lastSequence;
    UpdateRunning(added);
}

// An object's own components come before those of its children. If the last number was 10, a root
// with two components and a child with one get 11, 12 and 13.
void World::Number(Object& root) {
    for (const auto& component : root.components) component->sequence = ++lastSequence;
    for (const auto& child : root.children) Number(*child);
}

void World::UpdateActive(Object& root) {
    // All flags change before any hook runs, so that a hook sees the finished state.
    std::vector<Component*> changed;
    SpreadActive(root, changed);
    std::ranges::sort(changed, HookList::RunsBefore);
    for (Component* component : changed) UpdateRunning(*component);
}

void World::SpreadActive(Object& object, std::vector<Component*>& changed) {
    const bool active =
        object.activeSelf && (object.parent ? object.parent->active : object.isHolder);
    // The descendants' flags depend on this one, so when it stays the same the subtree needs no
    // visit.
    if (active == object.active) return;
    object.active = active;
    for (const auto& component : object.components) {
        if (!active) scheduler.Stop(*component, std::nullopt);
        changed.push_back(component.get());
    }
    for (const auto& child : object.children) SpreadActive(*child, changed);
}

void World::UpdateRunning(Component& component) {
    const Object& owner = *component.owner;
    // Asked again before each step, because OnCreate may itself switch the owner off or doom it.
    const auto mayBegin = [&] { return owner.active && !component.doomed && !owner.IsDoomed(); };

    // Being enabled is not required here: a disabled component on an active object still gets
    // OnCreate.
    if (!component.created && mayBegin()) {
        component.created = true;
        Guarded(&component, [&] { component.OnCreate(); });
    }
    if (!component.running && component.enabled && mayBegin()) {
        // Set before the hook, here and below, so that a hook which switches its own component off
        // finds the true state and nothing is called twice.
        component.running = true;
        if (component.started) {
            JoinHookLists(component);
        } else {
            starting.emplace_back(&component);
        }
        Guarded(&component, [&] { component.OnEnable(); });
    } else if (component.running && !(component.enabled && owner.active)) {
        component.running = false;
        for (HookList& list : hookLists) list.NoteStopped(component);
        Guarded(&component, [&] { component.OnDisable(); });
    }
}

void World::JoinHookLists(Component& component) {
    for (HookList& list : hookLists) list.Add(component);
}

void World::RunStarts() {
    // An OnStart may bring more components to life. They land in the emptied list and start in the
    // next round of this same call.
    while (!starting.empty()) {
        std::vector<Component*> batch;
        for (const Ref<Component>& waiting : std::exchange(starting, {})) {
            if (waiting) batch.push_back(waiting.Get());
        }
        std::ranges::sort(batch, HookList::RunsBefore);
        for (Component* component : batch) {
            // An earlier hook of the batch may have stopped or doomed this one. If stopped, it is
            // queued again when it next runs; if queued twice by then, `started` lets only one
            // OnStart through.
            if (component->started || !component->running || component->doomed ||
                component->owner->IsDoomed())
                continue;
            component->started = true;
            JoinHookLists(*component);
            Guarded(component, [&] { component->OnStart(); });
        }
    }
}

void World::Run(Hook hook) {
    RunStarts();
    // The position is counted from PhysicsStep, so `hookLists` must keep the order of the enum.
    // `at` throws for a hook that has no list.
    hookLists.at(static_cast<std::size_t>(hook) - static_cast<std::size_t>(Hook::PhysicsStep))
        .Run();
}

void World::DestroyDoomed() {
    while (!doomed.empty()) {
        // Hooks may doom more while this batch runs, which the outer loop picks up. An entry may
        // also have died since it was queued, as a child doomed along with its parent has.
        for (const Ref<Entity>& entity : std::exchange(doomed, {})) {
            if (const Ref<Object> object = entity.As<Object>()) {
                DestroyTree(*object);
                Bury(object->Detach());
            } else if (entity) {
                DestroyAlone(*entity.As<Component>());
            }
        }
    }
    scheduler.Sweep();

    constexpr std::size_t kDeadWorthASweep = 64;
    // The threshold grows with what the last sweep had to keep, so that held objects are not
    // checked on every call: after 0 kept it sweeps at 64 dead, after 100 at 264.
    if (dead.size() >= 2 * deadAfterSweep + kDeadWorthASweep) FreeDead(false);
}

void World::DestroyTree(Object& root) {
    // Marked before any hook runs, so that UpdateRunning starts nothing in this tree any more.
    // Every OnDisable comes before the first OnDestroy.
    root.doomed = true;
    root.activeSelf = false;
    UpdateActive(root);
    for (Component* component :
         root.Collect(Component::StaticClass(), true, Search::IncludeInactive)) {
        // An earlier hook may have moved the object to safety.
        if (component->owner->IsInside(root)) NotifyDestroy(*component);
    }
}

void World::DestroyAlone(Component& component) {
    component.SetEnabled(false);
    NotifyDestroy(component);
    // Comes after the last hook, so that work scheduled by OnDestroy is stopped as well.
    scheduler.Stop(component, std::nullopt);
    component.anchor->alive = false;

    Object& owner = *component.owner;
    const auto slot =
        std::ranges::find(owner.components, &component, &std::unique_ptr<Component>::get);
    // Kept by its owner and not freed, as a Ref may still read it.
    owner.destroyedComponents.push_back(std::move(*slot));
    owner.components.erase(slot);
}

void World::NotifyDestroy(Component& component) {
    // A component that never had OnCreate gets no OnDestroy, and clearing the flag first rules out
    // a second one.
    if (std::exchange(component.created, false))
        Guarded(&component, [&] { component.OnDestroy(); });
}

// Each child becomes an entry of its own in `dead`, so a watched child does not keep its parent in
// memory.
void World::Bury(std::unique_ptr<Object> object) {
    while (!object->children.empty()) Bury(object->children.back()->Detach());
    object->anchor->alive = false;
    for (const auto& component : object->components) component->anchor->alive = false;
    dead.push_back(std::move(object));
}

bool World::IsWatched(const Object& object) {
    // A count of 1 passes as unheld. One held component is enough to keep its whole object.
    const auto isHeld = [](const auto& entity) { return entity->anchor->holders > 1; };
    return isHeld(&object) || std::ranges::any_of(object.components, isHeld) ||
           std::ranges::any_of(object.destroyedComponents, isHeld);
}

void World::FreeDead(bool evenWatched) {
    // The lists and the scheduler are brought up to date before the memory goes, as they may still
    // refer to the dead.
    for (HookList& list : hookLists) list.Update();
    scheduler.Sweep();
    std::erase_if(dead, [&](const auto& object) { return evenWatched || !IsWatched(*object); });
    deadAfterSweep = dead.size();
}

void World::AddScene(Scene scene) {
    // The scene is listed before its hooks run. The holder lives on the heap, so the reference
    // survives a growing `scenes`.
    Object& holder = *scenes.emplace_back(std::move(scene)).holder;
    holder.activeSelf = true;
    Awaken(holder);
}

void World::UnloadScenes() {
    // The active scene goes last: whatever a dying object leaves behind lands there and goes with
    // it.
    while (!scenes.empty()) {
        DestroyTree(*scenes.back().holder);
        // Runs while the holder is still in `scenes`, so that hooks called from here still find
        // their scene.
        DestroyDoomed();
        Bury(std::move(scenes.back().holder));
        scenes.pop_back();
    }
    FreeDead(true);
}

std::vector<Object*> World::Holders() const {
    std::vector<Object*> holders;
    for (const Scene& scene : scenes) holders.push_back(scene.holder.get());
    holders.push_back(persistent.get());
    return holders;
}

} // namespace cubeburst
