#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// The build version code that reports and the feedback mail carry.
struct ReadLoadBVC {
    inline static std::string BVC = "0";

    /// Reads it from `texts/BVCText`. Without that text it stays as it is.
    static const std::string& LoadBVC();
};

} // namespace cubeburst
