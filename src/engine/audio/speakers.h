#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/audio/sound_bank.h"
#include "engine/core/math.h"

namespace cubeburst {

struct Voice;

/// The sound device and its channels. There is one at a time.
class Speakers {
public:
    static constexpr int kChannels = 64;

    /// Null when there is no device. A loopback device plays into Listen.
    static std::unique_ptr<Speakers> Open(bool loopback);
    ~Speakers();

    /// Gets a sound ready ahead of its first use. A loopback device waits for it, as it does for
    /// every sound, so that what it plays does not depend on the machine's speed.
    void Prepare(const SoundBank::Key& recipe);
    /// Loads what the bank has made into the device, and frees the sounds that nobody can play any
    /// more once no channel is heard with them.
    void Update();
    /// Gives the voice a channel as soon as its sound is ready, and keeps that channel up to date.
    void Play(Voice& voice, bool held);
    /// Takes the voice's channel back. Unless it is cut, the last samples ring out.
    void Release(Voice& voice, bool cut);

    /// The next stretch of a loopback device's output, left and right.
    std::vector<Vec2> Listen(float seconds);
    /// The sounds whose samples the device holds.
    std::size_t SoundsHeld() const { return buffers.size(); }

private:
    struct Channel {
        unsigned source = 0;
        unsigned buffer = 0;
        bool taken = false;
        bool silenced = false;
        std::chrono::steady_clock::time_point silencedAt;
    };

    explicit Speakers(bool loopback);

    /// 0 while the sound is not ready.
    unsigned BufferOf(const SoundBank::Key& recipe);
    unsigned Load(const SoundBank::Key& recipe, const SoundBank::Pcm& pcm);
    /// False while a channel is still heard with the buffer, or when the device refuses to free it.
    bool Unload(unsigned buffer);
    void Assign(Voice& voice);

    bool loopback;
    std::vector<Channel> channels;
    /// The device's copy is the only one that is kept of a sound.
    std::map<std::weak_ptr<const Recipe>, unsigned, std::owner_less<>> buffers;
    /// Those that the device has refused to free, each warned of once.
    std::set<unsigned> refused;
    SoundBank bank;
};

} // namespace cubeburst
