#pragma once

#include "engine/audio/sound.h"

/// Sounds that need no source of their own, and the controls over all sound. An empty asset plays
/// nothing. Sound runs on real time: the time scale neither slows nor stops it.
namespace cubeburst::Audio {

/// Heard the same from everywhere. It outlasts a change of scene.
void PlayOneShot(const Asset<Sound>& sound, float volume = 1, float pitch = 1);
/// Heard from a point in the world.
void PlayAt(const Asset<Sound>& sound, Vec3 point, float volume = 1, float pitch = 1);

/// 0..1.
float MasterVolume();
void SetMasterVolume(float volume);
/// Holds every sound where it is.
bool IsPaused();
void SetPaused(bool paused);

} // namespace cubeburst::Audio
