#pragma once

#include "platform/java_bridge.h"

namespace cubeburst {

/// Stands in for the companion app's provider class. It keeps a record of each game in
/// `companion.json` in the data folder: whether it is finished, and the rewards that it handed
/// over.
JavaHandle MakeCompanionProviderClass();

} // namespace cubeburst
