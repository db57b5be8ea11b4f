#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// The percentages by which the first levels can be tuned without a new build; 25 means +25 %.
/// Content and the balance document name them like `level3_aiDamage`.
class BalanceCentral : public Component {
    DECLARE_COMPONENT(BalanceCentral, Component);

public:
    enum class Kind {
        numberOfClips,
        ammoDrops,
        aiDamage,
        aiHealthPoints,
        healthPacks,
        playerSpeed
    };

    inline static Ref<BalanceCentral> instance;

    /// Takes the place of the setting `balanceUrl`, unless empty.
    std::string dynamicBalanceURL;
    std::string balanceSettingsFileName; // only carried

    /// The value, plus that percentage of it cut to a whole number.
    static float Raised(float value, float percent);
    static int Raised(int value, float percent);
    /// As a dropped gun's ammunition is raised: the percentage times the value, then a hundredth
    /// of that, so that no share of a hundred is rounded on the way (84 at 75 % gives 147).
    static int RaisedWhole(int value, float percent);

    const std::string& DynamicBalanceURL() const;
    /// Reads and caches a new document. False, with nothing changed, unless it is a JSON object
    /// whose percentages are all usable: above -100 and at most 1000.
    bool UseNewSettings(const std::string& jsonText);
    /// Reads the cached document, or failing that the built-in one.
    void UseCurrentSettings();

    // For the active scene; 0 outside the tuned levels.
    float GetNumberOfClips() const { return Percentage(Kind::numberOfClips); }
    float GetAmmoDrops() const { return Percentage(Kind::ammoDrops); }
    float GetAIDamage() const { return Percentage(Kind::aiDamage); }
    float GetAIHealthPoints() const { return Percentage(Kind::aiHealthPoints); }
    float GetHealthPacks() const { return Percentage(Kind::healthPacks); }
    float GetPlayerSpeed() const { return Percentage(Kind::playerSpeed); }

private:
    static constexpr int kTunedLevels = 6;
    static constexpr int kKinds = 6;
    static constexpr int kValueCount = kTunedLevels * kKinds;

    /// In the order of `percentages`.
    static const std::vector<std::string>& ValueNames();

    void OnCreate() override;
    bool Use(std::string jsonText);
    /// False when a percentage is unusable. Only with `keep` does it change any.
    bool ParseJson(const Value& document, bool keep);
    float Percentage(Kind kind) const;

    std::array<float, kValueCount> percentages{};
    std::string jsonToRead; // the document last used
};

/// Downloads the balance document when it starts.
class LoadBalanceSettings : public Component {
    DECLARE_COMPONENT(LoadBalanceSettings, Component);

private:
    void OnStart() override;
};

} // namespace cubeburst
