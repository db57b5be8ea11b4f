#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Two bounds to draw a number between. Content writes `[min, max]`.
struct FloatRange {
    float min = 0;
    float max = 0;

    /// Both bounds are included.
    float Get() const { return Random().Range(min, max); }
    /// Three draws, one for each axis.
    Vec3 GetOffset() const { return {Get(), Get(), Get()}; }
    void Set(float newMin, float newMax) { *this = {newMin, newMax}; }
    std::string ToString() const;

    bool operator==(const FloatRange&) const = default;
};

/// A few numbers to pick one from. Content writes them as a list.
struct FloatGroupRange {
    std::vector<float> value;

    /// 0 when there are none.
    float Get() const { return Random().Pick(value); }
    bool Empty() const { return value.empty(); }
    std::string ToString() const;

    bool operator==(const FloatGroupRange&) const = default;
};

DECLARE_CODEC(FloatRange);
DECLARE_CODEC(FloatGroupRange);

} // namespace cubeburst
