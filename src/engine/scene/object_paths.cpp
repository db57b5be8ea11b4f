/*
 * Turns what content gives as a reference into a live object or component. ResolveReference gets a
 * target from FindTarget, which takes null, an id, a path or a template map by the kind of the
 * value, and then moves from that target to the wanted class on the same object. A path is cut at
 * its first colon: FollowPath walks the front part step by step, and SelectComponent reads the
 * rest. Errors are raised on the Value being read.
 */
#include "engine/scene/object_paths.h"

#include <fmt/core.h>

#include "engine/core/text.h"
#include "engine/scene/component.h"
#include "engine/scene/object_builder.h"

namespace cubeburst {
namespace {

void CollectNames(const Object& object, std::vector<std::string_view>& names) {
    for (const auto& component : object.ComponentList())
        names.push_back(component->GetClass().name);
    for (const auto& child : object.ChildList()) {
        names.push_back(child->name);
        CollectNames(*child, names);
    }
}

Object& FollowStep(Object& from, std::string_view step, const Value& usedAt) {
    if (step.empty() || step == ".") return from;
    if (step == "..") {
        // Fail has to throw here, since the next line dereferences the parent.
        if (!from.Parent()) usedAt.Fail(fmt::format("'{}' has no parent", from.name));
        return *from.Parent();
    }
    const std::vector<Object*> found = from.NearestDescendants(step);
    if (found.size() == 1) return *found.front();
    if (!found.empty())
        usedAt.Fail(
            fmt::format("'{}' could mean '{}' or '{}'", step, found[0]->Path(), found[1]->Path()));
    // Nothing matched, so the message is given the names of all components and objects below as
    // candidates.
    std::vector<std::string_view> names;
    CollectNames(from, names);
    usedAt.Fail(UnknownName("object", step, names));
}

Entity& FindByPath(const Value& value, const Reading& reading) {
    const std::string_view text = value.AsText();
    const std::size_t colon = text.find(':');
    const std::string_view path = text.substr(0, colon);
    // "../Door:AudioSource#2" starts at the owner because of its dot, while "Door" starts at the
    // file's root. ":Stats" has an empty path and so means a component on the root itself.
    Object* start = path.starts_with('.') ? reading.owner : reading.fileRoot;
    if (!start) value.Fail("a path to an object cannot be used here");

    Object& object = FollowPath(*start, path, value);
    if (colon == text.npos) return object;
    Component* component = SelectComponent(object, text.substr(colon + 1));
    if (!component)
        value.Fail(fmt::format("'{}' has no {}", object.Path(), text.substr(colon + 1)));
    return *component;
}

Entity* FindTarget(const Value& value, const Reading& reading) {
    if (value.IsNull()) return nullptr;
    if (value.IsInteger()) {
        // Ids are handed out during a run, so a number is refused where there is a file root to
        // start paths from.
        if (reading.fileRoot) value.Fail("expected the path of an object");
        return Entity::WithId(value.AsInt());
    }
    if (!value.IsMap()) return &FindByPath(value, reading);
    value.AllowKeys({"template", "with"});
    return &ObjectBuilder::TemplateWith(value["template"].AsText(),
                                        DecodeOr(value, "with", Value()), value);
}

} // namespace

Object& FollowPath(Object& start, std::string_view path, const Value& usedAt) {
    Object* object = &start;
    for (const std::string_view step : Split(path, '/'))
        object = &FollowStep(*object, step, usedAt);
    return *object;
}

Component* SelectComponent(const Object& object, std::string_view selector) {
    const std::size_t hash = selector.find('#');
    const Class* wanted = Class::Named(selector.substr(0, hash));
    if (!wanted) return nullptr;
    // "AudioSource#2" picks found[1], and no "#" means the first. A number that cannot be parsed
    // becomes 0, which the range check below turns into null.
    const int number = hash == selector.npos ? 1 : ParseInt(selector.substr(hash + 1)).value_or(0);
    const std::vector<Component*> found = object.Collect(*wanted, false, Search::IncludeInactive);
    return number >= 1 && number <= std::ssize(found) ? found[number - 1] : nullptr;
}

Entity* ResolveReference(const Value& value, const Class& wanted, const Reading& reading) {
    Entity* target = FindTarget(value, reading);
    // A target that already fits is returned as it is, so a component picked by "#2" is not
    // swapped for the first of its class.
    if (!target || target->GetClass().IsA(wanted)) return target;

    auto* component = dynamic_cast<Component*>(target);
    Object& object = component ? component->object() : static_cast<Object&>(*target);
    if (&wanted == &Object::StaticClass()) return &object;
    Component* found = object.Get(wanted);
    if (!found) value.Fail(fmt::format("'{}' has no {}", object.Path(), wanted.name));
    return found;
}

} // namespace cubeburst
