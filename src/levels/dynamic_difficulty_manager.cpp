/*
 * Turns the chosen band and the sub-setting inside it into one index into nine multipliers, by
 * which enemy values are scaled. GetDifficulty reads only the stored index, so a change of band or
 * sub-setting takes effect once RefreshIndex has run. Each band keeps its own sub-setting and
 * death count, so returning to a band resumes where it stood. A death may lower the sub-setting
 * and then tells the enemies to recalculate, while IncrementDifficulty sends no message.
 */
#include "levels/dynamic_difficulty_manager.h"

#include "enemies/enemy_manager.h"
#include "enemies/ground/enemy.h"
#include "frame/locator.h"

namespace cubeburst {

COMPONENT(DynamicDifficultyManager) {
    FIELDS(m_Increment, m_DifficultyLevels, m_DifficultySetting, m_EasySetting, m_MediumSetting,
           m_HardSetting, m_TimesToDieToLower, m_EasyDeaths, m_MediumDeaths, m_HardDeaths);
    OPERATIONS(DifficultySelected, IncrementDifficulty, IncrementDeath, StartDifficulties);
    READOUT(difficulty, GetDifficulty);
}

void DynamicDifficultyManager::OnCreate() {
    // A manager created while the instance is set leaves it and the Locator entry alone, but still
    // sets up its own table.
    if (!instance) {
        instance = this;
        Locator::Add(*this);
    }
    StartDifficulties();
    AssignIncrements();
    m_DifficultySetting = DifficultyRange::medium;
    RefreshIndex();
}

float DynamicDifficultyManager::Scaled(float value) {
    return instance ? value * instance->GetDifficulty() : value;
}

float DynamicDifficultyManager::Rescaled(float value) {
    if (!instance) return value;
    // Takes the higher neighbour's multiplier out and puts the current one in. With 1 above and
    // 0.9 current, 100 becomes 100 / 1 * 0.9 = 90. At the top index both are equal and the value
    // stays as it is.
    return Divide(value, instance->GetPreviousDifficulty(), value) * instance->GetDifficulty();
}

void DynamicDifficultyManager::DifficultySelected(int difficulty) {
    if (difficulty < 0 || difficulty > static_cast<int>(DifficultyRange::hard)) return;
    m_DifficultySetting = static_cast<DifficultyRange>(difficulty);
    RefreshIndex();
}

float DynamicDifficultyManager::GetPreviousDifficulty() const {
    const int top = static_cast<int>(m_DifficultyLevels.size()) - 1;
    return m_DifficultyLevels[std::min(m_DifficultyIndex + 1, top)];
}

void DynamicDifficultyManager::IncrementDifficulty() {
    if (SubSetting() != DifficultyRange::hard) MoveSubSetting(1);
}

void DynamicDifficultyManager::IncrementDeath() {
    // The death is counted before the comparison, so with the default limit of 3 the third death
    // lowers the band. The count is reset only when the sub-setting really moves down; at easy it
    // goes on growing.
    if (++Deaths() >= m_TimesToDieToLower && SubSetting() != DifficultyRange::easy) {
        Deaths() = 0;
        MoveSubSetting(-1);
    }
    // Comes after the move, so that the enemies read the new multiplier.
    SendMessage();
}

void DynamicDifficultyManager::StartDifficulties() {
    m_EasySetting = m_MediumSetting = m_HardSetting = DifficultyRange::medium;
}

void DynamicDifficultyManager::AssignIncrements() {
    m_DifficultyLevels[kMiddle] = 1;
    // Works outwards from the middle, each entry building on the neighbour written just before.
    // With an increment of 0.1 the table runs from about 0.6 at index 0 through 1 at index 4 to
    // about 1.4 at index 8.
    for (int step = 1; step <= kMiddle; ++step) {
        m_DifficultyLevels[kMiddle - step] = m_DifficultyLevels[kMiddle - step + 1] - m_Increment;
        m_DifficultyLevels[kMiddle + step] = m_DifficultyLevels[kMiddle + step - 1] + m_Increment;
    }
}

void DynamicDifficultyManager::SendMessage() {
    const Ref<EnemyManager> manager = Locator::Get<EnemyManager>();
    if (!manager) return;
    // Loops over a copy, so an enemy that joins or leaves the list while handling the message
    // cannot invalidate the iteration.
    for (const Ref<Enemy>& enemy : std::vector(manager->enemies)) {
        if (enemy) enemy->object().Send("RecalculateDifficulty");
    }
}

DynamicDifficultyManager::DifficultyRange& DynamicDifficultyManager::SubSetting() {
    // The array must follow the order of the enum. It lives only for this statement, but it holds
    // pointers, so the returned reference is to the member itself.
    return *std::array{&m_EasySetting, &m_MediumSetting, &m_HardSetting}.at(
        GetDifficultyHighlight());
}

int& DynamicDifficultyManager::Deaths() {
    return *std::array{&m_EasyDeaths, &m_MediumDeaths, &m_HardDeaths}.at(GetDifficultyHighlight());
}

void DynamicDifficultyManager::MoveSubSetting(int steps) {
    // Nothing is clamped here: callers first check that the sub-setting is not already at the end
    // towards which it moves.
    SubSetting() = static_cast<DifficultyRange>(static_cast<int>(SubSetting()) + steps);
    RefreshIndex();
}

void DynamicDifficultyManager::RefreshIndex() {
    // Each band owns three neighbouring entries: medium with a hard sub-setting gives 3 * 1 + 2 =
    // 5, and hard with hard gives 8, the last one.
    m_DifficultyIndex = kStepsPerBand * GetDifficultyHighlight() + static_cast<int>(SubSetting());
}

} // namespace cubeburst
