#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.h"

namespace cubeburst {

/// Turns descriptions into dormant objects, in two passes: first every object and component comes
/// into being, then the fields are read, so that a reference can lead anywhere. Whatever is wrong
/// throws a ContentError.
class ObjectBuilder {
public:
    void BuildScene(Object& holder, const Value& document);
    /// Built once for each name and set of arguments.
    static Object& TemplateWith(const std::string& name, const Value& arguments,
                                const Value& usedAt);

    /// The second pass, which can be done a piece at a time.
    void ReadFieldsUpTo(float fraction);

    /// A dormant copy of the tree, under `parent`.
    static Object& Copy(const Object& original, Object& parent);
    /// Takes away an object that has never been awake.
    static void Discard(Object& object);

private:
    struct Assignment {
        Ref<Component> component; // cleared when a later assignment replaces this one
        const Field* field;
        Value value;
        Object* fileRoot;
    };

    Object& BuildTemplate(Object& holder, const Value& name, const Value& arguments);
    void Describe(Object& object, const Value& description, Object& fileRoot);
    void ApplyTemplate(Object& object, const Value& name, const Value& arguments);
    /// False when the key is not one that an object's description can have.
    bool ApplyKey(Object& object, std::string_view key, const Value& value, Object& fileRoot);
    void AddChildren(Object& parent, const Value& descriptions, Object& fileRoot);
    void AddComponent(Object& object, const Value& entry, Object& fileRoot);
    void Override(Object& object, const Value& overrides, Object& fileRoot);
    void Assign(Component& component, const Value& fields, Object& fileRoot);
    static void Remove(Object& object, const Value& name);
    static std::unique_ptr<Object> CopyStructure(const Object& original, Copies& copies);
    static void CopyFields(const Object& original, Object& copy, const Copies& copies);

    Value scene;
    std::vector<Assignment> assignments;
    std::unordered_map<const Component*, std::vector<std::size_t>> assignmentsOf;
    std::size_t assignmentsRead = 0;
    std::vector<std::string> openTemplates;
};

} // namespace cubeburst
