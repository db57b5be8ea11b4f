/*
 * Turns a call written in content into a target and an operation, and makes that call when an
 * event fires. Reading collects the entities that the target offers, takes the first whose class
 * lists the operation, and checks any written arguments, so a wrong name or argument surfaces at
 * load and not at the first call. Calling then needs no lookup.
 */
#include "engine/scene/event.h"

#include <fmt/core.h>

#include "engine/core/text.h"

namespace cubeburst {
namespace {

/// What a binding's `target` offers: one component, or an object's components and then the object.
std::vector<Entity*> Candidates(const Value& binding, const Reading& reading) {
    const Value* written = binding.Find("target");
    const Value target = written ? *written : Value(".").PlacedAt(binding);
    // Text with a colon refers to one component, so the object and its other components are not
    // tried.
    if (target.IsText() && Contains(target.AsText(), ":"))
        return {&*Decode<Ref<Component>>(target, reading)};

    const auto object = Decode<Ref<Object>>(target, reading);
    if (!object) target.Fail("a binding needs a target");
    std::vector<Entity*> candidates;
    // Components come before the object, so theirs wins when both list an operation of that name.
    for (const auto& component : object->ComponentList()) candidates.push_back(component.get());
    candidates.push_back(object.Get());
    return candidates;
}

void Bind(Binding& binding, const std::vector<Entity*>& candidates, const Value& call) {
    std::vector<std::string_view> known;
    for (Entity* candidate : candidates) {
        binding.target = candidate;
        binding.operation = candidate->GetClass().FindOperation(call.AsText());
        if (binding.operation) return;
        for (const Operation& operation : candidate->GetClass().operations)
            known.push_back(operation.name);
    }
    call.Fail(UnknownName("operation", call.AsText(), known));
}

} // namespace

void Binding::Call(Arguments eventArguments) const {
    if (!target) return;
    // Written arguments replace the event's entirely; the two are not mixed.
    Guarded(target.Get(),
            [&] { operation->call(*target, arguments ? Arguments(*arguments) : eventArguments); });
}

void Codec<Binding>::Read(Binding& binding, const Value& value, const Reading& reading) {
    value.AllowKeys({"target", "call", "with"});
    binding = {};
    Bind(binding, Candidates(value, reading), value["call"]);

    const Value* with = value.Find("with");
    if (!with) return;
    // A list is the argument list itself: `[1, 2]` is two arguments, `[[1, 2]]` is one that is a
    // list, and a bare `false` becomes `[false]`.
    binding.arguments = with->IsList() ? with->Items() : Value::List{*with};
    if (binding.arguments->size() > binding.operation->parameterCount) {
        with->Fail(fmt::format("'{}' takes {} arguments", binding.operation->name,
                               binding.operation->parameterCount));
    }
    binding.operation->check(*binding.arguments);
}

Value Codec<Binding>::Write(const Binding& binding) {
    if (!binding.target) return {};
    Value written =
        Value::MapOf({{"target", binding.target->Id()}, {"call", binding.operation->name}});
    if (binding.arguments) written.Set("with", Value::ListOf(*binding.arguments));
    return written;
}

void Codec<Binding>::Copy(const Binding& from, Binding& to, const Copies& copies) {
    to = from;
    // The assignment left the original's target in place; the reference codec gets `copies` so
    // that it can put the copied one there.
    Codec<Ref<Entity>>::Copy(from.target, to.target, copies);
}

} // namespace cubeburst
