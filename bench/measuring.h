#pragma once

#include <algorithm>
#include <chrono>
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

inline double Percentile(std::vector<double> samples, std::size_t percent) {
    std::ranges::sort(samples);
    return samples[samples.size() * percent / 100];
}

inline double Median(std::vector<double> samples) {
    return Percentile(std::move(samples), 50);
}

} // namespace cubeburst
