#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Knows whether the device is online.
class InternetPing : public Component {
    DECLARE_COMPONENT(InternetPing, Component);

public:
    inline static Ref<InternetPing> Instance;

    bool internetAvailable = false;
};

} // namespace cubeburst
