/*
 * Starts voices that have no source and passes the overall volume and pause on to AudioSystem.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_system.h"

namespace cubeburst::Audio {
namespace {

void Play(const Asset<Sound>& sound, Vec3 point, float spatialBlend, float volume, float pitch) {
    // A voice is held while its pitch is 0 or less, and without a source nothing here would raise
    // it again, so it would never end.
    if (!sound || pitch <= 0) return;
    // The reference outlives the returned pointer because the system keeps its own in `voices`.
    Voice& voice = *AudioSystem::Current().Start(sound);
    voice.position = point;
    voice.spatialBlend = spatialBlend;
    voice.volume = volume;
    voice.pitch = pitch;
}

} // namespace

void PlayOneShot(const Asset<Sound>& sound, float volume, float pitch) {
    Play(sound, {}, 0, volume, pitch);
}

void PlayAt(const Asset<Sound>& sound, Vec3 point, float volume, float pitch) {
    Play(sound, point, 1, volume, pitch);
}

float MasterVolume() {
    return AudioSystem::Current().masterVolume;
}

void SetMasterVolume(float volume) {
    AudioSystem::Current().masterVolume = Clamp01(volume);
}

bool IsPaused() {
    return AudioSystem::Current().paused;
}

void SetPaused(bool paused) {
    AudioSystem::Current().paused = paused;
}

} // namespace cubeburst::Audio
