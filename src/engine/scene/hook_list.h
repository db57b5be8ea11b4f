#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace cubeburst {

/// The running components that define one of the hooks of every frame, in hook order. A hook may
/// switch components on and off freely: the list itself changes only between runs.
class HookList {
public:
    HookList(Hook hook, void (Component::*call)()) : hook(hook), call(call) {}

    static bool RunsBefore(const Component* a, const Component* b);

    /// For a component that has started and is running.
    void Add(Component& component);
    /// Drops the components that have stopped, and sorts the new ones in.
    void Update();
    void NoteStopped(const Component& component) {
        hasStopped |= (component.hookLists & Bit()) != 0;
    }
    void Run();

private:
    std::uint8_t Bit() const { return static_cast<std::uint8_t>(1 << static_cast<int>(hook)); }

    Hook hook;
    void (Component::*call)();
    std::vector<Component*> members;
    std::vector<Component*> joining;
    bool hasStopped = false;
};

} // namespace cubeburst
