/*
 * Draws the mesh in software, without perspective, at kSamples times the wanted size and then
 * averages the samples. DrawPortrait first has Frame turn the vertices into view space and scale
 * them to the large picture, which Fill relies on because it takes positions as pixels. Fill tests
 * each triangle against a shared depth buffer, so triangles may come in any order. Shrink reduces
 * the result at the end.
 */
#include "engine/render/art/portrait.h"

namespace cubeburst {
namespace {

constexpr int kSamples = 2;  // along each side of a pixel
constexpr float kMargin = 2; // pixels, which leaves room for an outline
constexpr float kAmbient = 0.68f;
constexpr float kKeyLight = 0.55f;
constexpr float kSureOutside = 1e-3f; // of a triangle's area, ten times the edge's tolerance

float Wedge(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

class Rasterizer {
public:
    Rasterizer(IVec2 size, const Picture* skin)
        : picture(size), depths(static_cast<std::size_t>(size.x) * size.y, kInfinity), skin(skin) {}

    /// Positions are pixels from the top left, and z is depth.
    void Fill(const Mesh::Vertex& a, const Mesh::Vertex& b, const Mesh::Vertex& c) {
        const Vec2 origin = a.position;
        const Vec2 toB = Vec2(b.position) - origin;
        const Vec2 toC = Vec2(c.position) - origin;
        const float area = Wedge(toB, toC);
        // Triangles that face away wind the other way and are skipped here, as are those without
        // area, which would divide by zero below.
        if (area <= 0) return;
        const IVec2 low =
            glm::max(IVec2(glm::min(a.position, glm::min(b.position, c.position))), 0);
        const IVec2 high = glm::min(IVec2(glm::max(a.position, glm::max(b.position, c.position))),
                                    picture.Size() - 1);
        for (int y = low.y; y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x) {
                const Vec2 offset = Vec2(x, y) + 0.5f - origin;
                // Each wedge is an area, and its share of the triangle's is the weight of the
                // opposite corner. At b the offset equals toB, so towardsB / area is 1.
                const float towardsB = Wedge(offset, toC);
                const float towardsC = Wedge(toB, offset);
                // Far enough outside an edge, a pixel is passed over before dividing: even
                // rounded, its weight could not reach the tolerance below.
                if (towardsB < -kSureOutside * area || towardsC < -kSureOutside * area) continue;
                const float v = towardsB / area;
                const float w = towardsC / area;
                const float u = 1 - v - w;
                const float z = a.position.z * u + b.position.z * v + c.position.z * w;
                float& depth = depths[static_cast<std::size_t>(y) * picture.Size().x + x];
                // The tolerance keeps cracks from opening between triangles that share an edge.
                // Smaller z is nearer, and at equal depth the triangle drawn first stays.
                if (std::min({u, v, w}) < -1e-4f || z >= depth) continue;
                depth = z;
                // The normal of the first corner serves the whole triangle, so faces are lit flat.
                picture.At(x, y) = Shade(a.uv * u + b.uv * v + c.uv * w, a.normal).Bytes();
            }
        }
    }

    Picture picture;

private:
    Color Shade(Vec2 uv, Vec3 normal) const {
        // In view space, to match the normals that Frame has turned: up, to the left and towards
        // the viewer.
        static const Vec3 toLight = Normalized(Vec3(-0.3f, 0.8f, -0.55f));
        Color color;
        if (skin) {
            const IVec2 texel =
                glm::clamp(IVec2(uv * Vec2(skin->Size())), IVec2(0), skin->Size() - 1);
            color = Color::FromBytes(skin->At(texel.x, texel.y));
        }
        // A zero normal marks a glowing face, which keeps its colour unlit. Others get a
        // brightness from 0.68 to 1.23.
        if (normal == Vec3(0)) return color;
        return color.Shaded(kAmbient + kKeyLight * std::max(Dot(normal, toLight), 0.0f));
    }

    std::vector<float> depths;
    const Picture* skin;
};

/// Turns the vertices into the view and scales them to fill a picture.
std::vector<Mesh::Vertex> Frame(std::vector<Mesh::Vertex> vertices, Quat view, Vec2 size) {
    Bounds seen{Vec3(kInfinity), Vec3(-kInfinity)};
    for (Mesh::Vertex& vertex : vertices) {
        // Pixels count downwards, so y is negated. The normal below keeps y upwards, as the light
        // expects.
        vertex.position = Inverse(view) * vertex.position * Vec3(1, -1, 1);
        vertex.normal = Inverse(view) * vertex.normal;
        seen.Include(vertex.position);
    }
    // The margin is taken from both ends in samples: a picture of 64 pixels has 128 samples and
    // leaves 120 for the mesh.
    const Vec2 room = size - 2 * kMargin * kSamples;
    const float scale = std::min(Divide(room.x, seen.Size().x), Divide(room.y, seen.Size().y));
    for (Mesh::Vertex& vertex : vertices) {
        vertex.position = (vertex.position - seen.Center()) * scale + Vec3(size / 2.f, 0);
    }
    return vertices;
}

Picture Shrink(const Picture& large) {
    Picture small(large.Size() / kSamples);
    for (int y = 0; y < small.Size().y; ++y) {
        for (int x = 0; x < small.Size().x; ++x) {
            Color sum = Color::clear;
            for (int i = 0; i < kSamples * kSamples; ++i) {
                sum = sum + Color::FromBytes(
                                large.At(x * kSamples + i % kSamples, y * kSamples + i / kSamples));
            }
            // Colour is divided by the summed alpha rather than by the sample count, so that clear
            // samples do not darken the edges. One opaque red sample among three clear ones gives
            // full red at alpha 0.25.
            small.At(x, y) =
                sum.Shaded(Divide(1, sum.a)).WithAlpha(sum.a / Square(kSamples)).Bytes();
        }
    }
    return small;
}

} // namespace

Picture DrawPortrait(const Mesh& mesh, Quat view, IVec2 size) {
    const bool textured = mesh.material && mesh.material->texture;
    Rasterizer rasterizer(size * kSamples, textured ? &mesh.material->texture->picture : nullptr);
    const std::vector<Mesh::Vertex> vertices = Frame(mesh.vertices, view, size * kSamples);
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        rasterizer.Fill(vertices[mesh.indices[i]], vertices[mesh.indices[i + 1]],
                        vertices[mesh.indices[i + 2]]);
    }
    return Shrink(rasterizer.picture);
}

} // namespace cubeburst
