#pragma once

#include "engine/ui/widget.h"

namespace cubeburst {

/// Makes its object swell and fade into view whenever it is switched on, even while the game is
/// paused.
class PopIn : public Widget {
    DECLARE_COMPONENT(PopIn, Widget);

public:
    float duration = 0.12f;
    float startScale = 0.9f;

    void Shape(Element& element) const override;

private:
    void OnEnable() override { shownAt = Time::PreciseReal(); }

    double shownAt = 0;
};

} // namespace cubeburst
