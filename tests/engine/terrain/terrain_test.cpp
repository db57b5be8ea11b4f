/*
 * Builds small terrains from short lists of operations and checks that what is derived from their
 * cells agrees with them: collision boxes, surface tags, baked light and meshes. The mesh tests
 * work from the vertices and indices themselves and compare them with what each run of faces says
 * about itself, which is what drawing relies on to skip or swap runs. The last test gives mistaken
 * operations and expects an error that helps.
 */
#include "engine/content/formats.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/terrain/mesher.h"
#include "support/scene_test.h"

#include <map>
#include <optional>

namespace cubeburst {
namespace {

class Terrains : public SceneTest {
protected:
    // Puts the operations into a map of 24 by 16 by 24 cells; the doubled braces are how fmt
    // writes single ones.
    static Terrain Build(std::string_view operations) {
        return Terrain::Load(
            ParseYaml(fmt::format("{{size: [24, 16, 24], build: [{}]}}", operations), "test"));
    }
};

TEST_F(Terrains, CollisionBoxesFillExactlyWhatIsSolid) {
    const Terrain terrain = Build(R"({ground: 2, hills: 4, size: 8}, {flood: water, to: 4},
        {stamp: [village/cottage, 12, 6, 12], yaw: 90}, {scatter: nature/oak, count: 3})");
    Grid<int> boxesOver(terrain.cells.Size());
    // Props are left out of the boxes, since the count below is compared with the cells alone.
    Terrain withoutProps = terrain;
    withoutProps.props.clear();
    for (const auto& [tag, boxes] : withoutProps.CollisionBoxes()) {
        for (const Bounds& box : boxes)
            ForEachCell(CellAt(box.min), CellAt(box.max), [&, tag = tag](IVec3 cell) {
                // The two weights let one sum tell what covers a cell: 1 is one solid box and 100
                // one of water, while 2 would be an overlap and 101 a mixture.
                boxesOver[cell] += tag == Tag::Water ? 100 : 1;
            });
    }
    // Counted and checked once, so that a mistake does not print a line for each cell.
    int wrong = 0;
    ForEachCell({}, terrain.cells.Size(), [&](IVec3 cell) {
        wrong += boxesOver[cell] != (terrain.IsSolid(cell)              ? 1
                                     : terrain.BlockAt(cell).IsLiquid() ? 100
                                                                        : 0);
    });
    EXPECT_EQ(wrong, 0);
}

TEST_F(Terrains, SurfacesCarryTheirTagsAndObjectsStandOnThem) {
    Load(R"(
        terrain:
          size: [24, 16, 24]
          build: [{ground: 3}, {stamp: [village/cottage, 12, 12]}, {fill: [metal, 2, 3, 2, 2, 1.5, 2]}]
        objects:
          - {name: Dirt walker, stand: [20.5, 20.5]}
          - {name: Wood walker, stand: [12.5, 12.5]}
          - {name: Metal walker, stand: [2.5, 2.5]}
          - {name: Stone walker, stand: [12.5, 15, 12.5]})");
    // The ground is 3 high and the metal adds 1.5 on top, hence 4.5. The wood and stone walkers
    // share a column: the one without a height of its own stands inside at 3, and the one placed
    // at 15 comes down on top at 12.
    for (const auto& [tag, height] :
         {std::pair(Tag::Dirt, 3.f), {Tag::Wood, 3.f}, {Tag::Metal, 4.5f}, {Tag::Stone, 12.f}}) {
        const Vec3 feet = Find(NameOf(tag) + " walker")->transform().Position();
        EXPECT_EQ(feet.y, height) << NameOf(tag);
        // The ray starts 1 above the feet and is 1.1 long, so it ends 0.1 below them and finds
        // what they stand on.
        EXPECT_EQ(Physics::Raycast(feet + kUp, -kUp, 1.1f).value().collider->object().tag, tag);
    }
}

TEST_F(Terrains, EvenlyLitFacesMergeAndWallsCastShadows) {
    const Daylight daylight{Vec3(0.5f), Vec3(0.5f), Normalized(Vec3(1, 1, 0))};
    // Six indices are two triangles: the whole top of 24 by 24 cells is a single rectangle, and
    // nothing is spent on the terrain's outer sides or its underside.
    EXPECT_EQ(BuildMeshes(Build("{ground: 3}"), daylight).parts.at(0)->indices.size(), 6u);

    const Terrain walled = Build("{ground: 3}, {fill: [stone, 12, 3, 0, 1, 6, 24]}");
    LightBaker baker(walled, daylight);
    const auto brightness = [&](float x) { return baker.AtPoint({x, 3.1f, 12}, kUp).g; };
    // The wall fills x from 12 to 13 and y from 3 to 9, and the light comes from +x at 45 degrees.
    // Seen from x = 9 at height 3.1, the way to the sun meets the wall at 6.1 and is blocked; from
    // x = 2 it gets there at 13.1 and passes over.
    EXPECT_LT(brightness(9), brightness(2) - 0.3f);
    // This point is on the sunny side of the wall and must be as bright as open ground.
    EXPECT_EQ(brightness(15), brightness(2));
}

TEST_F(Terrains, EachRunOfFacesLiesInItsBoxAndFacesItsWay) {
    const Daylight daylight{Vec3(0.5f), Vec3(0.5f), Normalized(Vec3(1, 1, 0))};
    const Terrain terrain =
        Build("{ground: 2, hills: 4, size: 8}, {flood: water, to: 4}, {stamp: [village/cottage, "
              "12, 6, 12]}, {scatter: nature/oak, count: 3}");
    std::size_t sided = 0;
    for (const Asset<Mesh>& mesh : BuildMeshes(terrain, daylight).parts) {
        if (mesh->facings.empty()) continue; // props alone, drawn whole
        std::uint32_t next = 0;
        for (const Mesh::Facing& facing : mesh->facings) {
            // Each run starts where the last one ended; with the check of the total after the
            // loop, each index belongs to exactly one run.
            ASSERT_EQ(facing.firstIndex, next);
            next += facing.indexCount;
            for (std::uint32_t i = facing.firstIndex; i < next; i += 3) {
                const auto at = [&](std::uint32_t k) {
                    return mesh->vertices[mesh->indices[k]].position;
                };
                for (std::uint32_t k = i; k < i + 3; ++k) {
                    // The closest point of a box is the point itself only if it lies inside or on
                    // the box.
                    EXPECT_EQ(facing.bounds.ClosestPoint(at(k)), at(k));
                    // No vertex may lie below `nearest` along the normal, or a run could be judged
                    // by a plane that does not bound it.
                    EXPECT_GE(Dot(facing.normal, at(k)), facing.nearest);
                }
                const Vec3 front = Cross(at(i + 1) - at(i), at(i + 2) - at(i));
                // The cross product points to the front of the triangle, so this asks for less
                // than about 2.6 degrees between it and the normal. A zero normal marks a run
                // without one direction, which is let through.
                EXPECT_TRUE(facing.normal == Vec3(0) ||
                            Dot(front, facing.normal) > 0.999f * Length(front));
            }
            sided += facing.normal != Vec3(0);
        }
        EXPECT_EQ(next, mesh->indices.size());
    }
    // Without this the test would pass on a mesh that had no runs with a direction at all.
    EXPECT_GT(sided, 10u);
}

// Far from the eye a coarser copy of a chunk's side is drawn in place of the fine one: it must
// cover the same surface with no more triangles, and be judged near or far as a whole.
TEST_F(Terrains, TheFarCopyOfFacesCoversWhatTheNearOneDoes) {
    const Daylight daylight{Vec3(0.5f), Vec3(0.5f), Normalized(Vec3(1, 1, 0))};
    const Terrain terrain =
        Build("{ground: 2, hills: 4, size: 8}, {stamp: [village/cottage, 12, 6, "
              "12]}, {scatter: nature/oak, count: 3}");
    struct Cover {
        double area = 0;
        std::size_t triangles = 0;
        std::optional<Bounds> reach;
    };
    std::size_t coarsened = 0;
    for (const Asset<Mesh>& mesh : BuildMeshes(terrain, daylight).parts) {
        // Adds up the runs of one mesh that share a normal and a detail, so that near and far can
        // be compared side by side.
        std::map<std::tuple<float, float, float, Mesh::Detail>, Cover> covers;
        for (const Mesh::Facing& facing : mesh->facings) {
            // These are drawn at any distance and have no other copy to compare with.
            if (facing.detail == Mesh::Detail::Always) continue;
            Cover& cover =
                covers[{facing.normal.x, facing.normal.y, facing.normal.z, facing.detail}];
            for (std::uint32_t i = facing.firstIndex; i < facing.firstIndex + facing.indexCount;
                 i += 3) {
                // On the cells' corners, without the hair by which faces overlap where they meet
                const auto at = [&](std::uint32_t k) {
                    // Rounds to half cells: 4.499 becomes 9 and then 4.5.
                    return glm::round(mesh->vertices[mesh->indices[k]].position * 2.f) / 2.f;
                };
                cover.area += Length(Cross(at(i + 1) - at(i), at(i + 2) - at(i))) / 2;
                ++cover.triangles;
            }
            // With both opposite corners inside, the whole box is, as both boxes lie along the
            // axes.
            EXPECT_EQ(facing.reach.ClosestPoint(facing.bounds.min), facing.bounds.min);
            EXPECT_EQ(facing.reach.ClosestPoint(facing.bounds.max), facing.bounds.max);
            // Runs that are swapped together must have the same reach, or part of a side would
            // turn coarse before the rest.
            if (cover.reach) {
                EXPECT_EQ(cover.reach->min, facing.reach.min);
                EXPECT_EQ(cover.reach->max, facing.reach.max);
            }
            cover.reach = facing.reach;
        }
        for (const auto& [key, near] : covers) {
            const auto [x, y, z, detail] = key;
            if (detail != Mesh::Detail::Near) continue;
            // `at` throws if a near side has no far copy, so a missing one fails the test too.
            const Cover& far = covers.at({x, y, z, Mesh::Detail::Far});
            EXPECT_NEAR(far.area, near.area, 1e-3);
            EXPECT_LE(far.triangles, near.triangles);
            EXPECT_EQ(far.reach->min, near.reach->min);
            coarsened += far.triangles < near.triangles;
        }
    }
    // Far copies that merely repeat the near ones would pass the checks above, so at least one
    // must have fewer triangles.
    EXPECT_GT(coarsened, 0u);
}

TEST_F(Terrains, MistakesAreRefused) {
    // A piece that contains itself, which has to be refused rather than followed without end.
    Content::Provide("pieces/loop", "[{stamp: [loop, 0, 0, 0]}]");
    // In turn: a misspelt block, the piece within itself, a fill far larger than the terrain and a
    // misspelt setting. The misspelt ones must come with the right name.
    for (const auto& [operation, message] :
         {std::pair("{fill: [grss, 0, 0, 0, 1, 1, 1]}", "did you mean 'grass'"),
          {"{stamp: [loop, 1, 1]}", "stamps itself"},
          {"{fill: [air, 0, 0, 0, 90000, 1, 90000]}", "far outside"},
          {"{ground: 2, hils: 1}", "did you mean 'hills'"}}) {
        EXPECT_THAT([operation = operation] { Build(operation); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr(message)));
    }
}

} // namespace
} // namespace cubeburst
