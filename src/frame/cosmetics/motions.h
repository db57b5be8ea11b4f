#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Drawable;

/// Pulses between `midScale` divided by `ratio` and multiplied by it.
class SineScaler : public Component {
    DECLARE_COMPONENT(SineScaler, Component);

public:
    float rate = 1; // radians a second
    float midScale = 1;
    float ratio = 1;

    void PingPong() const;

private:
    void OnFrame() override;

    Vec2 scale;
};

/// Grows to `MaxSize` and shrinks back, keeping any mirroring.
class PingPongScaler : public Component {
    DECLARE_COMPONENT(PingPongScaler, Component);

public:
    float MaxSize = 2;
    float ScaleTime = 1; // seconds for each unit of scale
    bool bIs2DObject = false;
    bool isScaling = true;
    bool customMinSize = false;
    float customMin = 0;

private:
    void OnStart() override;
    void OnFrame() override;

    float MinX = 1;
    bool xIsNegative = false, yIsNegative = false;
};

/// Scrolls the picture of its image.
class AnimatedBackground : public Component {
    DECLARE_COMPONENT(AnimatedBackground, Component);

public:
    float speedX = 0, speedY = 0; // pictures a second

private:
    void OnFrame() override;

    float xOffset = 0, yOffset = 0;
};

/// Turns about the vertical at a fixed rate.
class Rotate : public Component {
    DECLARE_COMPONENT(Rotate, Component);

private:
    void OnStart() override;
    void OnFrame() override;

    Vec3 angle;
};

/// Turns about its own axes or the world's.
class RotateLevels : public Component {
    DECLARE_COMPONENT(RotateLevels, Component);

public:
    enum class Axes { Own, World };

    Vec3 rotationSpeed; // degrees a second
    Axes space = Axes::Own;

private:
    void OnFrame() override;
};

/// Sweeps a tint to and fro through the rainbow.
class ColorChanger : public Component {
    DECLARE_COMPONENT(ColorChanger, Component);

public:
    Ref<Drawable> ToSetColor;
    float hue = 0; // 0..1
    float speed = 1;

private:
    void OnFrame() override;
};

/// Lets shafts of light swell and fade.
class GodRayController : public Component {
    DECLARE_COMPONENT(GodRayController, Component);

public:
    std::vector<Ref<Drawable>> renderer;
    float minValue = 0.2f, maxValue = 0.35f;
    float OpacityValue = 0.2f;
    bool isActive = false;
    float velocity = 0.2f; // seconds between changes

private:
    void OnFrame() override;

    float timer = 0;
    float t = 0; // only carried
};

/// Makes a blended surface hide what is drawn behind it later.
class ZbufferFix : public Component {
    DECLARE_COMPONENT(ZbufferFix, Component);

private:
    void OnStart() override;
};

} // namespace cubeburst
