#pragma once

#include "engine/scene/component.h"

namespace cubeburst {

class Text;

/// Steps the graphics quality down or up until the frame rate stays inside a band.
class QualityManager : public Component {
    DECLARE_COMPONENT(QualityManager, Component);

public:
    float TimeIntervalToAdaptQualitySettings = 10; // seconds
    float LowerFPSThreshold = 25;
    float UpperFPSThreshold = 40;
    Ref<Text> logText, logTextA; // written only with --verbose

    /// Gives the new average.
    float UpdateCumulativeAverageFPS(float newFPS);
    Routine AdaptQuality();

private:
    void OnEnable() override;
    void OnFrame() override;
    void Evaluate();
    /// False once it has removed itself.
    bool Step(bool down);

    // Since the last evaluation
    float currentAverageFps = 0;
    int numberOfDataPoints = 0;

    int stability = 0;  // evaluations inside the band, less the changes
    int flickering = 0; // changes of direction
    bool lastMovementWasDown = false;
};

/// Switches the manager on again for every scene.
class QualitySwitch : public Component {
    DECLARE_COMPONENT(QualitySwitch, Component);

public:
    inline static Ref<QualitySwitch> instance;

    /// The first child, unless set.
    Ref<Object> manager;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
};

} // namespace cubeburst
