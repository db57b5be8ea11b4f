#include "player/weapons/ironsights.h"

namespace cubeburst {

COMPONENT(Ironsights) {
    FIELDS(zoomMode, reloading, sprintStrafeRoll, walkStrafeRoll, cameraIdleBob, cameraSwimBob);
}

} // namespace cubeburst
