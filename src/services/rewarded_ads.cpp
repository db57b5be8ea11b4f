/*
 * Plays rewarded videos through the platform's video service and passes the service's events on to
 * whoever asked last. The first instance registers the listeners when it is created and
 * initialises the service when it starts. A request stores its place and callbacks, then asks for
 * a video or opens the offline panel. The reward arrives later through an event, so what runs is
 * whatever giveReward holds at that moment.
 */
#include "services/rewarded_ads.h"

#include "engine/content/settings.h"
#include "frame/internet_ping.h"
#include "frame/locator.h"
#include "frame/ui/ui_manager.h"
#include "platform/platform.h"
#include "platform/videos.h"
#include "player/revive.h"

namespace cubeburst {

namespace {

Videos& Service() {
    return *Platform::Current().videos;
}

// Clearing first leaves at most one callback in the event, so an earlier requester isn't rewarded
// for a later video. An empty callback leaves the event empty.
void Replace(Event<>& event, Entity& owner, RewardedAds::Callback callback) {
    event.Clear();
    if (callback) event.Add(owner, std::move(callback));
}

} // namespace

COMPONENT(RewardedAds) {
    FIELDS(appKey, placementID, rewardPlace, RewardFailedActive);
    OPERATIONS(LoadRewarded, ShowRewardAd, ValidateIntegration, ShowNoInternetPanel);
}

void RewardedAds::OnCreate() {
    // A later copy stops here and registers no listeners, so one reported reward runs giveReward
    // on one component.
    if (instance) return;
    instance = this;
    object().KeepAcrossLoads();

    Videos& videos = Service();
    videos.availabilityChanged.Add(
        *this, [](bool available) { Log::Debug("TST_AVAILABILITY CHANGED {}", available); });
    videos.started.Add(*this, [] { Log::Debug("TST_ REWARD SHOWN"); });
    videos.rewarded.Add(*this, [this](const std::string& placement) {
        Log::Debug("TST_ GIVE REWARD {}", placement);
        giveReward();
    });
    videos.showFailed.Add(*this, [this](const std::string& error) {
        RewardFailedActive = true;
        Log::Debug("TST_ Rewarded FAILED: {}", error);
    });
}

void RewardedAds::OnStart() {
    if (instance != this) return;
    if (appKey.empty()) appKey = Settings::Get("adsAppKey");
    Service().Initialise(appKey);
}

void RewardedAds::OnPause(bool paused) {
    if (instance == this) Service().SetApplicationPaused(paused);
}

void RewardedAds::LoadRewardAd(Entity& owner, Callback reward, RewardPlace place,
                               Callback followUp) {
    Log::Debug("TST_ Request Chocolate Reward{}...", followUp ? "2" : "");
    // The place and both callbacks must be stored before LoadRewarded, which reads the place when
    // offline and runs secundaryAction before it returns.
    rewardPlace = place;
    Replace(giveReward, owner, std::move(reward));
    Replace(secundaryAction, owner, std::move(followUp));
    LoadRewarded();
}

void RewardedAds::LoadRewarded() {
    if (InternetConnection::instance && InternetConnection::instance->HasConnection()) {
        Service().Show(placementID);
    } else {
        ShowNoInternetPanel();
    }
    // Runs on both branches and doesn't wait for the reward. The event isn't cleared here, so a
    // direct call to LoadRewarded repeats the last follow-up.
    secundaryAction();
}

void RewardedAds::ShowRewardAd() {
    if (Service().IsAvailable()) {
        Log::Debug("TST_ Show Reward Ad...");
        Service().Show(placementID);
    } else {
        Log::Debug("TST_ GIVE REWARD CAUSE THERE IS NO FILL");
        giveReward();
    }
}

void RewardedAds::ValidateIntegration() {
    Service().ValidateIntegration();
}

void RewardedAds::ShowNoInternetPanel() {
    if (!Locator::Fetch(uiManager)) return;
    switch (rewardPlace) {
    case RewardPlace::SaveMe:
        if (uiManager->saveMe) uiManager->saveMe->isPaused = true;
        break;
    case RewardPlace::EarnAmmo:
        Switch(uiManager->pausePanel, true);
        Time::SetScale(0);
        break;
    case RewardPlace::FreeCubes: uiManager->object().SetActive(true); break;
    case RewardPlace::powerUp: break;
    }
    Switch(uiManager->noInternetPopUp, true);
}

} // namespace cubeburst
