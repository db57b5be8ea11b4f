/*
 * Plays voices on a fixed set of OpenAL sources, from device buffers filled with what the sound
 * bank has made. Play lends a voice a source once its sound has a buffer, and Release takes it
 * back; Update loads finished sounds and drops buffers whose recipe is gone. The OpenAL calls rely
 * on the current context, which Open sets up and the destructor takes down.
 */
#include "engine/audio/speakers.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include "engine/audio/synthesiser.h"
#include "engine/audio/voice.h"
#include "engine/core/log.h"

namespace cubeburst {
namespace {

/// A sound that is heard this late or less still starts at its beginning, to keep its attack.
constexpr float kForgivenLateness = 0.1f;
/// How long the mixer may take to ramp a cut channel's gain down, after which stopping it is
/// silent.
constexpr auto kFadeTime = std::chrono::milliseconds(100);

ALint StateOf(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

} // namespace

std::unique_ptr<Speakers> Speakers::Open(bool loopback) {
    ALCdevice* device = loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    if (!device) return nullptr;
    // The reverberation is in the sounds themselves, so the mixer needs no sends for effects.
    std::vector<ALCint> attributes = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_HRTF_SOFT, ALC_FALSE,
                                      ALC_MAX_AUXILIARY_SENDS, 0};
    // A loopback device has no hardware to settle its format, so the context must be told. Stereo
    // floats match the Vec2 frames of Listen.
    if (loopback) {
        attributes.insert(attributes.end(),
                          {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                           ALC_FLOAT_SOFT, ALC_FREQUENCY, kSampleRate});
    }
    attributes.push_back(0);
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    // The constructor creates sources, which needs a current context.
    alcMakeContextCurrent(context);
    return std::unique_ptr<Speakers>(new Speakers(loopback));
}

Speakers::Speakers(bool loopback) : loopback(loopback), channels(kChannels) {
    alDistanceModel(AL_NONE); // each voice brings its own gain
    for (Channel& channel : channels) {
        alGenSources(1, &channel.source);
        alSourcei(channel.source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
}

// Sources go before buffers, as a buffer attached to a source cannot be deleted, and the context
// is no longer current when it is destroyed.
Speakers::~Speakers() {
    for (const Channel& channel : channels) alDeleteSources(1, &channel.source);
    for (const auto& [recipe, buffer] : buffers) alDeleteBuffers(1, &buffer);
    ALCcontext* context = alcGetCurrentContext();
    ALCdevice* device = alcGetContextsDevice(context);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

// The bank forgets a sound once it is handed over, so without the look into `buffers` a loaded
// sound would be made again.
void Speakers::Prepare(const SoundBank::Key& recipe) {
    if (loopback)
        BufferOf(recipe); // which waits for it
    else if (!buffers.contains(recipe))
        bank.Order(recipe);
}

void Speakers::Update() {
    for (const SoundBank::Made& made : bank.TakeMade()) Load(made.recipe, made.pcm);
    // Keys compare by owner, so an entry keeps its place in the map after its recipe has died. One
    // that cannot be unloaded yet stays for the next update.
    std::erase_if(buffers, [this](const auto& entry) {
        return entry.first.expired() && Unload(entry.second);
    });
}

void Speakers::Play(Voice& voice, bool held) {
    if (voice.channel == Voice::kUnheard && !held) Assign(voice);
    if (voice.channel == Voice::kUnheard) return;
    const ALuint source = channels[voice.channel].source;
    alSourcef(source, AL_GAIN, voice.gain);
    // OpenAL's listener faces down negative z by default, hence the sign.
    alSource3f(source, AL_POSITION, voice.direction.x, voice.direction.y, -voice.direction.z);
    alSourcei(source, AL_LOOPING, voice.loop);
    if (!held) alSourcef(source, AL_PITCH, voice.pitch);
    const ALint state = StateOf(source);
    if (held && state == AL_PLAYING) alSourcePause(source);
    // A stopped source has played to its end, and starting it would repeat the sound.
    if (!held && (state == AL_INITIAL || state == AL_PAUSED)) alSourcePlay(source);
}

void Speakers::Assign(Voice& voice) {
    const ALuint buffer = BufferOf(voice.sound->GetRecipe());
    if (buffer == 0) return;
    auto idle = std::ranges::find_if(channels, [](const Channel& channel) {
        return !channel.taken && StateOf(channel.source) != AL_PLAYING;
    });
    // Failing an idle channel, one that was cut but may still run at zero gain is reused. If there
    // is none, the voice stays unheard until a later Play finds one.
    if (idle == channels.end()) idle = std::ranges::find_if(channels, &Channel::silenced);
    if (idle == channels.end()) return;
    idle->taken = true;
    idle->silenced = false;
    idle->buffer = buffer;
    voice.channel = static_cast<int>(idle - channels.begin());
    // Rewinding allows the buffer to be changed and leaves the source in the initial state, from
    // which Play starts it.
    alSourceRewind(idle->source);
    alSourcei(idle->source, AL_BUFFER, static_cast<ALint>(buffer));
    // A voice first heard 0.06 s in starts at 0, one 2.5 s in at 2.5.
    alSourcef(idle->source, AL_SEC_OFFSET, voice.time > kForgivenLateness ? voice.time : 0);
}

void Speakers::Release(Voice& voice, bool cut) {
    if (voice.channel == Voice::kUnheard) return;
    Channel& channel = channels[std::exchange(voice.channel, Voice::kUnheard)];
    channel.taken = false;
    // A source left looping would never end by itself, and its channel would not fall idle.
    alSourcei(channel.source, AL_LOOPING, AL_FALSE);
    channel.silenced = cut;
    if (!cut) return;
    alSourcef(channel.source, AL_GAIN, 0); // the mixer ramps a gain, where a stop would click
    channel.silencedAt = std::chrono::steady_clock::now();
}

unsigned Speakers::BufferOf(const SoundBank::Key& recipe) {
    if (const auto known = buffers.find(recipe); known != buffers.end()) return known->second;
    const SoundBank::Pcm pcm = bank.Take(recipe, loopback);
    // Synthesise makes at least one sample, so an empty result means that the sound is not ready.
    return pcm.empty() ? 0 : Load(recipe, pcm);
}

unsigned Speakers::Load(const SoundBank::Key& recipe, const SoundBank::Pcm& pcm) {
    const auto [entry, fresh] = buffers.try_emplace(recipe, 0);
    ALuint& buffer = entry->second;
    if (!fresh) return buffer;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(pcm[0])), kSampleRate);
    return buffer;
}

bool Speakers::Unload(unsigned buffer) {
    for (Channel& channel : channels) {
        if (channel.buffer != buffer) continue;
        const ALint state = StateOf(channel.source);
        // While still playing, a source cut 40 ms ago counts as heard, but one cut 120 ms ago does
        // not.
        const bool heard = state == AL_PLAYING &&
                           !(channel.silenced &&
                             std::chrono::steady_clock::now() - channel.silencedAt >= kFadeTime);
        if (channel.taken || heard) return false;
        // Even a finished source keeps its buffer attached, which would make the delete below
        // fail.
        alSourceStop(channel.source);
        alSourcei(channel.source, AL_BUFFER, 0);
        channel.buffer = 0;
    }
    alGetError(); // so that what follows reads this call's own error
    alDeleteBuffers(1, &buffer);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        // Kept, and tried again at the next update, where forgetting it would leak it for good.
        if (refused.insert(buffer).second)
            Log::Warning("The sound device would not free a sound ({:#x}); it is kept", error);
        return false;
    }
    // The device may give this number to a new buffer, whose refusal then needs a warning of its
    // own.
    refused.erase(buffer);
    return true;
}

std::vector<Vec2> Speakers::Listen(float seconds) {
    std::vector<Vec2> frames(RoundToInt(seconds * kSampleRate));
    alcRenderSamplesSOFT(alcGetContextsDevice(alcGetCurrentContext()), frames.data(),
                         static_cast<ALCsizei>(frames.size()));
    return frames;
}

} // namespace cubeburst
