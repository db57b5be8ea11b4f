/*
 * Holds the scene's lights and atmosphere and derives from them the values that rendering reads.
 * The shorthand expands an environment entry into an Environment component and a child named Sun
 * with a directional light. Enabled lights join a running list, from which Sun picks, while the
 * latest created Environment supplies the current atmosphere.
 */
#include "engine/render/lighting.h"

#include "engine/render/running.h"
#include "engine/scene/shorthand.h"

namespace cubeburst {
namespace {

/// What `environment:` takes, in place or as the name of a document.
struct Outdoors : Atmosphere {
    DECLARE_RECORD(Outdoors);

    struct Sun {
        DECLARE_RECORD(Sun);

        Vec3 rotation{50, -35, 0};
        Color color{1, 0.95f, 0.84f};
        float intensity = 0.5f;
    };

    Sun sun;
};

RECORD(Outdoors) {
    FIELDS(ambient, fog, sky, sun);
}
RECORD(Outdoors::Sun) {
    FIELDS(rotation, color, intensity);
}
ASSET(Outdoors, "environments/");

Value OneComponent(const char* name, Value::Map fields) {
    return Value::ListOf({Value::MapOf({{name, Value::MapOf(std::move(fields))}})});
}

const Shorthand environmentShorthand("environment", [](const Value& argument) {
    // An entry without a value takes the defaults of Outdoors.
    const Outdoors outdoors = argument.IsNull() ? Outdoors() : *Decode<Asset<Outdoors>>(argument);
    const Value light = OneComponent("Light", {{"type", Encode(Light::Type::Directional)},
                                               {"color", Encode(outdoors.sun.color)},
                                               {"intensity", outdoors.sun.intensity}});
    const Value sun = Value::MapOf(
        {{"name", "Sun"}, {"rotation", Encode(outdoors.sun.rotation)}, {"components", light}});
    return Value::MapOf(
        {{"components",
          OneComponent("Environment", {{"atmosphere", Encode<Atmosphere>(outdoors)}})},
         {"children", Value::ListOf({sun})}});
});

Ref<Environment> current;
Atmosphere plainDay;
// Current hands out a reference that can be written to, so changes to the fallback have to be
// undone here.
const ResetWithEngine reset([] { plainDay = {}; });

/// What an average surface receives.
Vec3 MeanLight(const Atmosphere& atmosphere, const Ref<Light>& sun) {
    constexpr float kSunlitShare = 0.6f;
    return Rgb(atmosphere.ambient) + (sun ? sun->Radiance() * kSunlitShare : Vec3(0));
}

} // namespace

COMPONENT(Light) {
    FIELDS(type, color, intensity, range, baked);
}

Ref<Light> Light::Sun() {
    // With several directional lights, the first in the running list wins.
    for (Light* light : Running<Light>::All()) {
        if (light->type == Type::Directional) return light;
    }
    return nullptr;
}

void Light::OnEnable() {
    Running<Light>::Add(*this);
}

void Light::OnDisable() {
    Running<Light>::Remove(*this);
}

RECORD(Fog) {
    FIELDS(enabled, mode, color, start, end, density);
}
RECORD(Sky) {
    FIELDS(color, clouds, cloudColor, sunSize, stars);
}
RECORD(Atmosphere) {
    FIELDS(ambient, fog, sky);
}

// Gives a slope and an offset, so that every mode becomes a straight line the shader can work out
// cheaply. Exponential fog of density 0.02 gives (0.009, 0.08), which is 0.53 at a distance of 50.
Vec2 Fog::Ramp() const {
    if (!enabled) return {0, 0};
    if (mode == FogMode::Exponential) return {0.45f * density, 0.08f};
    if (mode == FogMode::ExponentialSquared) return {0.7f * density, -0.1f};
    // The lower bound avoids a division by zero when start and end meet. From 20 to 120 the ramp
    // is (0.01, -0.2): 0 at 20 and 1 at 120.
    const float slope = 1 / std::max(end - start, 0.01f);
    return {slope, -start * slope};
}

float Fog::At(float distance) const {
    return Clamp01(Dot(Ramp(), {distance, 1}));
}

COMPONENT(Environment) {
    FIELDS(atmosphere);
    ORDER(Class::kEngineOrder);
}

void Environment::OnCreate() {
    current = this;
    // Remembers the light at creation, which BakedTint later compares with the present.
    authoredLight = MeanLight(atmosphere, GetInChildren<Light>());
}

Atmosphere& Environment::Current() {
    return current ? current->atmosphere : plainDay;
}

Vec3 Environment::BakedTint() {
    constexpr float kBrightest = 6;
    if (!current) return Vec3(1);
    const Vec3 now = MeanLight(current->atmosphere, Light::Sun());
    // If the mean light was 0.5 at creation and is 0.25 now, baked colours are halved. The floor
    // of 0.01 and the cap keep a dark start from giving huge factors.
    return glm::min(now / glm::max(current->authoredLight, 0.01f), kBrightest);
}

} // namespace cubeburst
