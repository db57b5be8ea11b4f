/*
 * Collects newcomers apart and merges them into the sorted members only before a run, so hooks can
 * start and stop components without disturbing the loop.
 */
#include "engine/scene/hook_list.h"

#include "engine/scene/faults.h"

namespace cubeburst {

bool HookList::RunsBefore(const Component* a, const Component* b) {
    return std::pair(a->GetClass().order, a->sequence) <
           std::pair(b->GetClass().order, b->sequence);
}

void HookList::Add(Component& component) {
    // The bit stays set until Update() drops the member, so a component that stops and restarts in
    // between is not listed twice.
    if ((component.hookLists & Bit()) != 0 || !component.GetClass().Defines(hook)) return;
    component.hookLists |= Bit();
    joining.push_back(&component);
}

void HookList::Update() {
    if (!joining.empty()) {
        std::ranges::sort(joining, RunsBefore);
        const auto firstNew = members.insert(members.end(), joining.begin(), joining.end());
        std::inplace_merge(members.begin(), firstNew, members.end(), RunsBefore);
        joining.clear();
    }
    if (!std::exchange(hasStopped, false)) return;
    std::erase_if(members, [this](Component* member) {
        if (!member->running) member->hookLists &= ~Bit();
        return !member->running;
    });
}

void HookList::Run() {
    Update();
    for (Component* member : members) {
        // A member stopped by an earlier hook of this run stays listed until the next Update(), so
        // it is skipped here.
        if (member->running) Guarded(member, [&] { (member->*call)(); });
    }
}

} // namespace cubeburst
