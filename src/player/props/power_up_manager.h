#pragma once

#include "engine/prelude.h"
#include "frame/back_button.h"
#include "player/props/power_up.h"
#include "services/ad_status_callback.h"

namespace cubeburst {

class FPSPlayer;
class FPSRigidBodyWalker;
class Image;
class Text;
class UIManager;
struct Texture;

/// The day's power-up offer. A declined one comes back once, as a last chance.
class PowerUpManager : public Component, public IPopup, public AdStatusCallback {
    DECLARE_COMPONENT(PowerUpManager, Component);

public:
    struct PanelEarn {
        DECLARE_RECORD(PanelEarn);

        Ref<Object> main, buttonGameObject, noThanksGameObject, noInternetGameObject;

        void SetActive(bool value) const { Switch(main, value); }
        /// Offline, a notice and the close button take the place of the two choices.
        void SetActive(bool value, bool online, const Ref<Object>& closeButton) const;
    };

    PowerUp::Type powerupType = PowerUp::Type::none;
    Ref<Text> title, PowerUptitle;
    Ref<Image> image;
    Asset<Texture> spriteSpecialBullet, spriteDoubleDamage, spriteBodyArmor, spriteSprint;
    PanelEarn panelEarn;
    Ref<Object> panelCongratulations, closeButton;

    void EarnPowerUp() { GiveReward(); }
    void GiveReward();
    void NoThanks();
    void AdFailed();
    void RemovePopup() override { NoThanks(); }
    void onVideoAdWatched(VideoResult) override { Log::Debug("Give Reward"); }
    void onVideoFailed() override { Log::Debug("Video failed"); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override { BackButton::RemovePopup(*this); }
    void Present();
    Routine CloseLater();

    Ref<UIManager> UI;
    std::string usualTitle;
};

/// A HUD icon that is in colour while its power-up is active.
class PowerUpSwapScript : public Component {
    DECLARE_COMPONENT(PowerUpSwapScript, Component);

public:
    PowerUp::Type m_Type = PowerUp::Type::none;
    Asset<Texture> m_Colour, m_Grey;

private:
    void OnEnable() override;
};

/// A panel of free boosts. The game stands still while it shows.
class SuitUpgrade : public Component {
    DECLARE_COMPONENT(SuitUpgrade, Component);

public:
    float newHealth = 100, healthToAdd = 100;
    int newWalkSpeed = 6, newSpeed = 12, newJumpSpeed = 5;
    Ref<Object> suitUpgradeCanvas;
    // Each button's face before and after it is taken
    Ref<Object> button1Ad, button2Ad, button3Ad, button4Ad, button5Ad, button6Ad;
    Ref<Object> button1Earned, button2Earned, button3Earned, button4Earned, button5Earned,
        button6Earned;

    void HealthBoost();
    void SpeedBoost();
    void JumpBoost();
    void OtherBoost() { ShowTaken(button4Ad, button4Earned); }
    void AnotherBoost() { ShowTaken(button5Ad, button5Earned); }
    void DamageBoost() { ShowTaken(button6Ad, button6Earned); }
    void Close();

private:
    void OnEnable() override;
    static void ShowTaken(const Ref<Object>& offered, const Ref<Object>& earned);

    Ref<FPSPlayer> player;
    Ref<FPSRigidBodyWalker> playerWalker;
    float pausedTime = 0; // the time scale to go back to
};

} // namespace cubeburst
