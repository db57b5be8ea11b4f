#pragma once

#include "engine/prelude.h"

namespace cubeburst {

inline Vec3 Rgb(Color color) {
    return {color.r, color.g, color.b};
}

/// The sun, which shines along its object's forward axis, or a lamp.
class Light : public Component {
    DECLARE_COMPONENT(Light, Component);

public:
    enum class Type { Point, Directional };

    /// The first running directional light; empty when there is none.
    static Ref<Light> Sun();

    /// The colour times the intensity.
    Vec3 Radiance() const { return Rgb(color) * intensity; }

    Type type = Type::Point;
    Color color;
    float intensity = 1;
    float range = 8; // metres
    /// Its light is already in the terrain's vertex colours, so it lights only what moves.
    bool baked = false;

private:
    void OnEnable() override;
    void OnDisable() override;
};

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct Fog {
    DECLARE_RECORD(Fog);

    /// The fog at a distance is `x * distance + y`, clamped. The curved modes are drawn as the
    /// straight ramp that fits them best.
    Vec2 Ramp() const;
    /// How much of a thing at that distance is hidden, 0..1.
    float At(float distance) const;

    bool enabled = true;
    FogMode mode = FogMode::Linear;
    /// Also the colour of the horizon.
    Color color{0.76f, 0.87f, 0.97f};
    float start = 40; // for Linear
    float end = 170;
    float density = 0.01f; // for the others
};

struct Sky {
    DECLARE_RECORD(Sky);

    Color color{0.27f, 0.53f, 0.93f}; // overhead
    float clouds = 0.35f;             // the share of the sky that they cover
    Color cloudColor;
    float sunSize = 7; // degrees
    int stars = 0;
};

/// A scene's air and light. Game code may change it at any time.
struct Atmosphere {
    DECLARE_RECORD(Atmosphere);

    Color ambient{0.68f, 0.69f, 0.73f};
    Fog fog;
    Sky sky;
};

/// Gives the scene its atmosphere. `environment:` at the top of a scene makes one, with a child
/// "Sun" that carries the directional light.
class Environment : public Component {
    DECLARE_COMPONENT(Environment, Component);

public:
    /// The scene's atmosphere, or a plain day in a scene that has none.
    static Atmosphere& Current();
    /// The light now, divided by the light that the scene began with: what baked colours are
    /// multiplied by.
    static Vec3 BakedTint();

    Atmosphere atmosphere;

private:
    void OnCreate() override;

    Vec3 authoredLight{1, 1, 1};
};

} // namespace cubeburst
