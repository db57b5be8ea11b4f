/*
 * Steps a state machine once a frame. Triggers, flags and requests gather between frames, and
 * Advance uses them: it rebuilds the states if the controller has changed, enters a requested
 * state or takes at most one transition, then moves the clips on. One index serves both the
 * machine's states and the playing ones, so the two lists must stay in step.
 */
#include "engine/animation/animator.h"

#include "engine/animation/clip_player.h"
#include "engine/scene/faults.h"

namespace cubeburst {

COMPONENT(StateBehaviour) {}

COMPONENT(Animator) {
    FIELDS(controller, bodyPosition);
    READOUT(state, StateName);
    OPERATIONS(SetTrigger, ResetTrigger, SetFlag, Play);
}

void Animator::SetTrigger(std::string_view name) {
    // A trigger set while the object is off is dropped, not saved for its return.
    if (object().IsActive()) triggers.emplace(name);
}

void Animator::ResetTrigger(std::string_view name) {
    triggers.erase(std::string(name));
}

void Animator::SetFlag(std::string_view name, bool on) {
    if (on)
        flags.emplace(name);
    else
        flags.erase(std::string(name));
}

void Animator::Play(std::string_view stateName) {
    if (controller) requested = controller->IndexOf(stateName);
}

std::string Animator::StateName() const {
    if (current >= 0) return machine->states[current].name;
    // Before the first step this names the state that Advance enters by default.
    return controller ? controller->states.front().name : "";
}

float Animator::NormalizedTime() const {
    if (current < 0) return 0;
    const float share = states[current]->NormalizedTime();
    // A backward clip runs from its end to its start: at a quarter of its length it has played
    // 0.75.
    return states[current]->speed < 0 ? 1 - share : share;
}

void Animator::OnDisable() {
    if (object().IsActive()) return;
    Player().StopAll();
    triggers.clear();
    flags.clear();
    current = requested = -1;
}

void Animator::Advance(float seconds) {
    if (machine != controller) Restart();
    if (!machine) return;
    if (requested >= 0) {
        // A request comes before any transition and starts without a fade.
        Enter(std::exchange(requested, -1), 0);
    } else {
        if (current < 0) Enter(0, 0);
        if (const StateMachine::Transition* taken = TakeTransition())
            Enter(taken->to, machine->states[taken->to].fade);
    }
    // The hooks called by Enter may have switched this animator off.
    if (IsRunning()) Player().Advance(seconds, WrapMode::ClampForever);
}

void Animator::Restart() {
    Player().StopAll();
    machine = controller;
    current = -1;
    states.clear();
    if (!machine) return;
    for (const StateMachine::State& state : machine->states) {
        AnimationState& added = Player().Add(state.clip);
        added.speed = state.speed;
        // A clip that stopped would go back to time 0, and a ClipEnd transition could miss its
        // end. Holding the last pose keeps the share at 1.
        if (added.wrapMode == WrapMode::Once) added.wrapMode = WrapMode::ClampForever;
        states.push_back(&added);
    }
}

const StateMachine::Transition* Animator::TakeTransition() {
    if (current < 0) return nullptr;
    const auto fires = [this](const StateMachine::Transition& transition) {
        switch (transition.cause) {
            using enum StateMachine::Transition::Cause;
        // The test itself uses the trigger up, so the first transition in order that asks for it
        // gets it, those from any state before the current state's own.
        case Trigger: return triggers.erase(transition.parameter) > 0;
        // A flag stays set, so without the first test a transition from any state would enter its
        // own target again every frame.
        case FlagSet: return transition.to != current && GetFlag(transition.parameter);
        case FlagClear: return transition.to != current && !GetFlag(transition.parameter);
        case ClipEnd: return NormalizedTime() >= 1;
        }
        return false;
    };
    for (const auto* transitions :
         {&machine->fromAnyState, &machine->states[current].transitions}) {
        for (const StateMachine::Transition& transition : *transitions) {
            if (fires(transition)) return &transition;
        }
    }
    return nullptr;
}

void Animator::Enter(int index, float fade) {
    if (current >= 0) Tell(current, &StateBehaviour::OnStateExit);
    // An exit hook may have switched the object off, which has already reset the machine.
    if (!object().IsActive()) return;
    current = index;
    AnimationState& state = *states[index];
    // When a state is entered again, its clip must be stopped first, or FadeIn would let it carry
    // on. Stopping also resets the time, so the start is set afterwards.
    if (state.IsPlaying()) Player().Stop(state);
    state.SetNormalizedTime(state.speed < 0 ? 1 : 0);
    Player().FadeIn(state, fade);
    Tell(index, &StateBehaviour::OnStateEnter);
}

void Animator::Tell(int index, void (StateBehaviour::*hook)(Animator&)) {
    for (const Class* wanted : machine->states[index].behaviours) {
        Component* found = object().Get(*wanted);
        // The cast is unchecked: each listed class must derive from StateBehaviour.
        auto& behaviour = static_cast<StateBehaviour&>(found ? *found : object().Add(*wanted));
        Guarded(&behaviour, [&] { (behaviour.*hook)(*this); });
    }
}

} // namespace cubeburst
