/*
 * Animates objects frame by frame: their size, picture offset, rotation, tint and opacity. The
 * pulses, the hue sweep and the light shafts are worked out afresh from Time::Now(), so they need
 * no memory of the last frame, while the scrolling and the turns add up Time::Delta(). The depth
 * change alone happens once, at start.
 */
#include "frame/cosmetics/motions.h"

#include "engine/render/drawable.h"
#include "engine/ui/image.h"

namespace cubeburst {
namespace {

/// One channel of a pure hue; the channel peaks at the hue `peak`.
float Channel(float hue, float peak) {
    // The distance round the hue circle is at most 0.5. Up to 1/6 away the channel stays full, and
    // from 1/3 away it is 0: hue 0.25 with peak 0 gives 2 - 1.5 = 0.5.
    return Clamp01(2 - 6 * PingPong(hue - peak, 0.5f));
}

} // namespace

COMPONENT(SineScaler) {
    FIELDS(rate, midScale, ratio, scale);
    OPERATIONS(PingPong);
}

void SineScaler::OnFrame() {
    // A power of zero or of a negative number can be infinite or not a number, so such a ratio
    // leaves the scale alone.
    if (ratio <= 0) return;
    const float size = midScale * std::pow(ratio, std::sin(Time::Now() * rate));
    scale = {size, size};
    transform().SetLocalScale({size, size, 0});
}

void SineScaler::PingPong() const {
    // The qualifier is needed because this method's own name hides the free function.
    transform().SetLocalScale(Vec3(1, 1, 1) * cubeburst::PingPong(Time::Now() * rate, ratio));
}

COMPONENT(PingPongScaler) {
    FIELDS(MaxSize, ScaleTime, bIs2DObject, isScaling, MinX, xIsNegative, yIsNegative,
           customMinSize, customMin);
}

void PingPongScaler::OnStart() {
    const Vec3 start = transform().LocalScale();
    // Only the size is kept here and the signs apart, so that OnFrame can mirror again whatever
    // size it works out.
    MinX = customMinSize ? customMin : std::abs(start.x);
    xIsNegative = start.x < 0;
    yIsNegative = start.y < 0;
}

void PingPongScaler::OnFrame() {
    if (!isScaling) return;
    // With MinX 1, MaxSize 2 and ScaleTime 3, second 4.5 gives PingPong(1.5, 1) = 0.5 and so a
    // size of 1.5.
    const float size = MinX + PingPong(Divide(Time::Now(), ScaleTime), MaxSize - MinX);
    transform().SetLocalScale(
        {xIsNegative ? -size : size, yIsNegative ? -size : size, bIs2DObject ? 1 : size});
}

COMPONENT(AnimatedBackground) {
    FIELDS(speedX, speedY, xOffset, yOffset);
}

void AnimatedBackground::OnFrame() {
    xOffset += speedX * Time::Delta();
    yOffset += speedY * Time::Delta();
    if (const Ref<Image> image = Get<Image>()) {
        image->uv.x = xOffset;
        image->uv.y = yOffset;
    }
}

COMPONENT(Rotate) {
    FIELDS(angle);
}

void Rotate::OnStart() {
    // Read once and then only added to, so OnFrame overwrites any turn that other code gives this
    // object.
    angle = transform().EulerAngles();
}

void Rotate::OnFrame() {
    constexpr float kDegreesASecond = 100;
    angle.y += kDegreesASecond * Time::Delta();
    transform().SetEulerAngles(angle);
}

COMPONENT(RotateLevels) {
    FIELDS(rotationSpeed, space);
}

void RotateLevels::OnFrame() {
    const Vec3 turn = rotationSpeed * Time::Delta();
    if (space == Axes::Own) {
        transform().Rotate(turn);
    } else {
        // The new turn stands on the left, so it is applied after the present rotation and goes
        // about fixed axes.
        transform().SetRotation(Euler(turn) * transform().Rotation());
    }
}

COMPONENT(ColorChanger) {
    FIELDS(ToSetColor, hue, speed);
}

void ColorChanger::OnFrame() {
    hue = (std::sin(Time::Now() * speed) + 1) / 2;
    if (ToSetColor)
        ToSetColor->color = {Channel(hue, 0), Channel(hue, 1 / 3.0f), Channel(hue, 2 / 3.0f),
                             ToSetColor->color.a};
}

COMPONENT(GodRayController) {
    FIELDS(minValue, maxValue, t, renderer, OpacityValue, isActive, timer, velocity);
}

void GodRayController::OnFrame() {
    if (!isActive) return;
    timer += Time::Delta();
    if (timer < velocity) return;
    timer = 0;
    // The timer only spaces out the updates; the value follows the clock. With the default range,
    // second 0.2 gives 0.2 + 0.1 = 0.3.
    OpacityValue = minValue + PingPong(Time::Now(), maxValue - minValue);
    for (const Ref<Drawable>& ray : renderer) {
        if (ray) ray->color.a = OpacityValue;
    }
}

COMPONENT(ZbufferFix) {}

void ZbufferFix::OnStart() {
    const Ref<Drawable> surface = Get<Drawable>();
    if (!surface || surface->GetMaterial()->blend == Blend::Opaque) return;
    // Works on a copy, since other surfaces may share the material and must keep their blending.
    Material writingDepth = *surface->GetMaterial();
    writingDepth.blend = Blend::Cutout;
    surface->material = Asset<Material>::Make(std::move(writingDepth));
}

} // namespace cubeburst
