#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Text;
class WeaponImageSwap;

/// A scene's HUD texts, for the player, the weapons and the level to write into.
class UIInformationManager : public Component {
    DECLARE_COMPONENT(UIInformationManager, Component);

public:
    inline static Ref<UIInformationManager> instance;
    static const Ref<UIInformationManager>& Instance() { return instance; }

    Ref<Text> m_LevelText, m_TimerText, m_EnemyText, m_HealthText, m_AmmoText, m_ArmorText;
    Ref<Text> m_LevelCompleteEnemyText, m_LevelCompleteTimerText, m_LevelCompletedInTimeText,
        m_LevelCompleteWeaponText;
    Ref<WeaponImageSwap> m_CongratsWeaponImage;
    Ref<Object> SkipTutorialButton;
    /// Shown once the level's time goal has run out, and its weapon can no longer be won.
    Ref<Object> m_OutOfTime;

    void SkipTutorial();

private:
    void OnCreate() override;
};

} // namespace cubeburst
