/*
 * Turns a document into a state machine whose transitions point to states by index. Load first
 * names the states, then fills them in, and ends with the transitions that hold in any state. Bad
 * names are reported through the value that holds them.
 */
#include "engine/animation/state_machine.h"

#include "engine/animation/animator.h"
#include "engine/core/text.h"

namespace cubeburst {

ASSET(StateMachine, "animators/");

namespace {

using Transition = StateMachine::Transition;

constexpr float kEmptyStateSeconds = 0.001f; // over within a frame

// Relies on Fail not returning, as there is no index to give back after it.
int RequireState(const StateMachine& machine, const Value& name) {
    const int index = machine.IndexOf(name.AsText());
    if (index >= 0) return index;
    std::vector<std::string_view> known;
    for (const StateMachine::State& state : machine.states) known.push_back(state.name);
    name.Fail(UnknownName("state", name.AsText(), known));
}

std::vector<Transition> ReadTransitions(const StateMachine& machine, const Value& value) {
    using enum Transition::Cause;
    std::vector<Transition> transitions;
    // Transitions are listed in this order, whatever the order in the document, with the clip's
    // end last. Under `on`, a member "jump" with the value "Air" becomes Trigger, "jump" and the
    // index of Air.
    for (const auto& [key, cause] :
         {std::pair{"on", Trigger}, {"if", FlagSet}, {"unless", FlagClear}}) {
        const Value* targets = value.Find(key);
        if (!targets) continue;
        for (const auto& [parameter, to] : targets->Members()) {
            transitions.push_back({cause, parameter, RequireState(machine, to)});
        }
    }
    if (const Value* next = value.Find("next"))
        transitions.push_back({ClipEnd, "", RequireState(machine, *next)});
    return transitions;
}

std::vector<const Class*> ReadBehaviours(const Value& state) {
    std::vector<const Class*> behaviours;
    for (const Value& name : DecodeOr<std::vector<Value>>(state, "behaviours", {})) {
        behaviours.push_back(&Class::Require(name.AsText(), name));
        if (!behaviours.back()->IsA(StateBehaviour::StaticClass()))
            name.Fail("expected a state behaviour");
    }
    return behaviours;
}

} // namespace

StateMachine StateMachine::Load(const Value& document) {
    document.AllowKeys({"states", "fade", "on", "if", "unless"});
    const Value::Map& described = document["states"].Members();
    if (described.empty()) document.Fail("a state machine needs a state");

    StateMachine machine;
    // The names must all be in place before transitions are read, since a state may lead to one
    // that is described after it.
    for (const Value::Member& member : described) machine.states.emplace_back().name = member.key;
    for (const auto& [name, value] : described) {
        value.AllowKeys({"clip", "speed", "fade", "on", "if", "unless", "next", "behaviours"});
        State& state = machine.states[machine.IndexOf(name)];
        state.clip = DecodeOr<Asset<Clip>>(value, "clip", {});
        // Gives a state without a clip a brief one with no tracks or events, so that each loaded
        // state holds a clip.
        if (!state.clip)
            state.clip = Asset<Clip>::Make({kEmptyStateSeconds, WrapMode::Default, {}, {}});
        state.speed = DecodeOr(value, "speed", 1.f);
        // The state's own fade wins, then the document's, then 0. A written 0 counts, so a state
        // can opt out of a shared fade of 0.2.
        state.fade = DecodeOr(value, "fade", DecodeOr(document, "fade", 0.f));
        state.transitions = ReadTransitions(machine, value);
        state.behaviours = ReadBehaviours(value);
    }
    // `next` is not among the keys allowed at the top, so these transitions do not include one for
    // a clip's end.
    machine.fromAnyState = ReadTransitions(machine, document);
    return machine;
}

int StateMachine::IndexOf(std::string_view name) const {
    const auto state = std::ranges::find(states, name, &State::name);
    return state == states.end() ? -1 : static_cast<int>(state - states.begin());
}

} // namespace cubeburst
