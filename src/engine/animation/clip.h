#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/animation/track_target.h"
#include "engine/content/asset.h"

namespace cubeburst {

/// What a clip does at its end. `Default` leaves the choice to whoever is asked next.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

/// Keys, with a sine swing on top of them.
struct Track {
    struct Key {
        float time = 0;
        Vec4 value;
    };

    TrackTarget target;
    std::vector<Key> keys; // never empty, in order of time
    Ease ease = Ease::Smooth;
    Vec4 swing;
    float swingRate = 0;  // cycles a second
    float swingPhase = 0; // cycles

    Vec4 Sample(float time) const;
};

/// A message that is sent whenever the clip passes its time.
struct ClipEvent {
    float time = 0;
    std::string joint;
    std::string operation;
    Value::List arguments;
};

/// A document of `content/clips/`. See docs/sound_and_motion.md.
struct Clip {
    static Clip Load(const Value& document);

    float length = 0; // seconds
    WrapMode wrapMode = WrapMode::Default;
    std::vector<Track> tracks;
    std::vector<ClipEvent> events; // in order of time
};

/// Clips by name. Content writes the name of a set of documents (`clips/biped`), a map from names
/// to clips, or a list of both in which later entries replace earlier ones.
struct ClipSet {
    std::map<std::string, Asset<Clip>, std::less<>> byName;
};

DECLARE_CODEC(ClipSet);

} // namespace cubeburst
