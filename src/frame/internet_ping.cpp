#include "frame/internet_ping.h"

namespace cubeburst {

COMPONENT(InternetPing) {
    FIELDS(internetAvailable);
}

} // namespace cubeburst
