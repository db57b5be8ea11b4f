/*
 * Turns a 64-bit counter and an integer mixer into random numbers, shapes and grid noise. A
 * stream's only state is the counter: Next() advances and mixes it, and the fractions, ranges,
 * points and rotations are built from its draws. The noise functions keep no state, so they give
 * the same result in whatever order cells are asked for.
 */
#include "engine/core/random.h"

namespace cubeburst {
namespace {

/// The SplitMix64 finaliser: every bit of the input affects every bit of the result.
std::uint64_t Mix(std::uint64_t bits) {
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

constexpr std::uint64_t kGoldenRatio = 0x9e3779b97f4a7c15;

// Dropping the low 8 bits leaves 24, which a float holds exactly, and dividing by the largest
// 24-bit number makes the top value exactly 1.
float ToFraction(std::uint32_t bits) {
    return static_cast<float>(bits >> 8) / 0xffffff;
}

} // namespace

std::uint32_t RandomStream::Next() {
    state += kGoldenRatio;
    return static_cast<std::uint32_t>(Mix(state) >> 32);
}

float RandomStream::Fraction() {
    return ToFraction(Next());
}

// The span is taken in 64 bits, as max - min can overflow an int. Multiplying by a 32-bit draw and
// keeping the high half gives 0..span - 1: in Range(1, 7) a draw of 0x80000000 gives step 3, so 4.
// Reversed bounds count down from `min` and still exclude `max`.
int RandomStream::Range(int min, int max) {
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    const auto step =
        static_cast<std::int64_t>((Next() * static_cast<std::uint64_t>(std::abs(span))) >> 32);
    return static_cast<int>(span < 0 ? min - step : min + step);
}

// Area grows with the square of the radius, so without the square root the points would crowd the
// centre.
Vec2 RandomStream::InsideUnitCircle() {
    const float angle = Range(0.f, 2 * kPi);
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Fraction());
}

// Slices of a sphere of equal height have equal area, so an even height gives evenly spread
// points.
Vec3 RandomStream::OnUnitSphere() {
    const float height = Range(-1.f, 1.f);
    const float angle = Range(0.f, 2 * kPi);
    const float radius = std::sqrt(1 - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

// The cube root does for volume what the square root does for area in InsideUnitCircle().
Vec3 RandomStream::InsideUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    return direction * std::cbrt(Fraction());
}

Quat RandomStream::Rotation() {
    const Quat facing = LookRotation(OnUnitSphere());
    return facing * Euler(0, 0, Range(0.f, 360.f));
}

RandomStream& Random() {
    static RandomStream stream;
    return stream;
}

// The axes are mixed in one after another, so swapping two coordinates gives another cell.
float CellNoise(int x, int y, int z, std::uint32_t seed) {
    std::uint64_t bits = seed;
    for (const int axis : {x, y, z})
        bits = Mix((bits + kGoldenRatio) ^ static_cast<std::uint32_t>(axis));
    return ToFraction(static_cast<std::uint32_t>(bits >> 32));
}

// Blends the four surrounding grid corners, first along x and then along y. Neighbouring squares
// share corners, so no seam shows between them.
float SmoothNoise(float x, float y, std::uint32_t seed) {
    const int column = FloorToInt(x);
    const int row = FloorToInt(y);
    const auto along = [&](int atRow) {
        return SmoothStep(CellNoise(column, atRow, 0, seed), CellNoise(column + 1, atRow, 0, seed),
                          x - std::floor(x));
    };
    return SmoothStep(along(row), along(row + 1), y - std::floor(y));
}

} // namespace cubeburst
