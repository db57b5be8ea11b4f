#pragma once

#include <vector>

namespace cubeburst {

/// The components of one class that are between OnEnable and OnDisable, oldest first.
template <class T>
class Running {
public:
    static void Add(T& component) { list.push_back(&component); }
    static void Remove(T& component) { std::erase(list, &component); }
    /// Call no game code while walking it.
    static const std::vector<T*>& All() { return list; }

private:
    inline static std::vector<T*> list;
};

} // namespace cubeburst
