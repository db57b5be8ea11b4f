#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Holds a number of the player's and the way in which a HUD should write it. It draws nothing.
class ValueText : public Component {
    DECLARE_COMPONENT(ValueText, Component);

public:
    Color textColor;
    float horizontalOffset = 0, verticalOffset = 0, fontScale = 0;

protected:
    /// The old value until the first frame.
    static constexpr float kNever = -512;

    ValueText() = default;
};

class HungerText : public ValueText {
    DECLARE_COMPONENT(HungerText, ValueText);

public:
    float hungerGui = 0, oldHungerGui = kNever;

private:
    void OnFrame() override { oldHungerGui = hungerGui; }
};

class ThirstText : public ValueText {
    DECLARE_COMPONENT(ThirstText, ValueText);

public:
    float thirstGui = 0, oldThirstGui = kNever;

private:
    void OnFrame() override { oldThirstGui = thirstGui; }
};

class HealthText : public ValueText {
    DECLARE_COMPONENT(HealthText, ValueText);

public:
    float healthGui = 0, oldHealthGui = kNever;
    bool showNegativeHP = true;

private:
    void OnFrame() override { oldHealthGui = healthGui; }
};

class AmmoText : public ValueText {
    DECLARE_COMPONENT(AmmoText, ValueText);

public:
    float ammoGui = 0, ammoGui2 = 0, oldAmmo = kNever, oldAmmo2 = kNever;

private:
    void OnFrame() override;
};

class HelpText : public ValueText {
    DECLARE_COMPONENT(HelpText, ValueText);

public:
    Ref<Object> playerObj;

private:
    void OnStart() override;
};

} // namespace cubeburst
