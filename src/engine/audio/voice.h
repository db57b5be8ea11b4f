#pragma once

#include "engine/audio/audio_source.h"

namespace cubeburst {

/// One playing of a sound. It keeps its own time, whether or not it gets to be heard.
struct Voice {
    static constexpr int kUnheard = -1;

    Asset<Sound> sound;
    float volume = 1;
    float pitch = 1;
    /// With a source, the volume is a share of the source's and the rest follows the source.
    Ref<AudioSource> source;
    bool isOneShot = true;
    bool loop = false;
    int priority = 128;
    Vec3 position;
    float spatialBlend = 0;

    float time = 0; // seconds into the sound
    float delay = 0;
    bool paused = false;
    bool stopped = false;

    // What the listener gets in this frame
    float gain = 0;
    Vec3 direction; // in the listener's axes
    int channel = kUnheard;

    bool IsOver() const { return stopped || (!loop && time >= sound->Length()); }
};

} // namespace cubeburst
