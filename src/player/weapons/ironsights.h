#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// How the weapon is held, and the field of view.
class Ironsights : public Component {
    DECLARE_COMPONENT(Ironsights, Component);

public:
    enum class zoomType { hold, toggle, both };

    zoomType zoomMode = zoomType::both;
    bool reloading = false;
    float jumpAmt = 0;
    float sprintStrafeRoll = 2, walkStrafeRoll = 1;
    bool cameraIdleBob = true, cameraSwimBob = true;
};

} // namespace cubeburst
