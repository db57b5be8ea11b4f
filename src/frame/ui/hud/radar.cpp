#include "frame/ui/hud/radar.h"

namespace cubeburst {

COMPONENT(NewRadarScript) {
    FIELDS(distance);
}

} // namespace cubeburst
