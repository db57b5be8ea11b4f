#include "engine/audio/synthesiser.h"

#include <span>

#include "engine/audio/recipe.h"
#include "engine/core/random.h"

namespace cubeburst {
namespace {

using Samples = std::vector<float>;

constexpr float kRate = kSampleRate;
constexpr float kTau = 2 * kPi;
constexpr std::size_t kControlBlock = 16; // samples between updates of sweeps and envelopes
constexpr float kShortestRamp = 0.002f;   // seconds; anything quicker clicks
constexpr float kRelease = 0.015f;
constexpr float kLowestHeard = 25; // Hz
constexpr float kBrightest = 7500;
constexpr float kLongestKeptLayer = 4; // seconds

std::size_t SampleCount(float seconds) {
    return RoundToInt(seconds * kRate);
}

/// Even in pitch, not in hertz.
float Sweep(Vec2 range, float share) {
    return range.x * std::pow(Divide(range.y, range.x, 1), share);
}

/// A two-pole state-variable filter, which stays stable while its cut-off moves.
class Filter {
public:
    void Tune(float hz, float resonance = 0.7f) {
        slope = std::tan(kPi * std::min(hz / kRate, 0.45f));
        damping = 1 / resonance;
        scale = 1 / (1 + slope * (slope + damping));
    }
    float Low(float input) { return Step(input).x; }
    float High(float input) { return Step(input).y; }

private:
    Vec2 Step(float input) {
        const float high = (input - (slope + damping) * bandState - lowState) * scale;
        const float band = slope * high + bandState;
        const float low = slope * band + lowState;
        bandState = band + slope * high;
        lowState = low + slope * band;
        return {low, high};
    }

    float slope = 0;
    float damping = 0;
    float scale = 0;
    float bandState = 0;
    float lowState = 0;
};

class Oscillator {
public:
    Oscillator(Wave wave, float hz, RandomStream& random) : wave(wave), random(random) {
        if (wave == Wave::Pluck) PluckString(hz);
    }

    /// `stride` is in cycles a sample; `brightness` runs from 1 down to 0 over the note.
    float Next(float stride, float brightness) {
        phase += stride;
        phase -= std::floor(phase);
        switch (wave) {
        case Wave::Sine: return std::sin(kTau * phase);
        case Wave::Triangle: return 4 * std::abs(phase - 0.5f) - 1;
        case Wave::Square:
            return Saw(phase, stride) - Saw(phase < 0.5f ? phase + 0.5f : phase - 0.5f, stride);
        case Wave::Saw: return Saw(phase, stride);
        case Wave::Noise: return random.Range(-1.f, 1.f);
        case Wave::Pluck: return Ring(stride);
        case Wave::Bell:
            return std::sin(kTau * phase + Square(brightness) * std::sin(3 * kTau * phase));
        }
        return 0;
    }

private:
    /// With the jump rounded off, or it would alias.
    static float Saw(float at, float stride) {
        const float ramp = 2 * at - 1;
        if (at < stride) return ramp + Square(1 - at / stride);
        if (at > 1 - stride) return ramp - Square(1 - (1 - at) / stride);
        return ramp;
    }

    /// One period of a string pulled aside near its end, with a little grit.
    void PluckString(float hz) {
        constexpr float kPickPoint = 0.2f;
        string.resize(std::max<std::size_t>(SampleCount(1 / hz), 2));
        for (std::size_t i = 0; i < string.size(); ++i) {
            const float along = static_cast<float>(i) / static_cast<float>(string.size());
            const float shape = std::min(along / kPickPoint, (1 - along) / (1 - kPickPoint));
            string[i] = 2 * shape - 1 + random.Range(-0.5f, 0.5f);
        }
    }

    /// Reads the period at the exact pitch, and smooths it a little on every pass.
    float Ring(float stride) {
        const std::size_t size = string.size();
        const float place = phase * static_cast<float>(size);
        const std::size_t index = static_cast<std::size_t>(place) % size;
        const float sample =
            std::lerp(string[index], string[(index + 1) % size], place - std::floor(place));
        if (phase < stride) {
            float previous = string.back();
            for (std::size_t i = 0; i < size; ++i) {
                previous = std::exchange(string[i],
                                         (previous + 2 * string[i] + string[(i + 1) % size]) / 4);
            }
        }
        return sample;
    }

    Wave wave;
    RandomStream& random;
    float phase = 0;
    Samples string;
};

float Envelope(const SoundLayer& layer, float length, float time) {
    const float left = std::max(length - time, 0.f);
    const float tremolo =
        1 - layer.tremolo.y * (0.5f - 0.5f * std::cos(kTau * layer.tremolo.x * time));
    if (layer.IsDrone()) {
        // Overlapping noise adds up in power, overlapping tones in amplitude.
        const float blend = Clamp01(std::min(time, left) / Recipe::kDroneOverlap);
        return tremolo * (layer.wave == Wave::Noise ? std::sqrt(blend) : blend);
    }
    const float ramps =
        Clamp01(time / std::max(layer.attack, kShortestRamp)) * Clamp01(left / kRelease);
    return tremolo * ramps * std::pow(Clamp01(Divide(left, length - layer.attack, 1)), layer.decay);
}

void AddNote(const SoundLayer& layer, const SoundLayer::Note& note, RandomStream& random,
             std::span<float> out) {
    Oscillator oscillator(layer.wave, note.hz.x, random);
    Filter low;
    Filter high;
    float gain = 0;
    for (std::size_t block = 0; block < out.size(); block += kControlBlock) {
        const float time = static_cast<float>(block + kControlBlock) / kRate;
        const float share = Clamp01(time / note.length);
        const float wobble = 1 + layer.vibrato.y * std::sin(kTau * layer.vibrato.x * time);
        const float stride = Sweep(note.hz, share) * wobble / kRate;
        // Noise has no pitch, so its vibrato moves the filter.
        if (layer.low.x > 0)
            low.Tune(Sweep(layer.low, share) * (layer.wave == Wave::Noise ? wobble : 1),
                     layer.resonance);
        if (layer.high.x > 0) high.Tune(Sweep(layer.high, share));
        const float gainStep = (Envelope(layer, note.length, time) - gain) / kControlBlock;
        for (float& mixed : out.subspan(block, std::min(kControlBlock, out.size() - block))) {
            float sample = oscillator.Next(stride, 1 - share);
            if (layer.low.x > 0) sample = low.Low(sample);
            if (layer.high.x > 0) sample = high.High(sample);
            mixed += sample * gain;
            gain += gainStep;
        }
    }
}

void Normalise(Samples& samples, float level) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    const float factor = Divide(level, peak);
    for (float& sample : samples) sample *= factor;
}

/// Plays the layer's notes in turn, and hands each sample over with its index once no later note
/// adds to it. Only the notes still sounding are held, so a layer of a long loop needs no buffer of
/// its own, and the samples are summed just as in one.
template <class Take>
void Stream(const SoundLayer& layer, RandomStream& random, const Take& take) {
    const std::vector<SoundLayer::Note>& score = layer.score;
    // The earliest start among the notes from each one on: what lies before it is finished.
    std::vector<std::size_t> finishedBefore(score.size() + 1, SIZE_MAX);
    for (std::size_t i = score.size(); i-- > 0;)
        finishedBefore[i] = std::min(finishedBefore[i + 1], SampleCount(score[i].start));
    Samples held;
    std::size_t heldFrom = 0; // the index of held[0]
    std::size_t handed = 0;   // the index of the first sample not yet handed over
    const auto handOver = [&](std::size_t end) {
        for (; handed < end; ++handed) {
            const std::size_t at = handed - heldFrom;
            take(handed, at < held.size() ? held[at] : 0.f);
        }
        // Dropping the front only once it is half of what is held keeps the copying even.
        if (handed - heldFrom >= held.size() / 2) {
            held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(
                                                        std::min(handed - heldFrom, held.size())));
            heldFrom = handed;
        }
    };
    std::size_t end = 0;
    for (std::size_t i = 0; i < score.size(); ++i) {
        handOver(std::min(finishedBefore[i], end));
        const std::size_t start = SampleCount(score[i].start);
        const std::size_t count = SampleCount(score[i].length);
        end = std::max(end, start + count);
        held.resize(std::max(held.size(), end - heldFrom));
        AddNote(layer, score[i], random, std::span(held).subspan(start - heldFrom, count));
    }
    handOver(end);
}

/// Mixes in the layer at its gain, which needs its peak first. A short layer is kept to be mixed
/// in once it is played; a long one is played once to find its peak without being kept, and again
/// from the same random numbers into the mix, as its own buffer would double the working memory of
/// a long loop.
void AddLayer(Samples& mix, const SoundLayer& layer, RandomStream& random) {
    std::size_t end = 0;
    for (const SoundLayer::Note& note : layer.score)
        end = std::max(end, SampleCount(note.start) + SampleCount(note.length));
    const bool keep = end <= SampleCount(kLongestKeptLayer);
    const RandomStream replay = random;
    Samples kept;
    if (keep) kept.reserve(end);
    float peak = 0;
    Stream(layer, random, [&](std::size_t, float sample) {
        peak = std::max(peak, std::abs(sample));
        if (keep) kept.push_back(sample);
    });
    const float factor = Divide(layer.gain, peak);
    mix.resize(std::max(mix.size(), end));
    if (keep) {
        for (std::size_t i = 0; i < kept.size(); ++i) mix[i] += kept[i] * factor;
        return;
    }
    RandomStream again = replay;
    Stream(layer, again, [&](std::size_t index, float sample) { mix[index] += sample * factor; });
}

void Saturate(Samples& samples, float drive) {
    Normalise(samples, drive);
    for (float& sample : samples) sample = std::tanh(sample);
}

/// Dull echoes of unrelated lengths, each down by 60 dB at the end of the tail. Each sample goes
/// through every echo before the next, so that no dry copy of the sound is needed.
void Reverberate(Samples& samples, const Recipe& recipe) {
    constexpr float kWetness = 0.3f;
    constexpr float kDullness = 0.6f;
    struct Echo {
        float feedback;
        Samples line;
        float last = 0;
    };
    std::vector<Echo> echoes;
    for (const float seconds : {0.0293f, 0.0371f, 0.0437f, 0.0531f, 0.0677f, 0.0893f})
        echoes.push_back(
            {std::pow(0.001f, seconds / recipe.Tail()), Samples(SampleCount(seconds))});
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float dry = samples[i];
        for (Echo& echo : echoes) {
            float& slot = echo.line[i % echo.line.size()];
            echo.last = std::lerp(slot, echo.last, kDullness);
            slot = dry + echo.last * echo.feedback;
            samples[i] += echo.last * kWetness * recipe.room;
        }
    }
}

/// Takes off the rumble that only eats headroom and the hiss that tires the ear.
void Soften(Samples& samples) {
    Filter rumble;
    Filter hiss;
    rumble.Tune(kLowestHeard);
    hiss.Tune(kBrightest);
    for (float& sample : samples) sample = hiss.Low(rumble.High(sample));
}

/// What rings past the end of a loop is heard at its start.
void WrapAround(Samples& samples, std::size_t length) {
    for (std::size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
}

void FadeOut(Samples& samples, std::size_t length) {
    const std::size_t fade = std::min(SampleCount(kShortestRamp), length);
    for (std::size_t i = 0; i < fade; ++i)
        samples[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

} // namespace

std::vector<float> Synthesise(const Recipe& recipe) {
    const std::size_t length = std::max<std::size_t>(SampleCount(recipe.length), 1);
    RandomStream random(length);
    Samples mix(length);
    for (const SoundLayer& layer : recipe.layers) AddLayer(mix, layer, random);
    if (recipe.loop > 0) mix.resize(mix.size() + SampleCount(recipe.Tail() + kRelease));
    if (recipe.drive > 0) Saturate(mix, recipe.drive);
    if (recipe.room > 0) Reverberate(mix, recipe);
    Soften(mix);
    if (recipe.loop > 0)
        WrapAround(mix, length);
    else
        FadeOut(mix, length);
    mix.resize(length);
    Normalise(mix, recipe.level);
    return mix;
}

} // namespace cubeburst
