/*
 * Finds objects and reads, changes, messages and moves them by id. Fields and operations are
 * looked up by name in the class descriptions, so a command needs no code for a particular
 * component. Reading and writing a field share one path parser, and a change deep inside a value
 * is turned into one for the whole field before it is read in.
 */
#include "driver/driver.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/prelude.h"
#include "engine/scene/object_paths.h"

namespace cubeburst {
namespace {

/// The owner and the field that "COMPONENT FIELD.member.0" lead to.
struct FieldPath {
    // Reads three words in order. For "12 Probe tuning.mood", the field is tuning and the steps
    // left are just mood.
    explicit FieldPath(Words& words) : object(words.ObjectById()) {
        const std::string selector = words.Word();
        // The word Object selects the object itself, for fields that belong to no component.
        owner = selector == "Object" ? static_cast<Entity*>(&object)
                                     : SelectComponent(object, selector);
        if (!owner)
            throw std::runtime_error(fmt::format("'{}' has no {}", object.Path(), selector));
        const std::string path = words.Word();
        for (const std::string_view step : Split(path, '.')) steps.emplace_back(step);
        field = &owner->GetClass().fields.Require(steps.front(), {});
        // The first step named the field; the rest lead on inside its value.
        steps.erase(steps.begin());
    }

    Object& object;
    Entity* owner = nullptr;
    const Field* field = nullptr;
    std::vector<std::string> steps;
};

/// A list is entered by index; a vector's axes also go by their letters.
std::size_t ItemIndex(const std::string& step) {
    if (const std::optional<int> index = ParseInt(step)) return static_cast<std::size_t>(*index);
    for (const std::string_view letters : {"xyzw", "rgba"}) {
        // The position among the letters is the index: y and g give 1, w and a give 3.
        if (step.size() == 1 && Contains(letters, step)) return letters.find(step);
    }
    throw std::runtime_error(fmt::format("'{}' is not an index", step));
}

// The result refers into the given value, so it must not outlive it.
const Value& Enter(const Value& value, const std::string& step) {
    return value.IsList() ? value.At(ItemIndex(step)) : value[step];
}

/// What to read into a field so that only the place at the end of `steps` changes.
Value Change(const Value& current, std::span<const std::string> steps, const Value& value) {
    if (steps.empty()) return value;
    const Value inner = Change(Enter(current, steps.front()), steps.subspan(1), value);
    // A map holds just the changed member; members left out keep their values when the field is
    // read.
    if (current.IsMap()) return Value::MapOf({{steps.front(), inner}});
    // A list has no way to leave items out, so it is copied whole: y set to 5 in [1, 2, 3] gives
    // [1, 5, 3].
    Value::List items = current.Items();
    Value& item = items[ItemIndex(steps.front())];
    // The inner change may be a partial map, so it is merged into the old item instead of
    // replacing it.
    item = Merge(item, inner);
    return Value::ListOf(std::move(items));
}

Value Find(Driver&, Words& words) {
    Value objects = Value::ListOf();
    const Object* previous = nullptr;
    for (const Component* component :
         FindComponents(Class::Require(words.Word(), {}), Search::IncludeInactive)) {
        const Object& object = component->object();
        // Several matching components in a row on one object give one entry. Only the object just
        // before is compared.
        if (std::exchange(previous, &object) == &object) continue;
        objects.Push(Value::MapOf({{"id", object.Id()},
                                   {"path", object.Path()},
                                   {"active", object.IsActive()},
                                   {"position", Encode(object.transform().Position())}}));
    }
    return Value::MapOf({{"objects", objects}});
}

Value Get(Driver&, Words& words) {
    const FieldPath path(words);
    Value value = path.field->Write(path.owner);
    // Enter refers to a part of the value being assigned to, so that part is copied first.
    for (const std::string& step : path.steps) value = Value(Enter(value, step));
    return Value::MapOf({{"value", value}});
}

Value Set(Driver&, Words& words) {
    const FieldPath path(words);
    // The path's words are taken before this, which leaves the rest of the line as the new value.
    const Value change = Change(path.field->Write(path.owner), path.steps, words.Json());
    path.field->Read(path.owner, change, {.owner = &path.object, .truncateNumbers = true});
    return {};
}

Value Send(Driver&, Words& words) {
    Object& object = words.ObjectById();
    const std::string name = words.Word();
    Value::List arguments;
    if (!words.AtEnd()) {
        const Value given = words.Json();
        // A list is spread into separate arguments, so [1, 2] passes two. To pass one list, wrap
        // it in another.
        arguments = given.IsList() ? given.Items() : Value::List{given};
    }

    // Wrong arguments are the caller's error, not a fault of the game.
    for (const auto& component : object.ComponentList()) {
        // Every component's check comes before any delivery, so a refused argument cannot leave
        // the message half handled.
        if (const Operation* operation = component->GetClass().FindOperation(name))
            operation->check(arguments);
    }
    // The object's own operations are tried only when no component took the message.
    if (object.Deliver(name, arguments, Object::Reach::Self) > 0) return {};
    const Operation* own = Object::StaticClass().FindOperation(name);
    if (!own)
        throw std::runtime_error(fmt::format("nothing on '{}' answers to {}", object.Path(), name));
    own->call(object, arguments);
    return {};
}

Value Place(Driver&, Words& words) {
    Object& object = words.ObjectById();
    object.transform().SetPosition(words.Point());
    if (const Ref<Rigidbody> body = object.Get<Rigidbody>()) {
        // Without this the body would carry its old speed into the new place.
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    if (const Ref<NavMeshAgent> agent = object.Get<NavMeshAgent>())
        agent->Warp(object.transform().Position());
    return {};
}

const Driver::Command commands[] = {
    {"find", Find}, {"get", Get}, {"set", Set}, {"send", Send}, {"place", Place}};

} // namespace
} // namespace cubeburst
