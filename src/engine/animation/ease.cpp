/*
 * Maps the share of time that has passed to the share of a change that is done.
 */
#include "engine/animation/ease.h"

#include "engine/core/math.h"

namespace cubeburst {
namespace {

/// A fall and three ever lower hops, all arcs of the same parabola.
float Bounce(float t) {
    // The arcs meet at a height of 1: at x = 2, 0.5² + 0.75 and 0.25² + 0.9375 both give it.
    const float x = t * 2.75f;
    if (x < 1) return Square(x);
    if (x < 2) return Square(x - 1.5f) + 0.75f;
    if (x < 2.5f) return Square(x - 2.25f) + 0.9375f;
    return Square(x - 2.625f) + 0.984375f;
}

} // namespace

float Eased(Ease ease, float t) {
    constexpr float kOvershoot = 1.7f;
    t = Clamp01(t);
    switch (ease) {
    case Ease::Linear: break;
    case Ease::Smooth: return t * t * (3 - 2 * t);
    case Ease::Step: return std::floor(t);
    case Ease::In: return Square(t);
    case Ease::Out: return 1 - Square(1 - t);
    // Goes past 1 before it settles: t = 0.5 gives 1 + 0.25 * 0.35 = 1.0875.
    case Ease::BackOut: return 1 + Square(t - 1) * ((kOvershoot + 1) * (t - 1) + kOvershoot);
    case Ease::BounceOut: return Bounce(t);
    }
    return t;
}

} // namespace cubeburst
