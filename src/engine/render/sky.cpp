/*
 * Builds the sky as a list of coloured triangles whose corners are offsets from the eye. BuildSky
 * empties the list, stops there in blinding fog, and otherwise has a SkyBuilder append the dome,
 * stars, sun and clouds, in that order, so that later shapes paint over earlier ones. One
 * gradient, from the fog's colour at the horizon to the sky's overhead, colours the dome and is
 * mixed into the stars, the sun's glare and the distant clouds. The caller's CloudCells keep the
 * cloud pattern between calls.
 */
#include "engine/render/sky.h"

namespace cubeburst {
namespace {

constexpr float kBlindingFogDistance = 30;
constexpr float kFullColorElevation = 45; // degrees
constexpr float kCloudHeight = 70;        // above the eye
constexpr float kCloudWidth = 20;
constexpr float kCloudThickness = 7;
constexpr float kCloudSpeed = 1.2f;
constexpr int kCloudReach = 17; // cells

/// The sky darkens with the scene's light, but is never brightened by it.
Color Dimmed(Color color) {
    // Each channel is capped by itself, so a tint of (1.5, 0.8, 0.5) counts as (1, 0.8, 0.5).
    const Vec3 tint = glm::min(Environment::BakedTint(), 1.f);
    return color * Color{tint.r, tint.g, tint.b};
}

class SkyBuilder {
public:
    SkyBuilder(const Mat4& viewProjection, std::vector<SkyVertex>& triangles, CloudCells& clouds)
        : triangles(triangles), clouds(clouds) {
        // The sky is drawn as directions from the eye, which no offset moves and no near or far
        // plane cuts.
        const std::array<Vec4, 6> planes = ViewPlanes(viewProjection);
        std::ranges::transform(std::span(planes).first(sides.size()), sides.begin(),
                               [](Vec4 plane) { return Vec4(Vec3(plane), 0); });
    }

    void AddDome() {
        constexpr int kSegments = 12;
        // The rings lie closest near the horizon, where the gradient changes fastest. From 45
        // degrees up the colour is constant, so a single ring reaches the top.
        constexpr float kRings[] = {0, 9, 22, kFullColorElevation, 90};
        const auto at = [&](int segment, float elevation) {
            return SkyVertex{Euler(-elevation, 360.f * segment / kSegments, 0) * kForward,
                             Gradient(elevation).Bytes()};
        };
        for (std::size_t ring = 1; ring < std::size(kRings); ++ring) {
            for (int i = 0; i < kSegments; ++i) {
                AddQuad({at(i, kRings[ring]), at(i + 1, kRings[ring]), at(i + 1, kRings[ring - 1]),
                         at(i, kRings[ring - 1])});
            }
        }
    }

    void AddStars() {
        RandomStream random;
        for (int i = 0; i < sky.stars; ++i) {
            // Drawing the sine evenly, rather than the angle, spreads the stars evenly over the
            // sky's area instead of crowding them overhead. The lower bound of 0.1 keeps them
            // about 5.7 degrees above the horizon.
            const float elevation = std::asin(random.Range(0.1f, 1.f)) * kRadToDeg;
            const Quat direction = Euler(-elevation, random.Range(0.f, 360.f), 0);
            const float brightness = random.Range(0.3f, 1.f);
            AddSquare(direction, 0.15f + 0.15f * brightness,
                      Lerp(Gradient(elevation), Color::white, brightness));
        }
    }

    void AddSun() {
        const Ref<Light> sun = Light::Sun();
        if (!sun || sky.sunSize <= 0) return;
        const Vec3 toSun = -sun->transform().Forward();
        const Color core = Lerp(sun->color, Color::white, 0.5f);
        const Color behind = Gradient(90 - Angle(toSun, kUp));
        // The widest and faintest square goes first, as each covers the middle of the one before.
        // With a sunSize of 10 they are 17, 13 and 10 degrees wide.
        for (const auto& [scale, glare] : {std::pair{1.7f, 0.15f}, {1.3f, 0.45f}, {1.f, 1.f}}) {
            AddSquare(LookRotation(toSun), sky.sunSize * scale, Lerp(behind, core, glare));
        }
    }

    /// From below no wall of a cloud can hide an underside, so the walls go first.
    void AddClouds(Vec3 eye) {
        if (sky.clouds <= 0) return;
        // The eye's place in the layer, counted in cells. Adding the drift to the eye's x moves
        // the clouds towards negative x, by one cell in about 16.7 units of Time::Now. The eye's
        // height is left out, so the layer stays 70 above it.
        const Vec2 drifted = Vec2(eye.x + Time::Now() * kCloudSpeed, eye.z) / kCloudWidth;
        const IVec2 home{FloorToInt(drifted.x), FloorToInt(drifted.y)};
        // Every cell is asked about up to five times: once for itself and once for each neighbour.
        constexpr int kSide = 2 * kCloudReach + 3;
        if (clouds.home != home || clouds.cover != sky.clouds || clouds.cells.empty()) {
            clouds.home = home;
            clouds.cover = sky.clouds;
            clouds.cells.resize(kSide * kSide);
            for (int z = 0; z < kSide; ++z) {
                for (int x = 0; x < kSide; ++x)
                    clouds.cells[z * kSide + x] = IsCloud(home + IVec2(x, z) - (kCloudReach + 1));
            }
        }
        const auto isCloud = [&](IVec2 cell) {
            // The grid has a margin of one cell around those the loop below visits. A neighbour 18
            // cells from home therefore still has an index from 0 to 36, but nothing further out
            // may be asked for.
            const IVec2 at = cell - home + (kCloudReach + 1);
            return static_cast<bool>(clouds.cells[at.y * kSide + at.x]);
        };
        std::vector<Vec3> undersides;
        for (int z = -kCloudReach; z <= kCloudReach; ++z) {
            for (int x = -kCloudReach; x <= kCloudReach; ++x) {
                const IVec2 cell = home + IVec2(x, z);
                if (x * x + z * z > kCloudReach * kCloudReach || !isCloud(cell)) continue;
                const Vec2 middle = (Vec2(cell) + 0.5f - drifted) * kCloudWidth;
                const Vec3 half(kCloudWidth / 2, kCloudThickness / 2, kCloudWidth / 2);
                const Vec3 center(middle.x, kCloudHeight + half.y, middle.y);
                if (!ReachesInside(sides, {center - half, center + half})) continue;
                undersides.emplace_back(middle.x, kCloudHeight, middle.y);
                AddCloudWalls(cell, undersides.back(), isCloud);
            }
        }
        const Vec3 x = kRight * kCloudWidth / 2.f;
        const Vec3 z = kForward * kCloudWidth / 2.f;
        for (const Vec3& middle : undersides)
            AddCloudFace({middle - x - z, middle + x - z, middle + x + z, middle - x + z}, 0.9f);
    }

private:
    // Eases out towards the overhead colour: at 22.5 degrees its share is already 1 - 0.5 * 0.5 =
    // 0.75.
    Color Gradient(float elevation) const {
        return Lerp(horizon, overhead, 1 - Square(1 - Clamp01(elevation / kFullColorElevation)));
    }

    bool IsCloud(IVec2 cell) const {
        return SmoothNoise(cell.x * 0.43f, cell.y * 0.57f) < Lerp(0.1f, 0.8f, sky.clouds);
    }

    template <class IsCloudAt>
    void AddCloudWalls(IVec2 cell, Vec3 middle, const IsCloudAt& isCloud) {
        const Vec3 up = kUp * kCloudThickness;
        for (const IVec2& step : {IVec2(1, 0), IVec2(-1, 0), IVec2(0, 1), IVec2(0, -1)}) {
            const Vec3 out = Vec3(step.x, 0, step.y) * kCloudWidth / 2.f;
            const Vec3 along{out.z, 0, out.x};
            const Vec3 foot = middle + out;
            // The eye is the origin, so a wall whose foot lies on its outward side shows only its
            // back. For a cloud centred at x = 40, the wall at 50 is skipped and the one at 30 is
            // kept. A wall shared with a neighbouring cloud would be inside both.
            if (Dot(foot, out) >= 0 || isCloud(cell + step)) continue;
            AddCloudFace({foot - along, foot + along, foot + along + up, foot - along + up},
                         step.x != 0 ? 1 : 0.97f);
        }
    }

    void AddCloudFace(const std::array<Vec3, 4>& corners, float brightness) {
        constexpr float kReach = (kCloudReach - 1) * kCloudWidth;
        std::array<SkyVertex, 4> quad;
        std::ranges::transform(corners, quad.begin(), [&](Vec3 corner) {
            const float distance = Length(Flat(corner));
            const Color behind = Gradient(std::atan2(corner.y, distance) * kRadToDeg);
            // Darker faces lose more red than blue: a brightness of 0.9 gives factors of 0.9, 0.93
            // and 0.97.
            const Color lit =
                cloud * Color{brightness, (1 + 2 * brightness) / 3, (2 + brightness) / 3};
            // Fades each corner into the sky behind it, by a quarter at 160 and wholly at 320, so
            // that the layer has no hard edge.
            return SkyVertex{corner, Lerp(lit, behind, Square(distance / kReach)).Bytes()};
        });
        AddQuad(quad);
    }

    void AddSquare(Quat direction, float degrees, Color color) {
        const float half = std::tan(degrees * kDegToRad / 2);
        const auto at = [&](float x, float y) {
            return SkyVertex{direction * Vec3(x * half, y * half, 1), color.Bytes()};
        };
        AddQuad({at(-1, 1), at(1, 1), at(1, -1), at(-1, -1)});
    }

    void AddQuad(const std::array<SkyVertex, 4>& corners) {
        for (const int corner : {0, 1, 2, 0, 2, 3}) triangles.push_back(corners[corner]);
    }

    std::vector<SkyVertex>& triangles;
    CloudCells& clouds;
    std::array<Vec4, 4> sides; // of the view, for offsets from the eye
    // Must stay declared above the colours, whose initialisers read it.
    const Sky& sky = Environment::Current().sky;
    Color horizon = HorizonColor();
    Color overhead = Dimmed(sky.color);
    Color cloud = Dimmed(sky.cloudColor);
};

} // namespace

Color HorizonColor() {
    return Dimmed(Environment::Current().fog.color);
}

void BuildSky(Vec3 eye, const Mat4& viewProjection, std::vector<SkyVertex>& triangles,
              CloudCells& clouds) {
    triangles.clear();
    if (Environment::Current().fog.At(kBlindingFogDistance) >= 1) return;
    SkyBuilder builder(viewProjection, triangles, clouds);
    builder.AddDome();
    builder.AddStars();
    builder.AddSun();
    builder.AddClouds(eye);
}

} // namespace cubeburst
