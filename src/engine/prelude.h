#pragma once

// What nearly every component needs. It is also the precompiled header.

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/content/asset.h"
#include "engine/core/color.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/reset.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/transform.h"
#include "engine/storage/preferences.h"
