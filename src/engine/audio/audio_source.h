#pragma once

#include <memory>

#include "engine/audio/sound.h"
#include "engine/scene/component.h"

namespace cubeburst {

struct Voice;

/// How a sound fades between a source's two distances.
enum class RolloffMode { Logarithmic, Linear };

/// Plays sounds from its object. Its fields may change at any time, except that a new `clip` waits
/// for the next Play. It falls silent when it is switched off.
class AudioSource : public Component {
    DECLARE_COMPONENT(AudioSource, Component);

public:
    static constexpr float kUsualMinDistance = 5;
    static constexpr float kUsualMaxDistance = 80;

    Asset<Sound> clip;
    float volume = 1;
    float pitch = 1; // also the speed; 0 holds the sound
    bool loop = false;
    bool mute = false;
    /// Plays whenever it is switched on.
    bool playOnAwake = false;
    /// 0 is heard the same from everywhere, 1 from the object's place.
    float spatialBlend = 0;
    RolloffMode rolloffMode = RolloffMode::Logarithmic;
    float minDistance = kUsualMinDistance; // full volume within this
    float maxDistance = kUsualMaxDistance; // silent beyond this
    /// 0..256. When too much plays at once, the higher numbers go unheard first.
    int priority = 128;

    // Only carried, for snapshots.
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    float reverbZoneMix = 1;
    float dopplerLevel = 1;
    float spread = 0;

    /// Starts `clip` from its beginning.
    void Play();
    /// Makes the sound the `clip` and plays it.
    void PlayClip(const Asset<Sound>& sound);
    void PlayDelayed(float seconds);
    /// Plays a sound on top of whatever this source is playing.
    void PlayOneShot(const Asset<Sound>& sound, float volumeScale = 1);
    /// Ends the one-shots too.
    void Stop();
    void Pause();
    /// Carries on after Pause.
    void Resume();
    /// False while paused. It follows the length and the pitch, with or without a device.
    bool IsPlaying() const;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<Voice> Begin(const Asset<Sound>& sound);
    void SetPaused(bool paused);

    std::weak_ptr<Voice> clipVoice;
    std::vector<std::weak_ptr<Voice>> voices;
};

/// The ears. The one switched on last counts; without any, the object tagged MainCamera hears.
class AudioListener : public Component {
    DECLARE_COMPONENT(AudioListener, Component);

private:
    void OnEnable() override;
};

} // namespace cubeburst
