/*
 * Eases an element from a smaller, fainter look to its normal one, over real time counted from the
 * last OnEnable.
 */
#include "engine/ui/pop_in.h"

namespace cubeburst {

COMPONENT(PopIn) {
    FIELDS(duration, startScale);
}

void PopIn::Shape(Element& element) const {
    constexpr float kStartAlpha = 0.4f;
    const float progress = Divide(static_cast<float>(Time::PreciseReal() - shownAt), duration, 1);
    if (progress >= 1) return;
    const float eased = 1 - Square(1 - progress);
    const float scale = Lerp(startScale, 1.f, eased);
    Placement& placement = element.placement;
    // Keeps the centre in place, and must come before the axes shrink, because Center reads them.
    // At scale 0.9 a side of 100 pixels starts 5 pixels further in.
    placement.origin = Lerp(placement.Center(), placement.origin, scale);
    placement.right *= scale;
    placement.up *= scale;
    element.tint.a *= Lerp(kStartAlpha, 1.f, eased);
}

} // namespace cubeburst
