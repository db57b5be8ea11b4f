#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/class.h"
#include "engine/scene/layers.h"

namespace cubeburst {

class Component;
class Transform;

/// Whether a search also looks at objects that are switched off.
enum class Search { ActiveOnly, IncludeInactive };

/// A named thing in a scene or a template, with ordered components and ordered children.
class Object final : public Entity {
    DECLARE_COMPONENT(Object, Entity);

public:
    ~Object() override;

    /// A new, empty object under `parent`, or at the top of the active scene.
    static Ref<Object> Create(std::string name, const Ref<Object>& parent = {});

    std::string name;
    Tag tag = Tag::Untagged;

    bool HasTag(Tag wanted) const { return tag == wanted; }
    Layer GetLayer() const { return layer; }
    void SetLayer(Layer newLayer);
    void SetLayerWithChildren(Layer newLayer);
    /// "Enemies/Wolf/Head"
    std::string Path() const;
    /// The template that this object was made from; empty when there is none.
    const std::string& TemplateName() const { return templateName; }

    /// Its own switch.
    bool IsActiveSelf() const { return activeSelf; }
    /// True when it and all its ancestors are switched on, in a loaded scene.
    bool IsActive() const { return active; }
    /// Runs the hooks of everything that this switches on or off before it returns.
    void SetActive(bool on);

    /// Destroys it and its children at the end of the frame.
    void Destroy();
    /// The same, after some game time.
    void DestroyAfter(float seconds);
    /// True from the call of Destroy on. Such an object gets no OnCreate, OnEnable or OnStart.
    bool IsDoomed() const { return doomed || (parent && parent->IsDoomed()); }
    /// Takes it to the top of the hierarchy and lets it outlive every scene.
    void KeepAcrossLoads();

    // Hierarchy

    Transform& transform() const { return *ownTransform; }
    /// Empty at the top of a scene.
    Ref<Object> Parent() const;
    Ref<Object> Root();
    /// Appends it to `newParent`, or to the top of its scene. It stays where it is in the world
    /// unless `keepWorldPlacement` is false.
    void SetParent(const Ref<Object>& newParent, bool keepWorldPlacement = true);
    /// True for the object itself too.
    bool IsInside(const Object& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    int ChildCount() const { return static_cast<int>(children.size()); }
    /// Empty when the index is out of range.
    Ref<Object> Child(int index) const;
    /// A direct child by name, or a deeper one by a path such as "Panel/Title".
    Ref<Object> FindChild(std::string_view path) const;
    /// The nearest descendant of that name, at any depth.
    Ref<Object> FindDescendant(std::string_view wanted) const;
    /// A copy of the list, safe to walk while the hierarchy changes.
    std::vector<Ref<Object>> Children() const;
    /// The list itself, for fast walks that call no game code.
    const std::vector<std::unique_ptr<Object>>& ChildList() const { return children; }

    // Components. Every look-up also finds classes derived from the one asked for.

    const std::vector<std::unique_ptr<Component>>& ComponentList() const { return components; }
    Component* Get(const Class& wanted) const;
    /// On an active object the new component gets OnCreate and OnEnable before this returns.
    Component& Add(const Class& added);

    template <class T>
    Ref<T> Add() {
        return static_cast<T*>(&Add(T::StaticClass()));
    }
    template <class T>
    Ref<T> Get() const {
        return static_cast<T*>(Get(T::StaticClass()));
    }
    template <class T>
    std::vector<Ref<T>> GetAll() const {
        return Typed<T>(Collect(T::StaticClass(), false, Search::IncludeInactive));
    }
    /// Looks at this object and then at its descendants, depth first.
    template <class T>
    Ref<T> GetInChildren(Search search = Search::ActiveOnly) const {
        return static_cast<T*>(GetInChildren(T::StaticClass(), search));
    }
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Search search = Search::ActiveOnly) const {
        return Typed<T>(Collect(T::StaticClass(), true, search));
    }
    /// Looks at this object and then at its ancestors.
    template <class T>
    Ref<T> GetInParents() const {
        return static_cast<T*>(GetInParents(T::StaticClass()));
    }

    // Messages call the operation of that name on every component that has it, enabled or not, and
    // return how many had it.

    template <class... Args>
    int Send(std::string_view operation, const Args&... args) {
        return Deliver(operation, Value::List{ToArgument(args)...}, Reach::Self);
    }
    /// To this object and its ancestors.
    template <class... Args>
    int SendUpwards(std::string_view operation, const Args&... args) {
        return Deliver(operation, Value::List{ToArgument(args)...}, Reach::Ancestors);
    }
    /// To this object and its descendants that are switched on.
    template <class... Args>
    int Broadcast(std::string_view operation, const Args&... args) {
        return Deliver(operation, Value::List{ToArgument(args)...}, Reach::Descendants);
    }

    enum class Reach { Self, Ancestors, Descendants };
    int Deliver(std::string_view operation, Arguments arguments, Reach reach);

    // For the engine's systems

    /// Whether a running component here defines the hook.
    bool Listens(Hook hook) const;
    /// Calls `call` for each running component here that defines the hook, catching faults.
    void Notify(Hook hook, const std::function<void(Component&)>& call);
    /// All descendants of that name at the least depth that has one.
    std::vector<Object*> NearestDescendants(std::string_view wanted) const;
    Component* GetInChildren(const Class& wanted, Search search) const;
    Component* GetInParents(const Class& wanted) const;
    std::vector<Component*> Collect(const Class& wanted, bool descend, Search search) const;

    template <class T>
    static std::vector<Ref<T>> Typed(const std::vector<Component*>& found) {
        std::vector<Ref<T>> typed;
        typed.reserve(found.size());
        for (Component* component : found) typed.emplace_back(static_cast<T*>(component));
        return typed;
    }

private:
    friend class ObjectBuilder;
    friend class Transform;
    friend class World;

    explicit Object(std::string name);

    /// Neither runs any hook.
    Component& Attach(const Class& added);
    Object& AddChild(std::string childName);

    void MoveUnder(Object& newParent, bool keepWorldPlacement);
    /// Its transform goes on reporting its last place in the world.
    std::unique_ptr<Object> Detach();
    Object& Adopt(std::unique_ptr<Object> child);
    Object& Holder();
    void NotifyHierarchyChanged();

    Transform* ownTransform = nullptr;
    Object* parent = nullptr; // the top objects of a scene hang under its hidden holder
    std::vector<std::unique_ptr<Object>> children;
    std::vector<std::unique_ptr<Component>> components; // the transform first
    std::vector<std::unique_ptr<Component>> destroyedComponents;
    std::string templateName;
    Layer layer = Layer::Default;
    bool activeSelf = true;
    bool active = false;
    bool doomed = false;
    bool isHolder = false;
};

// Copies of a template or of a live object. References between the copied objects lead to the
// copies. An active copy gets OnCreate and OnEnable before the call returns.

/// With the original's local placement, under `parent` or at the top of the active scene.
Ref<Object> Instantiate(const Object& original, const Ref<Object>& parent = {});
/// At a place in the world.
Ref<Object> Instantiate(const Object& original, Vec3 position, Quat rotation,
                        const Ref<Object>& parent = {});

/// The dormant object built from `content/templates/NAME`. Its fields can be read, but it gets no
/// hooks and no search finds it.
Object& Template(const std::string& name, const Value& usedAt = {});

// Searches through all loaded scenes, in content order. They walk every object: keep the answer.

/// An active object by name, or by a path such as "Enemies/Wolf".
Ref<Object> FindObject(std::string_view path);
Ref<Object> FindWithTag(Tag tag);
std::vector<Ref<Object>> FindAllWithTag(Tag tag);
std::vector<Component*> FindComponents(const Class& wanted, Search search);

template <class T>
std::vector<Ref<T>> FindAll(Search search = Search::ActiveOnly) {
    return Object::Typed<T>(FindComponents(T::StaticClass(), search));
}

template <class T>
Ref<T> FindFirst(Search search = Search::ActiveOnly) {
    const std::vector<Component*> found = FindComponents(T::StaticClass(), search);
    return found.empty() ? nullptr : static_cast<T*>(found.front());
}

// For optional references: these pass over whatever is unset or destroyed.
void Switch(const Ref<Object>& object, bool on);
void Switch(const std::vector<Ref<Object>>& objects, bool on);
void Destroy(const Ref<Object>& object);

} // namespace cubeburst
