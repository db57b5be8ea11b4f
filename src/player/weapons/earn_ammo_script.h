#pragma once

#include "engine/prelude.h"
#include "services/ad_status_callback.h"

namespace cubeburst {

class Text;
class Weapon;

/// The HUD's notice of free ammunition, which it also hands out.
class EarnAmmoScript : public Component, public AdStatusCallback {
    DECLARE_COMPONENT(EarnAmmoScript, Component);

public:
    Ref<Text> freeAmmoText;
    // Hidden while the notice shows
    Ref<Text> earnAmmoText;
    Ref<Object> adIcon;
    float secondsToDisappearIndicator = 0;
    Ref<Weapon> m_WeaponToReward;

    bool RewardAmmo() { return GiveReward(); }
    /// Adds to the pool of the weapon in the hand. False when there is no such pool.
    bool GiveReward();
    void ShowTemporalIndicator();

    void onVideoAdWatched(VideoResult) override { Log::Debug("Give Reward"); }
    void onVideoFailed() override { Log::Debug("Video failed"); }

private:
    void OnDisable() override { ShowFace("Free ammo", true); }
    void ShowFace(const char* caption, bool offering) const;
    Routine TurnIndicatorOff();
};

} // namespace cubeburst
