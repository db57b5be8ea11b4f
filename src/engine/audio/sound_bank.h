#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace cubeburst {

struct Recipe;

/// Synthesises sounds on a thread of its own, so that none costs a frame.
class SoundBank {
public:
    using Key = std::shared_ptr<const Recipe>;
    using Pcm = std::vector<std::int16_t>;

    SoundBank();

    /// Puts the sound at the back of the queue.
    void Order(const Key& recipe);
    /// Hands the samples over. Unless told to wait, it gives none for a sound that is not ready and
    /// moves it to the front of the queue.
    Pcm Take(const Key& recipe, bool wait);

private:
    struct Job {
        const Recipe* recipe;
        std::packaged_task<Pcm()> task;
    };

    void Work(const std::stop_token& stop);

    std::map<Key, std::future<Pcm>> ordered;
    std::mutex mutex; // guards `queue`
    std::condition_variable_any wake;
    std::deque<Job> queue;
    std::jthread worker;
};

} // namespace cubeburst
