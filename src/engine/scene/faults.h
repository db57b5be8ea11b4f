#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace cubeburst {

class Entity;

/// The safety net. An exception ends one hook, routine or listener, is recorded here, and the game
/// goes on. A fault is always a bug: it fails any test in which it happens.
class Faults {
public:
    static void Record(const Entity* culprit, std::string_view what);
    /// Each different fault once, in order of first appearance.
    static const std::vector<std::string>& All();
    static void Clear();
};

template <class Action>
void Guarded(const Entity* culprit, Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        Faults::Record(culprit, error.what());
    }
}

} // namespace cubeburst
