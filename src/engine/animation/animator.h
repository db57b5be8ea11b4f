#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animated.h"
#include "engine/animation/state_machine.h"

namespace cubeburst {

class AnimationState;
class Animator;

/// Code that runs when an animator enters or leaves a state that lists its class. The animator adds
/// it to its own object unless it is already there.
class StateBehaviour : public Component {
    DECLARE_COMPONENT(StateBehaviour, Component);

public:
    virtual void OnStateEnter(Animator&) {}
    virtual void OnStateExit(Animator&) {}
};

/// Runs a state machine whose states play clips. Switching the object off puts it back at its
/// start; disabling only the component freezes it. Unknown names are harmless.
class Animator : public Animated {
    DECLARE_COMPONENT(Animator, Animated);

public:
    Asset<StateMachine> controller;
    /// Only carried, for snapshots.
    Vec3 bodyPosition;

    /// A trigger stays set until a transition uses it up.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFlag(std::string_view name, bool on);
    bool GetFlag(std::string_view name) const { return flags.contains(name); }
    /// Jumps to the start of a state in this frame's animation step.
    void Play(std::string_view stateName);

    /// During a cross-fade, the state that is being entered.
    std::string StateName() const;
    bool IsInState(std::string_view name) const { return StateName() == name; }
    /// How far the state's clip has played; 1 at its end.
    float NormalizedTime() const;

private:
    void OnDisable() override;
    void Advance(float seconds) override;

    void Restart();
    const StateMachine::Transition* TakeTransition();
    void Enter(int index, float fade);
    void Tell(int index, void (StateBehaviour::*hook)(Animator&));

    std::set<std::string, std::less<>> triggers;
    std::set<std::string, std::less<>> flags;
    Asset<StateMachine> machine;         // the controller that `states` were made for
    std::vector<AnimationState*> states; // by the machine's indices
    int current = -1;
    int requested = -1;
};

} // namespace cubeburst
