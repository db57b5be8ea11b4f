/*
 * Checks that a camera's conversions between world and screen, its rays and its matrices agree on
 * one point in both projections, and that the main camera is chosen by its tag among the running
 * ones.
 */
#include "engine/render/camera.h"

#include "support/scene_test.h"

namespace cubeburst {
namespace {

using CameraTest = SceneTest;

TEST_F(CameraTest, PointsConvertBothWaysAndAgreeWithThePicture) {
    Load("[{name: Eye, position: [1, 2, 3], yaw: 90, components: [Camera: {fieldOfView: 90, "
         "orthographicSize: 10}]}]");
    const Ref<Camera> camera = Find<Camera>("Eye");
    const Vec3 point{11, 7, 3 - 10 * 8.f / 9}; // ten ahead, halfway up and halfway to the right
    for (const bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        // An orthographic half-height of 10 equals what 90 degrees give at distance 10, so one
        // expectation serves both. Halfway out is 0.75 of the screen: 0.75 * 1280 = 960 and 0.75 *
        // 720 = 540, with y going up.
        EXPECT_THAT(camera->WorldToScreenPoint(point), IsNear(Vec3(960, 540, 10), 0.01f));
        EXPECT_THAT(camera->ScreenToWorldPoint({960, 540, 10}), IsNear(point, 0.001f));
        const Ray ray = camera->ScreenPointToRay({960, 540});
        EXPECT_THAT(ray.At(Distance(ray.origin, point)), IsNear(point, 0.001f));
        const Vec4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * Vec4(point, 1);
        EXPECT_THAT(Vec2(clip) / clip.w, IsNear(Vec2(0.5f), 0.001f));
        EXPECT_LT(camera->WorldToViewportPoint({-5, 2, 3}).z, 0);
        // The eye's own place has no depth to divide by in perspective.
        EXPECT_TRUE(IsFinite(camera->WorldToViewportPoint({1, 2, 3})));
    }
}

TEST_F(CameraTest, TheMainCameraIsTheRunningOneWithTheTag) {
    Load("[{name: Other, components: [Camera]}, {name: Eye, tag: MainCamera, components: "
         "[Camera]}]");
    EXPECT_TRUE(Camera::Main() == Find<Camera>("Eye"));
    Find("Eye")->SetActive(false);
    EXPECT_FALSE(Camera::Main());
}

} // namespace
} // namespace cubeburst
