/*
 * Builds object trees from content values and copies existing trees. Describe hands the keys of a
 * description to ApplyKey, which leads back to Describe for children and shorthands. Component
 * fields are just queued on the way, so ReadFieldsUpTo has to follow BuildScene; TemplateWith
 * calls it itself. Copying needs no queue: CopyStructure records which copy stands for which
 * original, and CopyFields then uses that map.
 */
#include "engine/scene/object_builder.h"

#include <map>

#include <fmt/core.h>

#include "engine/content/content.h"
#include "engine/content/formats.h"
#include "engine/core/text.h"
#include "engine/scene/object_paths.h"
#include "engine/scene/shorthand.h"
#include "engine/scene/template_parameters.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace cubeburst {
namespace {

using Expander = std::function<Value(const Value& argument, const Value& scene)>;

// Created on first use, so it exists whenever a Shorthand is constructed, even during static
// initialization. The keys are views, so the text given to a Shorthand has to outlive the map.
std::map<std::string_view, Expander>& Shorthands() {
    static std::map<std::string_view, Expander> expanders;
    return expanders;
}

[[noreturn]] void FailKey(std::string_view key, const Value& value,
                          std::vector<std::string_view> known) {
    for (const auto& [name, expand] : Shorthands()) known.push_back(name);
    value.Fail(UnknownName("key", key, known));
}

bool ApplyPlacement(Transform& transform, std::string_view key, const Value& value) {
    if (key == "position") {
        transform.SetLocalPosition(Decode<Vec3>(value));
    } else if (key == "rotation") {
        transform.SetLocalRotation(Decode<Quat>(value));
    } else if (key == "yaw") {
        transform.SetLocalEulerAngles({0, value.AsFloat(), 0});
    } else if (key == "scale") {
        transform.SetLocalScale(Decode<Vec3>(value));
    } else {
        return false;
    }
    return true;
}

} // namespace

// Expander here is the class's own type with one argument, not the alias above. The wrapper drops
// the scene, so that both kinds fit into one map.
Shorthand::Shorthand(std::string_view key, Expander expand) {
    Shorthands()[key] = [expand](const Value& argument, const Value&) { return expand(argument); };
}

Shorthand::Shorthand(std::string_view key, SceneExpander expand) {
    Shorthands()[key] = expand;
}

void ObjectBuilder::BuildScene(Object& holder, const Value& document) {
    scene = document;
    for (const auto& [key, value] : document.Members()) {
        if (key == "objects") {
            AddChildren(holder, value, holder);
        } else if (Shorthands().contains(key)) {
            // A shorthand at the top of a scene gets an object of its own, named after the key:
            // "sky" makes a child called "Sky".
            ApplyKey(holder.AddChild(ToUpper(key.substr(0, 1)) + key.substr(1)), key, value,
                     holder);
        } else {
            FailKey(key, value, {"objects"});
        }
    }
}

// The object keeps its address when it moves from the scratch holder to the real one, so the
// queued assignments that point to it as their fileRoot stay valid.
Object& ObjectBuilder::BuildTemplate(Object& holder, const Value& name, const Value& arguments) {
    const auto scratch = World::NewHolder(); // frees the object if the template is broken
    Object& object = scratch->AddChild("");
    ApplyTemplate(object, name, arguments);
    return holder.Adopt(object.Detach());
}

// The template comes first, so that the description's own keys win over it. With remove ahead of
// the rest, a description can drop an inherited component and add a fresh one of the same class;
// with set at the end, it can reach children added right here.
void ObjectBuilder::Describe(Object& object, const Value& description, Object& fileRoot) {
    const Value* arguments = description.Find("with");
    if (const Value* base = description.Find("template")) {
        ApplyTemplate(object, *base, arguments ? *arguments : Value());
    } else if (arguments) {
        arguments->Fail("'with' needs a 'template'");
    }

    // Wherever they are written, `remove` goes first and `set` last.
    if (const Value* removed = description.Find("remove"))
        ApplyKey(object, "remove", *removed, fileRoot);
    for (const auto& [key, value] : description.Members()) {
        if (key == "template" || key == "with" || key == "remove" || key == "set") continue;
        if (ApplyKey(object, key, value, fileRoot)) continue;
        FailKey(key, value,
                {"name", "template", "with", "tag", "layer", "active", "position", "rotation",
                 "yaw", "scale", "components", "children", "remove", "set"});
    }
    if (const Value* overrides = description.Find("set")) Override(object, *overrides, fileRoot);
}

// openTemplates holds the chain being applied at the moment, not every template seen, so using one
// twice side by side is fine. If A extends B and B extends A, the chain is A, B when A turns up
// again, and that throws.
void ObjectBuilder::ApplyTemplate(Object& object, const Value& name, const Value& arguments) {
    const std::string& text = name.AsText();
    if (std::ranges::find(openTemplates, text) != openTemplates.end()) {
        name.Fail(fmt::format("template '{}' extends or contains itself", text));
    }
    openTemplates.push_back(text);
    // The object becomes the fileRoot, so values from the template's file are read against the
    // template's own root and not that of the file using it.
    Describe(object, FillParameters(Content::Read("templates/" + text, name), arguments), object);
    openTemplates.pop_back();

    // Set after Describe, so the outermost template wins over its bases. For the name,
    // "enemies/wolf" gives "wolf"; without a slash, npos + 1 wraps to 0 and the whole text is
    // used.
    object.templateName = text;
    if (object.name.empty()) object.name = text.substr(text.rfind('/') + 1);
}

// The object's own fields are read at once, unlike component fields. They and the fixed keys are
// tried before the shorthands, so a shorthand of the same name would not be reached. A shorthand
// expands to a description that is applied to this same object.
bool ObjectBuilder::ApplyKey(Object& object, std::string_view key, const Value& value,
                             Object& fileRoot) {
    if (const Field* field = Object::StaticClass().fields.Find(key)) {
        field->Read(static_cast<Entity*>(&object), value, {});
    } else if (key == "components") {
        for (const Value& entry : value.Items()) AddComponent(object, entry, fileRoot);
    } else if (key == "needs") {
        for (const Value& name : value.Items()) {
            if (!SelectComponent(object, name.AsText())) AddComponent(object, name, fileRoot);
        }
    } else if (key == "children") {
        AddChildren(object, value, fileRoot);
    } else if (key == "remove") {
        for (const Value& name : value.Items()) Remove(object, name);
    } else if (key == "set") {
        Override(object, value, fileRoot);
    } else if (const auto shorthand = Shorthands().find(key); shorthand != Shorthands().end()) {
        Describe(object, shorthand->second(value, scene), fileRoot);
    } else {
        return ApplyPlacement(object.transform(), key, value);
    }
    return true;
}

void ObjectBuilder::AddChildren(Object& parent, const Value& descriptions, Object& fileRoot) {
    for (const Value& description : descriptions.Items()) {
        // The name starts empty so that a template can tell whether to supply its own; "Object" is
        // the last resort.
        Object& child = parent.AddChild("");
        Describe(child, description, fileRoot);
        if (child.name.empty()) child.name = "Object";
    }
}

void ObjectBuilder::AddComponent(Object& object, const Value& entry, Object& fileRoot) {
    if (entry.IsMap() && entry.Members().size() != 1)
        entry.Fail("expected 'Class' or 'Class: {fields}'");
    const Class& added =
        Class::Require(entry.IsMap() ? entry.Members().front().key : entry.AsText(), entry);
    // Attach would refuse a missing create function too, but failing on the entry ties the error
    // to the content. A second transform is refused because the constructor has already attached
    // one.
    if (!added.create || &added == &Transform::StaticClass())
        entry.Fail(fmt::format("{} cannot be added to an object", added.name));
    Component& component = object.Attach(added);
    if (entry.IsMap()) Assign(component, entry.Members().front().value, fileRoot);
}

// A key is tried as an object key, then as a component, and last as a path. With "Panel/Title",
// the path leads to another object, and the nested map is applied there by the same rules.
void ObjectBuilder::Override(Object& object, const Value& overrides, Object& fileRoot) {
    for (const auto& [key, value] : overrides.Members()) {
        if (ApplyKey(object, key, value, fileRoot)) continue;
        if (Component* component = SelectComponent(object, key)) {
            Assign(*component, value, fileRoot);
        } else {
            Override(FollowPath(object, key, value), value, fileRoot);
        }
    }
}

// When a template queues speed 3 and a later set queues speed 5, the entry for 3 loses its
// component and just 5 is read. A map replaces nothing: the earlier value is read first and the
// map after it. Entries are cleared, not erased, because assignmentsOf refers to them by index.
void ObjectBuilder::Assign(Component& component, const Value& fields, Object& fileRoot) {
    if (fields.IsNull()) return;
    for (const auto& [name, value] : fields.Members()) {
        const Field& field = component.GetClass().fields.Require(name, value);
        // A replaced value is never read: it may load an asset for nothing, or name a removed
        // child.
        std::vector<std::size_t>& earlier = assignmentsOf[&component];
        for (const std::size_t index : earlier) {
            if (!value.IsMap() && assignments[index].field == &field)
                assignments[index].component = nullptr;
        }
        earlier.push_back(assignments.size());
        assignments.push_back({&component, &field, value, &fileRoot});
    }
}

void ObjectBuilder::Remove(Object& object, const Value& name) {
    if (const Component* component = SelectComponent(object, name.AsText())) {
        if (component == &object.transform()) name.Fail("an object cannot lose its transform");
        std::erase_if(object.components,
                      [component](const auto& own) { return own.get() == component; });
        return;
    }
    Object& removed = FollowPath(object, name.AsText(), name);
    // A path can also lead to the object itself or out of its subtree, and neither may be
    // discarded from here.
    if (&removed == &object || !removed.IsInside(object))
        name.Fail("only a descendant can be removed");
    Discard(removed);
}

// Detach returns the owning pointer, and dropping it destroys the object and its subtree at once,
// without going through World::Doom.
void ObjectBuilder::Discard(Object& object) {
    object.Detach();
}

// The fraction is of the whole queue, not of what remains. With 10 entries, 0.25 reads up to 2 and
// a following 0.5 reads 3 more, up to 5. A smaller fraction than before reads nothing, and 1
// finishes the queue.
void ObjectBuilder::ReadFieldsUpTo(float fraction) {
    const auto end =
        static_cast<std::size_t>(Clamp01(fraction) * static_cast<double>(assignments.size()));
    for (; assignmentsRead < end; ++assignmentsRead) {
        const auto& [component, field, value, fileRoot] = assignments[assignmentsRead];
        if (!component) continue;
        field->Read(static_cast<Entity*>(component.Get()), value,
                    {.owner = &component->object(), .fileRoot = fileRoot});
    }
}

// All copies exist before any field is copied, so a reference can lead to an object later in the
// tree. The copy joins its parent last, so copying an object under itself does not walk into the
// copy.
Object& ObjectBuilder::Copy(const Object& original, Object& parent) {
    Copies copies;
    std::unique_ptr<Object> copy = CopyStructure(original, copies);
    CopyFields(original, *copy, copies);
    return parent.Adopt(std::move(copy));
}

std::unique_ptr<Object> ObjectBuilder::CopyStructure(const Object& original, Copies& copies) {
    std::unique_ptr<Object> copy(new Object(original.name));
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->activeSelf = original.activeSelf;
    copy->templateName = original.templateName;
    copies[&original] = copy.get();
    for (const auto& component : original.components) {
        // The new object already has a transform, so the original's is mapped to that one instead
        // of attaching a second. This keeps both component lists in the same order, which
        // CopyFields needs to pair them by index.
        const bool isTransform = component.get() == &original.transform();
        copies[component.get()] =
            isTransform ? &copy->transform() : &copy->Attach(component->GetClass());
    }
    for (const auto& child : original.children) copy->Adopt(CopyStructure(*child, copies));
    return copy;
}

void ObjectBuilder::CopyFields(const Object& original, Object& copy, const Copies& copies) {
    for (std::size_t i = 0; i < original.components.size(); ++i) {
        const Entity* from = original.components[i].get();
        Entity* to = copy.components[i].get();
        from->GetClass().fields.Copy(from, to, copies);
    }
    for (std::size_t i = 0; i < original.children.size(); ++i)
        CopyFields(*original.children[i], *copy.children[i], copies);
}

Object& Template(const std::string& name, const Value& usedAt) {
    return ObjectBuilder::TemplateWith(name, {}, usedAt);
}

Object& ObjectBuilder::TemplateWith(const std::string& name, const Value& arguments,
                                    const Value& usedAt) {
    // Each set of arguments gets its own entry, because their JSON text is part of the key.
    const std::string key = arguments.IsNull() ? name : name + ToJson(arguments);
    World& world = World::Current();
    if (const Ref<Object>& built = world.templates[key]) return *built;

    // It is listed before its fields are read, so that two templates can refer to each other.
    ObjectBuilder builder;
    Object& object =
        builder.BuildTemplate(*world.templateHolder, Value(name).PlacedAt(usedAt), arguments);
    world.templates[key] = &object;
    try {
        builder.ReadFieldsUpTo(1);
    } catch (...) {
        ObjectBuilder::Discard(object);
        throw;
    }
    return object;
}

Ref<Object> Instantiate(const Object& original, const Ref<Object>& parent) {
    World& world = World::Current();
    Object& copy = ObjectBuilder::Copy(original, parent ? *parent : *world.Holders().front());
    world.Awaken(copy);
    return &copy;
}

Ref<Object> Instantiate(const Object& original, Vec3 position, Quat rotation,
                        const Ref<Object>& parent) {
    World& world = World::Current();
    Object& copy = ObjectBuilder::Copy(original, parent ? *parent : *world.Holders().front());
    // Placed after it has joined its parent, on which the local placement depends, and before
    // Awaken, so that its first hooks see it in its final place.
    copy.transform().SetPositionAndRotation(position, rotation);
    world.Awaken(copy);
    return &copy;
}

} // namespace cubeburst
