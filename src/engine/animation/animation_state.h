#pragma once

#include <vector>

#include "engine/animation/clip.h"

namespace cubeburst {

/// One clip as one object plays it.
class AnimationState {
public:
    /// In seconds. It keeps growing through a loop, stays within any other clip, and goes back to 0
    /// when the clip stops.
    float time = 0;
    /// Below 0 the clip runs backwards.
    float speed = 1;
    /// A higher layer hides a lower one, on the joints that it animates.
    int layer = 0;
    WrapMode wrapMode = WrapMode::Default;

    float Length() const { return clip ? clip->length : 0; }
    /// The time as a share of the length.
    float NormalizedTime() const { return Divide(time, Length()); }
    void SetNormalizedTime(float share) { time = share * Length(); }
    bool IsPlaying() const { return playing; }

private:
    friend class ClipPlayer;

    Asset<Clip> clip;
    std::vector<int> channels; // one for each track, once bound
    float poseTime = 0;        // the moment on show; a finished clip holds its last one
    float weight = 0;
    float targetWeight = 0;
    float fadeRate = 0; // weight a second
    bool playing = false;
    bool justStarted = false;
};

} // namespace cubeburst
