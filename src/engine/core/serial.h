#pragma once

#include <atomic>
#include <cstdint>

namespace cubeburst {

/// Tells apart things made in one run, in the order in which they were made. Sorting by it,
/// rather than by address, puts equal things in the same order in every run and every build, as
/// where the heap places them changes with both. A copy is a new thing, with a number of its own.
class Serial {
public:
    Serial() : value(Next()) {}
    Serial(const Serial& /*other*/) : value(Next()) {}
    Serial& operator=(const Serial& /*other*/) { return *this; }

    std::uint64_t Value() const { return value; }

private:
    static std::uint64_t Next() {
        static std::atomic<std::uint64_t> next = 0;
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    std::uint64_t value;
};

} // namespace cubeburst
