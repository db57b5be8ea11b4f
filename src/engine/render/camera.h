#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Shows the scene along its object's forward axis, over the whole screen. Screen points are pixels
/// and viewport points run 0..1, both from the bottom left; their z is the distance ahead in
/// metres, negative behind the camera.
class Camera : public Component {
    DECLARE_COMPONENT(Camera, Component);

public:
    enum class Clear {
        Sky,
        Color,
        Depth, // draws over the cameras before it
    };

    /// The running camera that is tagged MainCamera; empty when there is none.
    static Ref<Camera> Main();
    /// The running cameras in drawing order.
    static std::vector<Ref<Camera>> All();

    float fieldOfView = 60; // vertical
    bool orthographic = false;
    float orthographicSize = 5; // half the height, in metres
    float nearClip = 0.1f;
    float farClip = 400;
    /// Cameras draw from the lowest depth to the highest.
    float depth = 0;
    LayerMask cullingMask = LayerMask::All().Without(Layer::HeldWeapon);
    Clear clear = Clear::Sky;
    Color backgroundColor = Color::black;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    Vec3 WorldToViewportPoint(Vec3 point) const;
    Vec3 WorldToScreenPoint(Vec3 point) const;
    Vec3 ViewportToWorldPoint(Vec3 point) const;
    Vec3 ScreenToWorldPoint(Vec3 point) const;
    /// Rays start on the near plane and have unit length.
    Ray ViewportPointToRay(Vec2 point) const;
    Ray ScreenPointToRay(Vec2 point) const;
    /// Half the width and height of the view at a distance.
    Vec2 HalfView(float distance) const;

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace cubeburst
