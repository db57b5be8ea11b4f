#pragma once

#include <string>
#include <vector>

#include "engine/content/fields.h"

namespace cubeburst {

enum class Wave { Sine, Triangle, Square, Saw, Noise, Pluck, Bell };

/// One voice of a recipe. A pair of frequencies is a sweep over each note. Times are in seconds.
struct SoundLayer {
    DECLARE_RECORD(SoundLayer);

    struct Note {
        float start = 0;
        float length = 0;
        Vec2 hz;
    };

    Wave wave = Wave::Sine;
    Vec2 hz{440, 440};
    float gain = 1; // its peak, beside the other layers'
    float at = 0;
    float length = 0; // of a note; 0 drones through a whole loop
    float attack = 0.003f;
    float decay = 3; // 0 holds, 1 falls evenly, more dies away sooner
    Vec2 low;        // low-pass cut-off; 0 for none
    Vec2 high;       // high-pass cut-off
    float resonance = 0.7f;
    Vec2 vibrato; // rate and depth
    Vec2 tremolo;
    std::string notes;
    float step = 0;           // between notes; 0 takes the recipe's
    std::vector<float> shift; // semitones for each pass through `notes`

    /// What the fields above come to.
    std::vector<Note> score;

    bool IsDrone() const { return length == 0; }
};

/// How a sound is made. See docs/sound_and_motion.md.
struct Recipe {
    DECLARE_RECORD(Recipe);

    /// The time in which a drone's end blends into its start.
    static constexpr float kDroneOverlap = 0.25f;

    static Recipe Load(const Value& document);

    /// Seconds that the reverberation lasts.
    float Tail() const { return room * 2; }

    float level = 0.5f; // the peak of the finished sound
    float loop = 0;     // the length of a seamless loop; 0 for a sound that ends
    float room = 0;     // reverberation, 0..1
    float drive = 0;    // soft saturation, which gives a bang its body
    float step = 0.1f;
    std::vector<SoundLayer> layers;

    float length = 0;
};

} // namespace cubeburst
