/*
 * Builds the view and projection matrices and converts points between world, viewport and pixels.
 * The projection, the conversions and the rays take their extents from HalfView, so a change there
 * moves them all together. Nothing is cached: transform, lens fields and screen size are read
 * afresh on each call.
 */
#include "engine/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/render/running.h"
#include "engine/scene/engine.h"

namespace cubeburst {
namespace {

// Keeps the view height and the clipping range above zero, since the projection divides by both.
constexpr float kTiny = 1e-3f;

} // namespace

COMPONENT(Camera) {
    FIELDS(fieldOfView, orthographic, orthographicSize, nearClip, farClip, depth, cullingMask,
           clear, backgroundColor);
}

Ref<Camera> Camera::Main() {
    for (Camera* camera : Running<Camera>::All()) {
        if (camera->HasTag(Tag::MainCamera)) return camera;
    }
    return nullptr;
}

std::vector<Ref<Camera>> Camera::All() {
    std::vector<Ref<Camera>> cameras(Running<Camera>::All().begin(), Running<Camera>::All().end());
    // Stable, so cameras of equal depth keep the order in which Running lists them.
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->depth; });
    return cameras;
}

void Camera::OnEnable() {
    Running<Camera>::Add(*this);
}

void Camera::OnDisable() {
    Running<Camera>::Remove(*this);
}

// At 60 degrees and distance 1 the half height is tan(30°), about 0.577. In perspective a negative
// distance gives negative extents.
Vec2 Camera::HalfView(float distance) const {
    const Vec2 screen = ScreenSize();
    const float height = orthographic
                             ? std::max(orthographicSize, kTiny)
                             : distance * std::tan(Clamp(fieldOfView, 1.f, 179.f) * kDegToRad / 2);
    return {height * screen.x / screen.y, height};
}

Mat4 Camera::ViewMatrix() const {
    // The translation applies first, then the inverse rotation. The object's scale is left out.
    return glm::translate(glm::mat4_cast(Inverse(transform().Rotation())), -transform().Position());
}

Mat4 Camera::ProjectionMatrix() const {
    const float nearest = std::max(nearClip, kTiny);
    const float farthest = std::max(farClip, nearest + kTiny);
    const Vec2 half = HalfView(nearest);
    return orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearest, farthest)
                        : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearest, farthest);
}

Vec3 Camera::WorldToViewportPoint(Vec3 point) const {
    const Vec3 local = transform().InverseTransformDirection(point - transform().Position());
    // Behind a perspective camera the extents turn negative and mirror the point, so callers must
    // check z.
    const Vec2 half = HalfView(local.z);
    return {(Divide(local.x, half.x) + 1) / 2, (Divide(local.y, half.y) + 1) / 2, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
    return WorldToViewportPoint(point) * Vec3(ScreenSize(), 1);
}

Vec3 Camera::ViewportToWorldPoint(Vec3 point) const {
    const Vec3 local{(Vec2(point) * 2.f - 1.f) * HalfView(point.z), point.z};
    return transform().Position() + transform().TransformDirection(local);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const {
    return ViewportToWorldPoint(point / Vec3(ScreenSize(), 1));
}

Ray Camera::ViewportPointToRay(Vec2 point) const {
    // The sideways offset per metre ahead; orthographic rays are all parallel.
    const Vec2 slope = orthographic ? Vec2(0) : (point * 2.f - 1.f) * HalfView(1);
    return {ViewportToWorldPoint({point, nearClip}),
            transform().TransformDirection(Normalized(Vec3(slope, 1)))};
}

Ray Camera::ScreenPointToRay(Vec2 point) const {
    return ViewportPointToRay(point / Vec2(ScreenSize()));
}

} // namespace cubeburst
