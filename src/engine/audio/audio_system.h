#pragma once

#include <memory>
#include <vector>

#include "engine/audio/voice.h"
#include "engine/scene/system.h"

namespace cubeburst {

class Speakers;

enum class AudioOutput { Silent, Device, Loopback };

/// Keeps the time of every playing sound and, when there is a device, lets the most important be
/// heard.
class AudioSystem : public SingleSystem<AudioSystem> {
public:
    explicit AudioSystem(AudioOutput output = AudioOutput::Silent);
    ~AudioSystem() override;

    float masterVolume = 1;
    bool paused = false;

    /// Changes the output. A device that cannot be opened leaves the game silent.
    void Connect(AudioOutput output);
    std::shared_ptr<Voice> Start(const Asset<Sound>& sound);
    void AddListener(AudioListener& listener);

    /// Whether the sound of that name is playing anywhere.
    bool IsPlaying(std::string_view soundName) const;
    /// The next stretch of the loopback output, left and right.
    std::vector<Vec2> Listen(float seconds);
    /// The sounds that the device holds ready: those of the scenes and the persistent objects,
    /// and any that a channel still plays.
    std::size_t SoundsHeld() const;

    void LoadProgressed() override;
    void Present() override;
    void SceneReplaced() override;

private:
    /// Has every sound that is loaded made ahead of its first use, the longest first.
    void PrepareLoaded();
    Ref<Object> Ears();
    bool IsHeld(const Voice& voice) const;
    void MakeHeard();
    void Advance(Voice& voice) const;

    std::unique_ptr<Speakers> speakers;
    std::vector<std::shared_ptr<Voice>> voices;
    std::vector<Ref<AudioListener>> listeners;
    Ref<Object> camera;
};

} // namespace cubeburst
