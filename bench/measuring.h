/*
 * Gives the benchmarks shared game options, two stopwatches and the statistics for their samples.
 * One stopwatch tells elapsed time, waiting included, the other only the calling thread's
 * processor time.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "driver/driver.h"

namespace cubeburst {

constexpr IVec2 kScreen{1280, 720};

inline GameOptions Options(const std::filesystem::path& dataFolder, std::string scene) {
    return {.engine = {.contentFolder = FindContentFolder(),
                       .dataFolder = dataFolder,
                       .screenSize = kScreen},
            .scene = std::move(scene)};
}

template <class Action>
double Milliseconds(Action action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

/// The processor time that this thread spent, which other work on the machine hardly changes.
template <class Action>
double ThreadMilliseconds(Action action) {
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    action();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    // The nanosecond part may be negative: from 1.9 s to 2.1 s it is 1000 - 800 = 200 ms.
    return static_cast<double>(end.tv_sec - start.tv_sec) * 1e3 +
           static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e6;
}

// Sorts its own copy. Samples must not be empty and the percent must stay below 100: of 240
// samples, 99 picks index 237 and 50 picks index 120.
inline double Percentile(std::vector<double> samples, std::size_t percent) {
    std::ranges::sort(samples);
    return samples[samples.size() * percent / 100];
}

inline double Median(std::vector<double> samples) {
    return Percentile(std::move(samples), 50);
}

} // namespace cubeburst
