#pragma once

#include <string>

#include "engine/content/fields.h"

namespace cubeburst {

struct IntRange {
    DECLARE_RECORD(IntRange);

    void Set(int newMin, int newMax) { *this = {newMin, newMax}; }
    /// A random number from `min` up to, but without, `max`.
    int Get() const;
    std::string ToString() const;

    bool operator==(const IntRange&) const = default;

    int min = 0;
    int max = 0;
};

} // namespace cubeburst
