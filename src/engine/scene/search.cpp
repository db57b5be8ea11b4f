/*
 * Finds objects and components by walking down from each holder in the current world. The searches
 * by path and by tag share VisitActiveObjects, whose visitor returns true to stop the walk.
 * FindComponents has its own loop because it can include inactive objects.
 */
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace cubeburst {
namespace {

/// Visits the active objects below `root` until `visit` returns true, and says whether it did.
template <class Visit>
bool VisitBelow(const Object& root, const Visit& visit) {
    // A parent is visited before its children, and an inactive object hides everything below it.
    return std::ranges::any_of(root.ChildList(), [&](const auto& child) {
        return child->IsActive() && (visit(*child) || VisitBelow(*child, visit));
    });
}

template <class Visit>
void VisitActiveObjects(const Visit& visit) {
    for (const Object* holder : World::Current().Holders()) {
        if (VisitBelow(*holder, visit)) return;
    }
}

} // namespace

Ref<Object> FindObject(std::string_view path) {
    const std::size_t slash = path.find('/');
    Ref<Object> found;
    VisitActiveObjects([&](Object& object) {
        // For "House/Door" this matches "House" at any depth and FindChild looks up the rest. A
        // House without an active Door does not end the search, so a later one can still match.
        if (object.name != path.substr(0, slash)) return false;
        const Ref<Object> target =
            slash == path.npos ? Ref(&object) : object.FindChild(path.substr(slash + 1));
        if (target && target->IsActive()) found = target;
        return static_cast<bool>(found);
    });
    return found;
}

Ref<Object> FindWithTag(Tag tag) {
    Ref<Object> found;
    VisitActiveObjects([&](Object& object) {
        if (object.HasTag(tag)) found = &object;
        return object.HasTag(tag);
    });
    return found;
}

std::vector<Ref<Object>> FindAllWithTag(Tag tag) {
    std::vector<Ref<Object>> found;
    VisitActiveObjects([&](Object& object) {
        if (object.HasTag(tag)) found.emplace_back(&object);
        // Never stops the walk, so every match is gathered.
        return false;
    });
    return found;
}

std::vector<Component*> FindComponents(const Class& wanted, Search search) {
    std::vector<Component*> found;
    for (const Object* holder : World::Current().Holders()) {
        for (const auto& top : holder->ChildList()) {
            if (search == Search::ActiveOnly && !top->IsActive()) continue;
            std::ranges::copy(top->Collect(wanted, true, search), std::back_inserter(found));
        }
    }
    return found;
}

} // namespace cubeburst
