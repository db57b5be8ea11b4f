#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// The difficulty of this run: the band that the player chose, and within each band a sub-setting
/// that rises with cleared levels and falls with deaths. Nothing of it is saved.
class DynamicDifficultyManager : public Component {
    DECLARE_COMPONENT(DynamicDifficultyManager, Component);

public:
    enum class DifficultyRange { easy, medium, hard };

    inline static Ref<DynamicDifficultyManager> instance;

    /// The step between neighbouring multipliers. From 0.25 on, the lowest would not be positive.
    float m_Increment = 0.1f;
    int m_TimesToDieToLower = 3;
    /// The band.
    DifficultyRange m_DifficultySetting = DifficultyRange::medium;

    /// An enemy's health or damage at the current difficulty. Unchanged without a manager.
    static float Scaled(float value);
    /// The same value one step easier, for "RecalculateDifficulty". Unchanged without a manager.
    static float Rescaled(float value);

    /// Takes a band, 0 to 2, and ignores anything else.
    void DifficultySelected(int difficulty);
    float GetDifficulty() const { return m_DifficultyLevels[m_DifficultyIndex]; }
    /// The multiplier one step above the current one; at the top, the current one.
    float GetPreviousDifficulty() const;
    int GetDifficultyHighlight() const { return static_cast<int>(m_DifficultySetting); }

    /// For a cleared level.
    void IncrementDifficulty();
    /// Every death weakens the living enemies, whether or not it lowers the sub-setting.
    void IncrementDeath();
    void StartDifficulties();
    void AssignIncrements();
    void SendMessage();

private:
    static constexpr int kStepsPerBand = 3;
    static constexpr int kMiddle = 4;

    void OnCreate() override;
    DifficultyRange& SubSetting();
    int& Deaths();
    void MoveSubSetting(int steps);
    void RefreshIndex();

    std::array<float, 9> m_DifficultyLevels{};
    int m_DifficultyIndex = kMiddle;
    DifficultyRange m_EasySetting{}, m_MediumSetting{}, m_HardSetting{};
    // Since each band was last lowered
    int m_EasyDeaths = 0, m_MediumDeaths = 0, m_HardDeaths = 0;
};

} // namespace cubeburst
