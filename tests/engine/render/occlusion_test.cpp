#include "engine/render/occlusion.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace cubeburst {
namespace {

/// An eye at the origin that looks along +z, at 90 degrees up and down, on a 16:9 screen.
class OcclusionTest : public testing::Test {
protected:
    OcclusionTest() { Restart(); }

    void Restart() {
        occlusion.Begin(glm::perspectiveLH_NO(kPi / 2, 16.f / 9, 0.1f, 400.f));
        occluders = {};
    }
    /// A rectangle across the view at `z`, from `low` to `high` in x and y, whose corners go
    /// round the way given.
    void AddWall(Vec2 low, Vec2 high, float z, bool clockwise = true) {
        std::array<Mesh::Vertex, 4> corners;
        const Vec2 points[] = {{low.x, high.y}, high, {high.x, low.y}, low};
        for (int i = 0; i < 4; ++i) corners[clockwise ? i : 3 - i].position = {points[i], z};
        occluders.AddQuad(corners);
    }
    void Finish() {
        occlusion.Add(occluders, 0, occluders.indices.size(), Mat4(1));
        occlusion.Finish();
    }

    Occlusion occlusion;
    Mesh occluders;
};

TEST_F(OcclusionTest, AWallHidesOnlyWhatLiesWhollyBehindIt) {
    for (const bool clockwise : {true, false}) {
        Restart();
        AddWall({-4, -2}, {4, 2}, 10, clockwise);
        Finish();
        const struct {
            Bounds box;
            bool hidden;
            const char* where;
        } cases[] = {
            {Bounds::Around({0, 0, 15}, Vec3(1)), true, "behind"},
            {Bounds::Around({0, 0, 8}, Vec3(1)), false, "in front"},
            {Bounds::Around({0, 0, 10.1f}, Vec3(0.1f)), false, "touching it"},
            // The wall's top edge is a fifth of the distance up; this peeks a pixel of 720 over.
            {Bounds::Around({0, 3.524f, 20}, {0.6f, 1.048f, 0.2f}), false, "peeking over the top"},
            {Bounds::Around({6, 0, 15}, Vec3(1)), false, "partly beside it"},
            {Bounds::Around({0, 0, 15}, Vec3(1, 1, 20)), false, "reaching past the eye"},
            {Bounds::Around({3.3f, 1.6f, 12}, Vec3(0.5f)), true, "behind a corner"},
        };
        for (const auto& test : cases)
            EXPECT_EQ(occlusion.Hides(test.box), test.hidden) << test.where << " " << clockwise;
    }
}

TEST_F(OcclusionTest, AFloorThatReachesBehindTheEyeStillHides) {
    // The floor runs from behind the eye to far ahead; the near plane cuts it.
    std::array<Mesh::Vertex, 4> corners;
    const Vec3 points[] = {{-50, -1, 100}, {50, -1, 100}, {50, -1, -5}, {-50, -1, -5}};
    for (int i = 0; i < 4; ++i) corners[i].position = points[i];
    occluders.AddQuad(corners);
    Finish();
    EXPECT_TRUE(occlusion.Hides(Bounds::Around({0, -3, 20}, Vec3(2))));
    EXPECT_FALSE(occlusion.Hides(Bounds::Around({0, 0, 20}, Vec3(1))));
}

TEST_F(OcclusionTest, WhatShowsThroughAGapIsSeen) {
    // Two walls with a gap of half a metre between them, ten metres off: some 13 of its pixels.
    AddWall({-6, -3}, {-0.25f, 3}, 10);
    AddWall({0.25f, -3}, {6, 3}, 10);
    Finish();
    EXPECT_FALSE(occlusion.Hides(Bounds::Around({0, 0, 30}, Vec3(0.4f))));
    EXPECT_TRUE(occlusion.Hides(Bounds::Around({-2, 0, 30}, Vec3(0.4f))));
    // A slit of a few pixels of the screen, but less than one of the coarse picture's.
    Restart();
    AddWall({-6, -3}, {6, 0}, 10);
    AddWall({-6, 0.02f}, {6, 3}, 10);
    Finish();
    EXPECT_FALSE(occlusion.Hides(Bounds::Around({0, 0, 30}, Vec3(0.2f))));
    // Nothing drawn hides nothing.
    Restart();
    Finish();
    EXPECT_FALSE(occlusion.Hides(Bounds::Around({0, 0, 30}, Vec3(1))));
}

} // namespace
} // namespace cubeburst
