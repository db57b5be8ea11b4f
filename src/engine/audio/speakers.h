#pragma once

#include <map>
#include <memory>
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

    /// Gets a sound ready ahead of its first use.
    void Prepare(const SoundBank::Key& recipe) { bank.Order(recipe); }
    /// Gives the voice a channel as soon as its sound is ready, and keeps that channel up to date.
    void Play(Voice& voice, bool held);
    /// Takes the voice's channel back. Unless it is cut, the last samples ring out.
    void Release(Voice& voice, bool cut);
    /// Frees the sounds that nobody can play any more.
    void ForgetUnused();

    /// The next stretch of a loopback device's output, left and right.
    std::vector<Vec2> Listen(float seconds);

private:
    struct Channel {
        unsigned source = 0;
        bool taken = false;
        bool silenced = false;
    };

    explicit Speakers(bool loopback);

    /// 0 while the sound is not ready.
    unsigned BufferOf(const SoundBank::Key& recipe);
    void Assign(Voice& voice);

    bool loopback;
    std::vector<Channel> channels;
    std::map<SoundBank::Key, unsigned> buffers;
    SoundBank bank;
};

} // namespace cubeburst
