/*
 * Starts voices in AudioSystem and steers them for one object. The system owns the voices and
 * reads the source's fields as they play; the source keeps weak pointers, through which it stops
 * and pauses them. `clipVoice` is the one that Play replaces, while one-shots are found in
 * `voices` alone.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"

namespace cubeburst {

COMPONENT(AudioSource) {
    FIELDS(clip, volume, pitch, loop, mute, playOnAwake, spatialBlend, rolloffMode, minDistance,
           maxDistance, priority);
    FIELDS(bypassEffects, bypassListenerEffects, bypassReverbZones, reverbZoneMix, dopplerLevel,
           spread);
    READOUT(isPlaying, IsPlaying);
    OPERATIONS(Play, PlayClip, PlayDelayed, Stop, Pause, Resume);
}

void AudioSource::Play() {
    PlayDelayed(0);
}

void AudioSource::PlayClip(const Asset<Sound>& sound) {
    clip = sound;
    Play();
}

void AudioSource::PlayDelayed(float seconds) {
    // Cuts off the clip that was playing but leaves the one-shots ringing.
    if (const auto old = clipVoice.lock()) old->stopped = true;
    const std::shared_ptr<Voice> voice = Begin(clip);
    clipVoice = voice;
    if (!voice) return;
    // Lets the source's `loop` apply, which one-shots ignore.
    voice->isOneShot = false;
    voice->delay = seconds;
}

void AudioSource::PlayOneShot(const Asset<Sound>& sound, float volumeScale) {
    // The source's own `volume` is multiplied in later, when the system works out the gain.
    if (const auto voice = Begin(sound)) voice->volume = volumeScale;
}

void AudioSource::Stop() {
    for (const std::weak_ptr<Voice>& own : std::exchange(voices, {})) {
        if (const auto voice = own.lock()) voice->stopped = true;
    }
}

void AudioSource::Pause() {
    SetPaused(true);
}

void AudioSource::Resume() {
    SetPaused(false);
}

bool AudioSource::IsPlaying() const {
    return std::ranges::any_of(voices, [](const std::weak_ptr<Voice>& own) {
        const auto voice = own.lock();
        return voice && !voice->paused && !voice->IsOver();
    });
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

std::shared_ptr<Voice> AudioSource::Begin(const Asset<Sound>& sound) {
    if (!sound || !IsEnabled() || !object().IsActive()) return nullptr;
    // Voices that the system has dropped are cleared out here, or the list would grow with each
    // sound.
    std::erase_if(voices, [](const std::weak_ptr<Voice>& own) { return own.expired(); });
    std::shared_ptr<Voice> voice = AudioSystem::Current().Start(sound);
    voice->source = this;
    voices.push_back(voice);
    return voice;
}

void AudioSource::SetPaused(bool paused) {
    // Reaches the voices that exist now; one started afterwards is not paused.
    for (const std::weak_ptr<Voice>& own : voices) {
        if (const auto voice = own.lock()) voice->paused = paused;
    }
}

COMPONENT(AudioListener) {}

void AudioListener::OnEnable() {
    // Nothing is undone on switching off: AudioSystem::Ears drops listeners that no longer run
    // when it comes upon them.
    AudioSystem::Current().AddListener(*this);
}

} // namespace cubeburst
