#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace cubeburst {

/// Calls `work` with every number below `count`, on as many threads as there are cores, the
/// calling one among them, and returns once all are done.
template <class Work>
void OnAllCores(std::size_t count, const Work& work) {
    std::atomic<std::size_t> next = 0;
    const auto take = [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::jthread> workers;
    while (workers.size() + 1 < std::min<std::size_t>(std::thread::hardware_concurrency(), count))
        workers.emplace_back(take);
    take();
}

} // namespace cubeburst
