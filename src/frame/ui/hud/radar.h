#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Shows where the enemies are.
class NewRadarScript : public Component {
    DECLARE_COMPONENT(NewRadarScript, Component);

public:
    /// The range, in metres.
    int distance = 0;
};

} // namespace cubeburst
