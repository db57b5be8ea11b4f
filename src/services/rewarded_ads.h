#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class UIManager;

/// Who asks for a video. It decides what shows when the device is offline.
enum class RewardPlace { SaveMe, EarnAmmo, FreeCubes, powerUp };

/// The game's one way to a rewarded video.
class RewardedAds : public Component {
    DECLARE_COMPONENT(RewardedAds, Component);

public:
    using Callback = std::function<void()>;

    inline static Ref<RewardedAds> instance;

    /// When empty, the setting `adsAppKey`.
    std::string appKey;
    std::string placementID = "DefaultRewardedVideo";
    /// Set when a video fails to show. Its reader clears it.
    bool RewardFailedActive = false;

    /// `reward` runs for this video and for every later one, until another replaces it. `followUp`
    /// runs at once. Both are dropped when their owner is gone.
    void LoadRewardAd(Entity& owner, Callback reward, RewardPlace place, Callback followUp = {});
    /// Asks for a video, with the place and the callbacks of the last LoadRewardAd.
    void LoadRewarded();
    /// Gives the reward without a video when none is available.
    void ShowRewardAd();
    void ValidateIntegration();
    void ShowNoInternetPanel();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnPause(bool paused) override;

    Event<> giveReward, secundaryAction;
    Ref<UIManager> uiManager;
    RewardPlace rewardPlace = RewardPlace::SaveMe;
};

} // namespace cubeburst
