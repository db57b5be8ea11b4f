#pragma once

#include <vector>

namespace cubeburst {

struct Recipe;

inline constexpr int kSampleRate = 32000;

/// The finished sound in mono, peaking at the recipe's level. It shares no state, so any thread may
/// call it, and it always gives the same samples.
std::vector<float> Synthesise(const Recipe& recipe);

} // namespace cubeburst
