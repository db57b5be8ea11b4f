/*
 * Shows a card in place of a rewarded video and raises the events of one. Show merely records the
 * placement; Update then opens the card, holds the game's time at zero while real time counts
 * down, and closes it.
 */
#include "platform/videos.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "platform/platform.h"

namespace cubeburst {

void HouseVideos::Initialise(const std::string&) {
    ready = Content::Exists(std::string("templates/") + kCardTemplate);
}

void HouseVideos::ValidateIntegration() {
    Log::Info("The house card is {}", ready ? "ready" : "not ready");
}

void HouseVideos::Show(const std::string& wanted) {
    if (IsAvailable())
        placement = wanted;
    else
        Platform::Current().Later([failed = showFailed] { failed("No video is available"); });
}

void HouseVideos::Update() {
    // A pending placement makes the service unavailable, so the change is announced before the
    // card opens, and again in the Update after it closes.
    if (announcedAvailable != IsAvailable()) {
        announcedAvailable = !announcedAvailable;
        availabilityChanged(announcedAvailable);
    }
    if (!placement) return;
    if (!secondsLeft) Open();
    // Whatever speed the game asks for meanwhile is the one that it gets back.
    if (Time::Scale() > 0) gameTimeScale = Time::Scale();
    Time::SetScale(0);
    if (!hidden) *secondsLeft -= Time::RealDelta();
    if (*secondsLeft <= 0) Close();
}

void HouseVideos::Open() {
    secondsLeft = kSeconds;
    // Stays zero unless Update sees a running speed, so a game that was already paused is handed
    // back paused.
    gameTimeScale = 0;
    card = Instantiate(Template(kCardTemplate));
    card->KeepAcrossLoads();
    Audio::SetPaused(true);
    opened();
    started();
}

void HouseVideos::Close() {
    // Emptied before the events, so that their handlers can already call Show for the next video.
    const std::string watched = *std::exchange(placement, std::nullopt);
    secondsLeft.reset();
    Destroy(card);
    Time::SetScale(gameTimeScale);
    Audio::SetPaused(false);
    ended();
    rewarded(watched);
    closed();
}

} // namespace cubeburst
