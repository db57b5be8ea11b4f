#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// The build version code that reports and the feedback mail carry.
struct ReadLoadBVC {
    inline static std::string BVC = "0";
};

} // namespace cubeburst
