#pragma once

#include <stdexcept>

namespace cubeburst {

/// A part of the engine that has work to do in every frame. Within a phase the systems run in the
/// order in which they were added. A frame goes:
///
///     pending scene loads, BeginFrame,
///     each due physics step: OnPhysicsStep, Simulate, routines that wait for it,
///     AfterPhysics, OnStart, OnFrame, routines and delayed calls, Animate, OnAfterFrame,
///     Present, Draw, end-of-frame routines, destruction
class System {
public:
    System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    virtual ~System() = default;

    /// Input, pointer events and replies from outside.
    virtual void BeginFrame() {}
    /// One physics step and its contacts.
    virtual void Simulate() {}
    /// Once a frame, even when no step was due.
    virtual void AfterPhysics() {}
    /// Animation, agents and particles.
    virtual void Animate() {}
    /// Whatever follows the finished state: layout, the overlay, sound positions.
    virtual void Present() {}
    /// Only in frames that are shown. It must not change what the game can observe.
    virtual void Draw() {}
    /// A pending load has built more of its scene, with the assets that this part uses. The old
    /// scene is still there.
    virtual void LoadProgressed() {}
    /// The old scene is gone and the new one is built, but has had no hook yet.
    virtual void SceneReplaced() {}
};

/// A system that components can reach: `PhysicsWorld::Current()`.
template <class Self>
class SingleSystem : public System {
public:
    ~SingleSystem() override { current = nullptr; }

    static bool Exists() { return current != nullptr; }
    static Self& Current() {
        if (!current) throw std::logic_error("a system was used that the engine does not run");
        return static_cast<Self&>(*current);
    }

private:
    friend Self; // only as the base of Self
    SingleSystem() { current = this; }

    inline static SingleSystem* current = nullptr;
};

} // namespace cubeburst
