#pragma once

#include <cstdint>
#include <iterator>

#include "engine/core/math.h"

namespace cubeburst {

/// A small, fast stream of random numbers that is the same on every machine. Anything that must
/// not disturb the game's own sequence (particles, generated content) keeps one of its own.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 0) : state(seed) {}

    std::uint32_t Next();
    /// 0..1, both included.
    float Fraction();
    /// Both bounds are included.
    float Range(float min, float max) { return min + (max - min) * Fraction(); }
    /// `max` is excluded; equal bounds give that bound.
    int Range(int min, int max);
    bool Chance(float probability) { return Fraction() < probability; }
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();
    Quat Rotation();

    /// One element of a list, or an empty value when the list has none.
    template <class List>
    typename List::value_type Pick(const List& list) {
        if (std::empty(list)) return {};
        return list[Range(0, static_cast<int>(std::size(list)))];
    }

private:
    std::uint64_t state;
};

/// The game's own stream, seeded when the engine starts: `Random().Range(1, 7)`.
RandomStream& Random();

/// A fixed pseudo-random number in 0..1 for a grid cell.
float CellNoise(int x, int y, int z, std::uint32_t seed = 0);
/// Smooth noise in 0..1 with features about one unit wide.
float SmoothNoise(float x, float y, std::uint32_t seed = 0);

} // namespace cubeburst
