/*
 * Keeps the tree of objects and calls into their components. A parent owns its children, while the
 * links upwards are raw pointers; a move hands ownership over through Detach and Adopt. The
 * topmost parent is a holder, which Parent, Root and Path leave out and Holder returns. Calls into
 * components can run game code that changes the tree, so the loops around them work on copies or
 * by index.
 */
#include "engine/scene/object.h"

#include <fmt/core.h>

#include "engine/core/text.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace cubeburst {
namespace {

// Matches come depth first, an object's own components before those of its children. The switch is
// tested on children but not on the object the call starts from, so a switched-off start is still
// searched, while a switched-off child hides its whole subtree from an active-only search.
void CollectInto(const Object& object, const Class& wanted, bool descend, Search search,
                 std::vector<Component*>& found) {
    for (const auto& component : object.ComponentList()) {
        if (component->GetClass().IsA(wanted)) found.push_back(component.get());
    }
    if (!descend) return;
    for (const auto& child : object.ChildList()) {
        if (search == Search::IncludeInactive || child->IsActiveSelf())
            CollectInto(*child, wanted, true, search, found);
    }
}

} // namespace

COMPONENT(Object) {
    FIELDS(name, tag);
    PROPERTY(layer, GetLayer, SetLayer);
    PROPERTY(active, IsActiveSelf, SetActive);
    OPERATIONS(SetActive, Destroy);
}

// Attaching the transform here keeps it first in the component list. ObjectBuilder pairs the
// components of an original and its copy by index and counts on that.
Object::Object(std::string name) : name(std::move(name)) {
    ownTransform = &static_cast<Transform&>(Attach(Transform::StaticClass()));
}

Object::~Object() = default;

Ref<Object> Object::Create(std::string name, const Ref<Object>& parent) {
    World& world = World::Current();
    Object& object = (parent ? *parent : *world.Holders().front()).AddChild(std::move(name));
    world.Awaken(object);
    return &object;
}

void Object::SetLayer(Layer newLayer) {
    if (std::exchange(layer, newLayer) != newLayer)
        Notify(Hook::HierarchyChanged, &Component::OnHierarchyChanged);
}

void Object::SetLayerWithChildren(Layer newLayer) {
    SetLayer(newLayer);
    for (const Ref<Object>& child : Children()) child->SetLayerWithChildren(newLayer);
}

std::string Object::Path() const {
    return Parent() ? parent->Path() + "/" + name : name;
}

void Object::SetActive(bool on) {
    if (std::exchange(activeSelf, on) != on) World::Current().UpdateActive(*this);
}

void Object::Destroy() {
    if (!std::exchange(doomed, true)) World::Current().Doom(*this);
}

void Object::DestroyAfter(float seconds) {
    World::Current().scheduler.AddCall(*this, {}, seconds, std::nullopt, [this] { Destroy(); });
}

void Object::KeepAcrossLoads() {
    MoveUnder(*World::Current().persistent, true);
}

Ref<Object> Object::Parent() const {
    return parent && !parent->isHolder ? parent : nullptr;
}

Ref<Object> Object::Root() {
    return Parent() ? parent->Root() : Ref(this);
}

Object& Object::Holder() {
    return parent ? parent->Holder() : *this;
}

void Object::SetParent(const Ref<Object>& newParent, bool keepWorldPlacement) {
    // IsInside counts the object itself, so making it its own parent throws as well. With a cycle,
    // the walks up the tree would not end.
    if (newParent && newParent->IsInside(*this))
        throw std::logic_error("an object cannot be put inside itself");
    MoveUnder(newParent ? *newParent : Holder(), keepWorldPlacement);
}

// Does nothing when the parent stays the same, so the place among the siblings stays too. The
// world placement depends on the parent: it is read before Detach and put back after Adopt.
// OnHierarchyChanged comes last, when placement and activity are settled.
void Object::MoveUnder(Object& newParent, bool keepWorldPlacement) {
    if (!parent || parent == &newParent) return;
    const Transform::Placement inWorld = transform().InWorld();
    newParent.Adopt(Detach());
    if (keepWorldPlacement) transform().SetInWorld(inWorld);
    World::Current().UpdateActive(*this);
    NotifyHierarchyChanged();
}

std::unique_ptr<Object> Object::Detach() {
    // The result is not used, but the call has to come while the parent is still linked, since the
    // world placement depends on it.
    transform().InWorld();
    auto& siblings = parent->children;
    const auto slot = siblings.begin() + SiblingIndex();
    // Moved out before the erase, which would otherwise destroy the object. The caller then owns
    // the whole subtree, and dropping the result destroys it.
    std::unique_ptr<Object> self = std::move(*slot);
    siblings.erase(slot);
    parent = nullptr;
    return self;
}

Object& Object::Adopt(std::unique_ptr<Object> child) {
    child->parent = this;
    child->transform().Invalidate();
    return *children.emplace_back(std::move(child));
}

Object& Object::AddChild(std::string childName) {
    return Adopt(std::unique_ptr<Object>(new Object(std::move(childName))));
}

void Object::NotifyHierarchyChanged() {
    Notify(Hook::HierarchyChanged, &Component::OnHierarchyChanged);
    for (const Ref<Object>& child : Children()) child->NotifyHierarchyChanged();
}

bool Object::IsInside(const Object& ancestor) const {
    return this == &ancestor || (parent && parent->IsInside(ancestor));
}

int Object::SiblingIndex() const {
    if (!parent) return 0;
    // From the back, where the short-lived objects are.
    int index = parent->ChildCount() - 1;
    while (parent->children[index].get() != this) --index;
    return index;
}

// Rotates just the stretch between the two places, so the other siblings keep their order. With A,
// B, C, D, moving B to 3 gives A, C, D, B, and moving D to 1 gives A, D, B, C.
void Object::SetSiblingIndex(int index) {
    if (!parent) return;
    const auto from = parent->children.begin() + SiblingIndex();
    const auto to = parent->children.begin() + Clamp(index, 0, parent->ChildCount() - 1);
    if (to < from) {
        std::rotate(to, from, from + 1);
    } else {
        std::rotate(from, from + 1, to + 1);
    }
}

Ref<Object> Object::Child(int index) const {
    return index >= 0 && index < ChildCount() ? children[index].get() : nullptr;
}

// Siblings may share a name, so a dead end does not stop the search: for "Panel/Title" with two
// children called Panel, the second is tried when the first has no Title.
Ref<Object> Object::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (const auto& child : children) {
        if (child->name != path.substr(0, slash)) continue;
        if (slash == path.npos) return child.get();
        if (Ref<Object> found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return {};
}

Ref<Object> Object::FindDescendant(std::string_view wanted) const {
    const std::vector<Object*> found = NearestDescendants(wanted);
    return found.empty() ? nullptr : found.front();
}

// Goes down one level at a time. A level is finished even after a match, so that all matches at
// that depth are returned. Switched-off objects are found too.
std::vector<Object*> Object::NearestDescendants(std::string_view wanted) const {
    std::vector<Object*> found;
    for (std::vector<const Object*> level{this}; !level.empty() && found.empty();) {
        for (const Object* object : std::exchange(level, {})) {
            for (const auto& child : object->children) {
                if (child->name == wanted) found.push_back(child.get());
                level.push_back(child.get());
            }
        }
    }
    return found;
}

std::vector<Ref<Object>> Object::Children() const {
    std::vector<Ref<Object>> copy;
    copy.reserve(children.size());
    for (const auto& child : children) copy.emplace_back(child.get());
    return copy;
}

// The owner is set after the component has been created, so a component's constructor cannot rely
// on it.
Component& Object::Attach(const Class& added) {
    if (!added.create)
        throw std::logic_error(fmt::format("{} cannot be added to an object", added.name));
    Component& component = *components.emplace_back(added.create());
    component.owner = this;
    return component;
}

Component& Object::Add(const Class& added) {
    Component& component = Attach(added);
    World::Current().Awaken(component);
    return component;
}

Component* Object::Get(const Class& wanted) const {
    for (const auto& component : components) {
        if (component->GetClass().IsA(wanted)) return component.get();
    }
    return nullptr;
}

Component* Object::GetInChildren(const Class& wanted, Search search) const {
    if (Component* own = Get(wanted)) return own;
    for (const auto& child : children) {
        if (search == Search::ActiveOnly && !child->activeSelf) continue;
        if (Component* found = child->GetInChildren(wanted, search)) return found;
    }
    return nullptr;
}

Component* Object::GetInParents(const Class& wanted) const {
    if (Component* own = Get(wanted)) return own;
    return Parent() ? parent->GetInParents(wanted) : nullptr;
}

std::vector<Component*> Object::Collect(const Class& wanted, bool descend, Search search) const {
    std::vector<Component*> found;
    CollectInto(*this, wanted, descend, search, found);
    return found;
}

// Ancestors are taken nearest first, switched on or not, since CollectInto does not test the
// object it starts from. A receiver is counted before its call, so one that fails still counts.
int Object::Deliver(std::string_view operation, Arguments arguments, Reach reach) {
    // The receivers are fixed first, since any of them may rearrange the hierarchy.
    std::vector<Component*> candidates =
        Collect(Component::StaticClass(), reach == Reach::Descendants, Search::ActiveOnly);
    for (Ref<Object> above = Parent(); reach == Reach::Ancestors && above;
         above = above->Parent()) {
        CollectInto(*above, Component::StaticClass(), false, Search::ActiveOnly, candidates);
    }
    int receivers = 0;
    for (Component* candidate : candidates) {
        const Operation* listed = candidate->GetClass().FindOperation(operation);
        if (!listed) continue;
        ++receivers;
        Guarded(candidate, [&] { listed->call(*candidate, arguments); });
    }
    return receivers;
}

bool Object::Listens(Hook hook) const {
    return std::ranges::any_of(components, [hook](const auto& component) {
        return component->running && component->GetClass().Defines(hook);
    });
}

// The count is taken before the first call, so components added by a hook are not called in this
// round. The running flag is tested right before each call, so a hook that stops a later component
// spares it this call.
void Object::Notify(Hook hook, const std::function<void(Component&)>& call) {
    // By index, because a hook may add components.
    for (std::size_t i = 0, count = components.size(); i < count; ++i) {
        Component& component = *components[i];
        if (component.running && component.GetClass().Defines(hook))
            Guarded(&component, [&] { call(component); });
    }
}

void Switch(const Ref<Object>& object, bool on) {
    if (object) object->SetActive(on);
}

void Switch(const std::vector<Ref<Object>>& objects, bool on) {
    // Walks a copy, since hooks run by SetActive may change the very list that was passed in.
    for (const Ref<Object>& object : std::vector(objects)) Switch(object, on);
}

void Destroy(const Ref<Object>& object) {
    if (object) object->Destroy();
}

} // namespace cubeburst
