/*
 * Pins down the conventions and edge cases of the rotation, rounding, colour, smoothing and random
 * functions. Conventions are checked with hand-picked angles, while properties that must hold
 * everywhere are checked over many generated inputs. The random streams have fixed seeds, so a
 * failure repeats on the next run.
 */
#include "support/scene_test.h"

namespace cubeburst {
namespace {

TEST(Rotations, FollowTheGamesConventions) {
    EXPECT_THAT(Euler(90, 0, 0) * kForward, IsNear(-kUp, 1e-5f));
    EXPECT_THAT(Euler(0, 90, 0) * kForward, IsNear(kRight, 1e-5f));
    EXPECT_THAT(Euler(90, 90, 90) * kRight, IsNear(kRight, 1e-5f)); // roll, then pitch, then yaw
    // Angles come back in the range from 0 to 360, so -10 reads as 350 and -20 as 340.
    EXPECT_THAT(EulerAngles(Euler(-10, -20, 30)), IsNear(Vec3(350, 340, 30), 1e-2f));
    EXPECT_NEAR(SignedAngle(kForward, kRight, kUp), 90, 1e-3f);
    EXPECT_EQ(DeltaAngle(350, 10), 20);
}

TEST(Rotations, SurviveTheirOwnAnglesAndDirections) {
    RandomStream random(3);
    for (int i = 0; i < 200; ++i) {
        // The first two rounds pitch straight down and straight up, where yaw and roll turn about
        // the same axis and many angle triples mean one rotation. That is why rotations are
        // compared, not angles.
        const Quat rotation = i < 2 ? Euler(i == 0 ? 90 : -90, 25, 40) : random.Rotation();
        EXPECT_LT(Angle(Euler(EulerAngles(rotation)), rotation), 0.1f);
        EXPECT_LT(Angle(LookRotation(rotation * kForward, rotation * kUp), rotation), 0.1f);
    }
}

TEST(Maths, DegenerateInputGivesFiniteAnswers) {
    EXPECT_EQ(Normalized(Vec3(1e-7f)), Vec3());
    EXPECT_EQ(LookRotation({}), Quat());
    EXPECT_THAT(LookRotation(kUp) * kForward, IsNear(kUp, 1e-5f));
    // Opposite directions leave the turning axis open; whichever is chosen must still carry up to
    // down.
    EXPECT_THAT(FromToRotation(kUp, -kUp) * kUp, IsNear(-kUp, 1e-5f));
    EXPECT_EQ(RotateTowards({}, {}, 0), Quat());
    EXPECT_EQ(InverseLerp(1, 1, 1), 0);
    // Converting a float outside int's range is undefined in C++, so the result has to be clamped
    // first.
    EXPECT_EQ(TruncateToInt(1e30), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundToInt(std::nan("")), 0);
    // A half does not simply go up here: std::round would give 3.
    EXPECT_EQ(RoundToInt(2.5), 2);
}

TEST(Colours, ConvertToBytesAsClampingAndRoundingWould) {
    const auto expected = [](float channel) {
        return static_cast<std::uint8_t>(RoundToInt(Clamp01(channel) * 255));
    };
    const auto check = [&](float channel) {
        const Color32 bytes = Color{channel, 0, 0, 1}.Bytes();
        ASSERT_EQ(bytes.r, expected(channel)) << channel;
    };
    for (const float special : {std::nanf(""), -0.0f, kInfinity, -kInfinity, 0.5f, 127.5f / 255})
        check(special);
    // The floats on either side of each half between two bytes, where rounding goes wrong.
    for (int byte = 0; byte < 255; ++byte) {
        // Starts 8 floats below the midpoint, then checks 16 going up, from 7 below it to 8 above.
        float channel = (static_cast<float>(byte) + 0.5f) / 255;
        for (int i = 0; i < 8; ++i) channel = std::nextafter(channel, 0.f);
        for (int i = 0; i < 16; ++i) check(channel = std::nextafter(channel, 1.f));
    }
    // And every 1009th float from just below 0 to just above 1.
    for (std::uint32_t bits = std::bit_cast<std::uint32_t>(1e-30f);
         bits < std::bit_cast<std::uint32_t>(1.01f); bits += 1009) {
        // Bit patterns of positive floats rise with their values, so adding to the bits walks
        // steadily upwards.
        check(std::bit_cast<float>(bits));
        check(-std::bit_cast<float>(bits));
    }
    for (int byte = 0; byte < 256; ++byte) {
        const auto value = static_cast<std::uint8_t>(byte);
        const Color color = Color::FromBytes({value, 0, 0, value});
        EXPECT_EQ(color.r, static_cast<float>(byte) / 255.f);
        EXPECT_EQ(color.Bytes(), (Color32{value, 0, 0, value}));
    }
}

TEST(Maths, SmoothDampArrivesWithoutOvershooting) {
    float value = 0;
    // Starts off fast towards a target only 10 away, so an unchecked step would shoot past it.
    float velocity = 500;
    for (int i = 0; i < 100; ++i) {
        value = SmoothDamp(value, 10, velocity, 0.2f, 0.02f);
        ASSERT_LE(value, 10);
    }
    EXPECT_NEAR(value, 10, 1e-3f);
}

TEST(RandomNumbers, WholeNumbersExcludeTheUpperBound) {
    RandomStream random(5);
    std::map<int, int> counts;
    for (int i = 0; i < 3000; ++i) ++counts[random.Range(-1, 2)];
    // Three possible values share 3000 draws, about 1000 each. ElementsAre also rules out a stray
    // 2.
    const auto aThird = testing::AllOf(testing::Gt(900), testing::Lt(1100));
    EXPECT_THAT(counts, testing::ElementsAre(testing::Pair(-1, aThird), testing::Pair(0, aThird),
                                             testing::Pair(1, aThird)));
    EXPECT_EQ(random.Range(4, 4), 4);
}

} // namespace
} // namespace cubeburst
