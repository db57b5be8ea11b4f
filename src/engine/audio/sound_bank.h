#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace cubeburst {

struct Recipe;

/// Synthesises sounds on threads of their own, so that none costs a frame. It holds no sound alive:
/// one that nobody uses any more by its turn is passed over, and its samples are dropped.
class SoundBank {
public:
    using Key = std::shared_ptr<const Recipe>;
    using Pcm = std::vector<std::int16_t>;
    struct Made {
        Key recipe;
        Pcm pcm;
    };

    SoundBank();

    /// Puts the sound at the back of the queue, unless it is there or made and not yet handed over.
    void Order(const Key& recipe);
    /// Hands over what is made.
    std::vector<Made> TakeMade();
    /// Hands over one sound's samples. Unless told to wait, it gives none for a sound that is not
    /// ready and moves it to the front of the queue.
    Pcm Take(const Key& recipe, bool wait);

private:
    using Weak = std::weak_ptr<const Recipe>;

    void Work(const std::stop_token& stop);
    /// The first sound in the queue that may be made now.
    std::deque<Weak>::iterator NextTurn();

    std::mutex mutex; // guards everything below but the workers
    std::condition_variable_any wake;
    std::condition_variable finished;
    std::deque<Weak> queue;
    /// Ordered and not yet handed over: queued, being made, or made.
    std::set<Weak, std::owner_less<>> ordered;
    std::map<Weak, Pcm, std::owner_less<>> made;
    bool makingLong = false; // by one of the workers
    std::vector<std::jthread> workers;
};

} // namespace cubeburst
