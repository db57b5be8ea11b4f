#include "engine/audio/sound_bank.h"

#include <malloc.h>

#include <algorithm>

#include "engine/audio/recipe.h"
#include "engine/audio/synthesiser.h"

namespace cubeburst {
namespace {

/// One worker makes the long loops while the other gets through the short sounds.
constexpr int kWorkers = 2;
/// Samples; a loop this long takes several times its size in working memory while it is made.
constexpr std::size_t kLongSound = 1 << 18;

bool IsLong(const Recipe& recipe) {
    return recipe.length * static_cast<float>(kSampleRate) >= static_cast<float>(kLongSound);
}

SoundBank::Pcm ToPcm(const std::vector<float>& samples) {
    SoundBank::Pcm pcm(samples.size());
    std::ranges::transform(samples, pcm.begin(), [](float sample) {
        return static_cast<std::int16_t>(sample * INT16_MAX);
    });
    return pcm;
}

bool SameSound(const std::weak_ptr<const Recipe>& weak, const SoundBank::Key& recipe) {
    return !weak.owner_before(recipe) && !recipe.owner_before(weak);
}

} // namespace

SoundBank::SoundBank() {
    for (int i = 0; i < kWorkers; ++i)
        workers.emplace_back([this](const std::stop_token& stop) { Work(stop); });
}

void SoundBank::Order(const Key& recipe) {
    const std::scoped_lock lock(mutex);
    if (!ordered.insert(recipe).second) return;
    queue.push_back(recipe);
    wake.notify_one();
}

std::vector<SoundBank::Made> SoundBank::TakeMade() {
    std::vector<Made> handed;
    const std::scoped_lock lock(mutex);
    for (auto& [weak, pcm] : made) {
        ordered.erase(weak);
        if (Key recipe = weak.lock()) handed.push_back({std::move(recipe), std::move(pcm)});
    }
    made.clear();
    return handed;
}

SoundBank::Pcm SoundBank::Take(const Key& recipe, bool wait) {
    std::unique_lock lock(mutex);
    if (ordered.insert(recipe).second) {
        queue.push_front(recipe);
        wake.notify_one();
    } else if (const auto queued = std::ranges::find_if(
                   queue, [&](const Weak& weak) { return SameSound(weak, recipe); });
               queued != queue.end()) {
        std::rotate(queue.begin(), queued, std::next(queued));
    }
    if (wait) finished.wait(lock, [&] { return made.contains(recipe); });
    const auto ready = made.find(recipe);
    if (ready == made.end()) return {};
    Pcm pcm = std::move(ready->second);
    made.erase(ready);
    ordered.erase(recipe);
    return pcm;
}

std::deque<SoundBank::Weak>::iterator SoundBank::NextTurn() {
    if (!makingLong) return queue.begin();
    // Two long loops made at once would double the working memory at a load's peak.
    return std::ranges::find_if(queue, [](const Weak& weak) {
        const Key recipe = weak.lock();
        return !recipe || !IsLong(*recipe);
    });
}

void SoundBank::Work(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    while (wake.wait(lock, stop, [this] { return NextTurn() != queue.end(); }) &&
           !stop.stop_requested()) {
        const auto turn = NextTurn();
        const Weak next = std::move(*turn);
        queue.erase(turn);
        const Key recipe = next.lock();
        if (!recipe) {
            ordered.erase(next);
            continue;
        }
        const bool isLong = IsLong(*recipe);
        makingLong = makingLong || isLong;
        lock.unlock();
        Pcm pcm = ToPcm(Synthesise(*recipe));
#ifdef __GLIBC__
        // The heap keeps what is freed (see renderer.cpp), and would hold on to the working
        // memory of the longest loop for the whole run.
        if (isLong) malloc_trim(0);
#endif
        lock.lock();
        if (isLong) {
            makingLong = false;
            wake.notify_all();
        }
        made[next] = std::move(pcm);
        finished.notify_all();
    }
}

} // namespace cubeburst
