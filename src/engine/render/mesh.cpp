/*
 * Builds meshes out of quads and keeps their bounds and runs in step with them. Corners come from
 * a BoxSide, AddQuad turns each four into two triangles, and GroupBySide sorts the triangles into
 * runs by direction. Append joins whole meshes by shifting the other's indices, bounds and runs.
 * The runs have to cover all indices, so group a mesh once its quads are in, not before.
 */
#include "engine/render/mesh.h"

#include <limits>

#include "engine/render/model.h"

namespace cubeburst {
namespace {

enum class Shape { Cube, Quad };

ASSET(Mesh, "meshes/");

} // namespace

// A document with a shape gets a copy of the shared mesh, so changing the result leaves Cube and
// Quad as they are.
Mesh Mesh::Load(const Value& document) {
    const Value* shape = document.Find("shape");
    if (!shape) return Model::Load(document).Joined();
    document.AllowKeys({"shape"});
    return Decode<Shape>(*shape) == Shape::Cube ? *Cube() : *Quad();
}

const Asset<Mesh>& Mesh::Cube() {
    static const Asset<Mesh> cube = [] {
        Mesh mesh;
        for (const BoxSide& side : BoxSide::All())
            mesh.AddQuad(side.Corners(Bounds::Around(Vec3(0), Vec3(1))));
        mesh.GroupBySide();
        return Asset<Mesh>::Make(std::move(mesh));
    }();
    return cube;
}

const Asset<Mesh>& Mesh::Quad() {
    static const Asset<Mesh> quad = [] {
        Mesh mesh;
        mesh.AddQuad(
            BoxSide{"back", -kForward, kRight, kUp}.Corners(Bounds::Around(Vec3(0), {1, 1, 0})));
        return Asset<Mesh>::Make(std::move(mesh));
    }();
    return quad;
}

void Mesh::AddQuad(const std::array<Vertex, 4>& corners) {
    if (vertices.empty()) bounds = {corners[0].position, corners[0].position};
    const auto first = static_cast<std::uint32_t>(vertices.size());
    // With 4 vertices present, the new indices are 4, 5, 6, 4, 6, 7. Occlusion::Add takes six
    // indices for one quad and reads the first three and the last, so this order must hold.
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) indices.push_back(first + corner);
    for (const Vertex& corner : corners) {
        vertices.push_back(corner);
        bounds.Include(corner.position);
    }
}

void Mesh::Append(const Mesh& other, Vec3 offset) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    const auto firstIndex = static_cast<std::uint32_t>(indices.size());
    const Bounds before = bounds;
    for (const std::uint32_t index : other.indices) indices.push_back(first + index);
    // Only the new corners can widen the bounds, which keeps many appends from taking square time.
    if (first == 0) {
        const Vec3 start = other.vertices.empty() ? Vec3() : other.vertices[0].position + offset;
        bounds = other.vertices.empty() ? Bounds() : Bounds{start, start};
    }
    for (const Vertex& vertex : other.vertices)
        bounds.Include((vertices.emplace_back(vertex).position += offset));

    // Each part keeps the runs it had, and a part without any is one run seen from everywhere.
    if ((facings.empty() && other.facings.empty()) || other.indices.empty()) return;
    // A zero normal gives a dot product of 0, which is above the lowest float wherever the eye is.
    const auto everyWay = [](std::uint32_t from, std::size_t count, Bounds around) {
        return Facing{Vec3(0), std::numeric_limits<float>::lowest(), around, around,
                      from,    static_cast<std::uint32_t>(count)};
    };
    const Bounds moved{other.bounds.min + offset, other.bounds.max + offset};
    // Once there are runs they must cover everything, so earlier triangles without any get one of
    // their own. With 36 such indices, the runs of an appended cube start at 36, 42 and so on.
    if (facings.empty() && firstIndex > 0) facings.push_back(everyWay(0, firstIndex, before));
    if (other.facings.empty()) facings.push_back(everyWay(firstIndex, other.indices.size(), moved));
    for (Facing facing : other.facings) {
        facing.firstIndex += firstIndex;
        // A side 0.5 along its normal, moved 2 that way, is seen only from beyond 2.5. A zero
        // normal adds nothing.
        facing.nearest += Dot(facing.normal, offset);
        facing.bounds = {facing.bounds.min + offset, facing.bounds.max + offset};
        facing.reach = {facing.reach.min + offset, facing.reach.max + offset};
        facings.push_back(facing);
    }
}

void Mesh::RecalculateBounds() {
    bounds = vertices.empty() ? Bounds() : Bounds{vertices[0].position, vertices[0].position};
    for (const Vertex& vertex : vertices) bounds.Include(vertex.position);
}

// Expects `facings` to be empty, since runs are added without clearing old ones. Vertices stay
// where they are; only indices are reordered, and triangles keep their order inside a group.
void Mesh::GroupBySide() {
    constexpr std::size_t kOtherWays = 6;
    constexpr float kAligned = 0.9999f; // the cosine within which a triangle faces a side
    std::array<std::vector<std::uint32_t>, kOtherWays + 1> groups;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 a = vertices[indices[i]].position;
        const Vec3 facing =
            Cross(vertices[indices[i + 1]].position - a, vertices[indices[i + 2]].position - a);
        // The length scales the limit below, which saves normalizing the cross product. A triangle
        // without area has length 0 and stays in the last group.
        const float length = Length(facing);
        std::size_t group = kOtherWays;
        for (std::size_t side = 0; side < kOtherWays && length > 0; ++side) {
            if (Dot(facing, BoxSide::All()[side].normal) > kAligned * length) group = side;
        }
        groups[group].insert(groups[group].end(), &indices[i], &indices[i] + 3);
    }
    if (groups[kOtherWays].size() == indices.size()) return;

    indices.clear();
    for (std::size_t group = 0; group < groups.size(); ++group) {
        if (groups[group].empty()) continue;
        const Vec3 normal = group < kOtherWays ? BoxSide::All()[group].normal : Vec3(0);
        const Vec3 first = vertices[groups[group][0]].position;
        Facing facing{normal, std::numeric_limits<float>::max(), {first, first}, {}};
        for (const std::uint32_t index : groups[group]) {
            // The lowest plane decides: with tops at heights 1 and 3, an eye at 2 still sees the
            // lower one, so the run may be passed over only from 1 or below.
            facing.nearest = std::min(facing.nearest, Dot(normal, vertices[index].position));
            facing.bounds.Include(vertices[index].position);
        }
        if (group == kOtherWays)
            facing.nearest = std::numeric_limits<float>::lowest(); // seen from everywhere
        facing.reach = facing.bounds;
        facing.firstIndex = static_cast<std::uint32_t>(indices.size());
        facing.indexCount = static_cast<std::uint32_t>(groups[group].size());
        facings.push_back(facing);
        indices.insert(indices.end(), groups[group].begin(), groups[group].end());
    }
}

const std::array<BoxSide, 6>& BoxSide::All() {
    static const std::array<BoxSide, 6> sides{{
        {"front", kForward, -kRight, kUp},
        {"back", -kForward, kRight, kUp},
        {"left", -kRight, -kForward, kUp},
        {"right", kRight, kForward, kUp},
        {"top", kUp, kRight, kForward},
        {"bottom", -kUp, kRight, -kForward},
    }};
    return sides;
}

std::array<Mesh::Vertex, 4> BoxSide::Corners(const Bounds& box) const {
    const auto corner = [&](float u, float v) {
        // The three axes are perpendicular, so each component comes out as 1 or -1 and picks a
        // corner of the box. For the front, u = 0 and v = 0 give (1, 1, 1), the box's greatest
        // corner.
        const Vec3 outwards = normal + right * (2 * u - 1) + up * (1 - 2 * v);
        return Mesh::Vertex{box.Center() + outwards * box.Extents(), normal, {u, v}};
    };
    return {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
}

} // namespace cubeburst
