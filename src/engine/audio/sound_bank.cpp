#include "engine/audio/sound_bank.h"

#include <algorithm>

#include "engine/audio/synthesiser.h"

namespace cubeburst {
namespace {

SoundBank::Pcm ToPcm(const std::vector<float>& samples) {
    SoundBank::Pcm pcm(samples.size());
    std::ranges::transform(samples, pcm.begin(), [](float sample) {
        return static_cast<std::int16_t>(sample * INT16_MAX);
    });
    return pcm;
}

} // namespace

SoundBank::SoundBank() : worker([this](const std::stop_token& stop) { Work(stop); }) {}

void SoundBank::Order(const Key& recipe) {
    if (ordered.contains(recipe)) return;
    std::packaged_task<Pcm()> task([recipe] { return ToPcm(Synthesise(*recipe)); });
    ordered[recipe] = task.get_future();
    const std::scoped_lock lock(mutex);
    queue.push_back({recipe.get(), std::move(task)});
    wake.notify_one();
}

SoundBank::Pcm SoundBank::Take(const Key& recipe, bool wait) {
    Order(recipe);
    {
        const std::scoped_lock lock(mutex);
        const auto job = std::ranges::find(queue, recipe.get(), &Job::recipe);
        if (job != queue.end()) std::rotate(queue.begin(), job, std::next(job));
    }
    if (!wait && ordered[recipe].wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return {};
    return ordered.extract(recipe).mapped().get();
}

void SoundBank::Work(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    while (wake.wait(lock, stop, [this] { return !queue.empty(); }) && !stop.stop_requested()) {
        Job job = std::move(queue.front());
        queue.pop_front();
        lock.unlock();
        job.task();
        lock.lock();
    }
}

} // namespace cubeburst
