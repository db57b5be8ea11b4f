/*
 * Paints textures and builds voxel models from short YAML documents and compares pixels, bounds
 * and error messages with expected ones. Paint and Build load a document directly, and Silhouette
 * turns a picture into text that can be compared at a glance. Later tests register models under a
 * path with Content::Provide, which has to come before a texture or scene that names them. The
 * batch test paints the same documents together and one by one and expects equal pixels.
 */
#include "engine/content/formats.h"
#include "engine/render/art/texture_layers.h"
#include "engine/render/mesh_renderer.h"
#include "support/scene_test.h"

namespace cubeburst {
namespace {

using ArtTest = SceneTest;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

Picture Paint(std::string_view yaml) {
    return Texture::Load(ParseYaml(yaml, "test")).picture;
}
Model Build(std::string_view yaml) {
    return Model::Load(ParseYaml(yaml, "test"));
}

/// The alpha channel as rows of '#' and '.'.
std::string Silhouette(const Picture& picture) {
    // Rows run from y = 0 and are parted by a space, so a picture 8 wide has a new row every 9
    // characters. Pixels count as covered from an alpha of 128.
    std::string rows;
    for (int y = 0; y < picture.Size().y; ++y) {
        if (y > 0) rows += ' ';
        for (int x = 0; x < picture.Size().x; ++x) rows += picture.At(x, y).a > 127 ? '#' : '.';
    }
    return rows;
}

TEST_F(ArtTest, PatternsCoverWhatTheyDescribe) {
    // An area is x, y, width and height. Bricks paint the joints, not the stones: the upright
    // joint is in column 3 in the first course and column 1 in the next, half a brick along. An
    // outline goes round what lies below it without filling the corners.
    const std::pair<const char*, const char*> cases[] = {
        {"{fill: red, area: [1, 0, 2, 3]}", ".##. .##. .##. ...."},
        {"{fill: red, width: 1}", "#### #..# #..# ####"},
        {"{fill: red, round: 2}", ".##. #### #### .##."},
        {"{circle: red, width: 1}", ".##. #..# #..# .##."},
        {"{stripes: red, every: 2, across: [1, 0]}", "#.#. #.#. #.#. #.#."},
        {"{bricks: red, size: [4, 2]}", "...# #### .#.. ####"},
        {"{fill: red, area: [1, 1, 1, 1]}, {outline: black}", ".#.. ###. .#.. ...."},
        {"{fill: red}, {erase: 1, area: [0, 0, 4, 2]}", ".... .... #### ####"},
        {"{rows: r. .r, size: 2}", "##.. ##.. ..## ..##"},
    };
    for (const auto& [layers, expected] : cases) {
        EXPECT_EQ(Silhouette(
                      Paint(fmt::format("{{size: 4, palette: {{r: red}}, layers: [{}]}}", layers))),
                  expected)
            << layers;
    }
}

TEST_F(ArtTest, APixelLaidOverAnotherBlendsTheSameFromBytesAsFromItsColour) {
    std::vector<Color32> colours;
    // The ends of the alpha range and its middle, with a neighbour on either side, are where
    // rounding or a shortcut for clear and opaque pixels would show first.
    for (const std::uint8_t alpha : {0, 1, 127, 128, 254, 255}) {
        colours.push_back({0, 0, 0, alpha});
        colours.push_back({255, 128, 1, alpha});
        colours.push_back({13, 200, 77, alpha});
    }
    Picture byBytes({1, 1});
    Picture byColour({1, 1});
    for (const Color32 below : colours) {
        for (const Color32 above : colours) {
            byBytes.At(0, 0) = byColour.At(0, 0) = below;
            Sheet{byBytes, {0, 0}, {1, 1}}.Paint({0, 0}, above);
            Sheet{byColour, {0, 0}, {1, 1}}.Paint({0, 0}, Color::FromBytes(above));
            // Widened to int so that a failure prints numbers; bytes would be printed as
            // characters.
            const auto bytes = [](Color32 c) { return std::array<int, 4>{c.r, c.g, c.b, c.a}; };
            ASSERT_EQ(bytes(byBytes.At(0, 0)), bytes(byColour.At(0, 0)))
                << testing::PrintToString(bytes(above)) << " over "
                << testing::PrintToString(bytes(below));
        }
    }
}

TEST_F(ArtTest, DrawingsTakeTheirSizeFromTheRowsAndTheirColoursFromThePalette) {
    // The longer row sets the width of 3, and the short second row is filled up with clear pixels.
    // The colour b is computed from a: 255 * 0.2 = 51.
    const Picture picture = Paint("{palette: {a: '#ff0000', b: a*0.2}, rows: a.b a}");
    ASSERT_EQ(picture.Size(), IVec2(3, 2));
    EXPECT_EQ(picture.At(0, 1), kRed);
    EXPECT_EQ(picture.At(2, 0), (Color32{51, 0, 0, 255}));
    EXPECT_EQ(picture.At(2, 1).a, 0);
}

TEST_F(ArtTest, TilesDifferFromEachOtherButNotFromRunToRun) {
    const char* yaml = "{size: [8, 4], tile: 4, layers: [{speckle: red, amount: 0.4}]}";
    const std::string rows = Silhouette(Paint(yaml));
    EXPECT_EQ(rows, Silhouette(Paint(yaml)));
    // Compares the top two rows of the left tile with those of the right one. The second row
    // starts at 9, after 8 pixels and a space.
    EXPECT_NE(rows.substr(0, 4) + rows.substr(9, 4), rows.substr(4, 4) + rows.substr(13, 4));
}

TEST_F(ArtTest, MistakesAreNamed) {
    const auto refuses = [](const char* reason) {
        return ThrowsMessage<ContentError>(HasSubstr(reason));
    };
    // A misspelt name must be answered with the closest known one, not just refused.
    EXPECT_THAT([] { Paint("{size: 4, fill: stell}"); }, refuses("'steel'"));
    EXPECT_THAT([] { Paint("{size: 4, layers: [{briks: red}]}"); }, refuses("'bricks'"));
    // The area starts at 2 and is 4 wide, so it would end at 6 in a picture of 4.
    EXPECT_THAT([] { Paint("{size: 4, layers: [{fill: red, area: [2, 2, 4, 4]}]}"); },
                refuses("inside"));
    EXPECT_THAT([] { Paint("{size: 4, palette: {a: b, b: a}}"); }, refuses("circle"));
    EXPECT_THAT([] { Paint("{size: 4, tile: 3}"); }, refuses("tiles"));
    // The last three numbers are the box's size, and its height is 0.
    EXPECT_THAT([] { Build("{shapes: [[red, 0, 0, 0, 1, 0, 1]]}"); }, refuses("positive"));
    EXPECT_THAT([] { Build("{joints: {Hand: {parent: Arm}}}"); }, refuses("'Arm'"));
}

TEST_F(ArtTest, VoxelsMergeIntoFewFacesAndPointForward) {
    const Mesh slab =
        Build("{unit: 1, palette: {a: red, b: blue}, shapes: [{voxels: abab baba, depth: 3}]}")
            .Joined();
    // Six faces of two triangles are left although the colours alternate, since colour comes from
    // the texture and does not split a face. With a face for each voxel side on the surface there
    // would be 52.
    EXPECT_EQ(slab.indices.size(), 6u * 6);
    // The drawing's columns run along z, its rows along y, and its depth is centred on x = 0.
    EXPECT_THAT(slab.bounds.min, IsNear(Vec3(-1.5f, 0, 0), 1e-4f));
    EXPECT_THAT(slab.bounds.max, IsNear(Vec3(1.5f, 2, 4), 1e-4f));
}

TEST_F(ArtTest, EveryFaceLooksOutwardsEvenWhenMirrored) {
    const Mesh mesh = Asset<Model>::Load("models/figures/villager")->Joined();
    EXPECT_NEAR(mesh.bounds.Size().y, 1.9f, 0.05f);
    EXPECT_NEAR(mesh.bounds.Center().x, 0, 1e-4f);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto corner = [&](int n) { return mesh.vertices[mesh.indices[i + n]]; };
        // The cross product gives the side that the triangle's winding faces. Mirroring a shape
        // reverses the winding, so the corner order has to be turned back for this to agree with
        // the stored normal.
        const Vec3 facing =
            Cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position);
        ASSERT_GT(Dot(facing, corner(0).normal), 0) << i;
    }
}

TEST_F(ArtTest, EveryPixelOfASkinIsAColourOfTheModel) {
    const Model model =
        Build("{noise: 0, palette: {a: '#f00', b: '#00f'}, shapes: [{voxels: ab .b}]}");
    const Picture& skin = model.material->texture->picture;
    ASSERT_EQ(skin.Size(), IVec2(64, 32));
    // Covers the pixels that no face uses as well, so sampling at the edge of a face cannot pick
    // up a foreign colour. Noise is off because it would vary the two colours.
    EXPECT_THAT(std::vector(skin.Data(), skin.Data() + 64 * 32),
                testing::Each(testing::AnyOf(kRed, kBlue)));
}

TEST_F(ArtTest, AnIconShowsAWeaponWithItsMuzzleToTheRight) {
    // Glowing colours are expected to come through unshaded, which allows exact comparison. The
    // rod lies along z with b at its front end, so a yaw of -90 puts b on the right.
    Content::Provide(
        "models/rod",
        "{noise: 0, glow: [a, b], palette: {a: '#f00', b: '#00f'}, shapes: [{voxels: aabb}]}");
    const Picture icon = Paint("{size: [36, 20], model: models/rod, view: [0, -90, 0]}");
    EXPECT_EQ(icon.At(5, 10), kRed);
    EXPECT_EQ(icon.At(30, 10), kBlue);
    EXPECT_EQ(icon.At(18, 2).a, 0);
    const Color32 grey =
        Paint("{size: [36, 20], model: models/rod, layers: [{grey: 1}]}").At(10, 10);
    EXPECT_TRUE(grey.a == 255 && grey.r == grey.g && grey.g == grey.b);

    // Portraits are kept for a while: none may stand in for another view or another model.
    const Picture turned = Paint("{size: [36, 20], model: models/rod, view: [0, 90, 0]}");
    EXPECT_EQ(turned.At(5, 10), kBlue);
    EXPECT_EQ(turned.At(30, 10), kRed);
    Content::Provide("models/reversed_rod",
                     "{noise: 0, glow: [a, b], palette: {a: '#00f', b: '#f00'}, "
                     "shapes: [{voxels: aabb}]}");
    // Same shape and view as the first icon but other colours, so a portrait found by shape or
    // view alone would be the wrong one.
    EXPECT_EQ(Paint("{size: [36, 20], model: models/reversed_rod, view: [0, -90, 0]}").At(5, 10),
              kBlue);
    const Picture again = Paint("{size: [36, 20], model: models/rod, view: [0, -90, 0]}");
    EXPECT_TRUE(std::equal(again.Data(), again.Data() + 36 * 20, icon.Data()));
}

TEST_F(ArtTest, TexturesPaintedTogetherComeOutAsEachAloneAndTheirMistakesAreThrownInOrder) {
    Content::Provide(
        "models/rod",
        "{noise: 0, glow: [a, b], palette: {a: '#f00', b: '#00f'}, shapes: [{voxels: aabb}]}");
    // The first two share a model and a view but differ in their layers, the third turns the
    // model, and the last needs none. Work shared within the batch must not leak from one picture
    // into another.
    const std::vector<std::string> documents = {
        "{size: [36, 20], model: models/rod, view: [0, -90, 0], layers: [{outline: black}]}",
        "{size: [36, 20], model: models/rod, view: [0, -90, 0], layers: [{grey: 0.7}]}",
        "{size: [36, 20], model: models/rod, view: [0, 90, 0], layers: [{outline: k}], "
        "palette: {k: orange*0.5}}",
        "{size: 8, palette: {a: green}, rows: aa.a a.aa, layers: [{speckle: red, amount: 0.5}]}",
    };
    const auto inPlace = [](const std::string& yaml) {
        return Decode<Asset<Texture>>(ParseYaml(yaml, "test"));
    };
    const auto pixels = [](const Picture& picture) {
        return std::vector(picture.Data(), picture.Data() + picture.Size().x * picture.Size().y);
    };
    std::vector<Asset<Texture>> together;
    PaintingBatch batch;
    for (const std::string& document : documents) together.push_back(inPlace(document));
    // While a batch is open, a decoded texture already has its size but stays clear until Finish
    // paints it.
    EXPECT_THAT(pixels(together.front()->picture), testing::Each(Color32{0, 0, 0, 0}));
    batch.Finish();
    for (std::size_t i = 0; i < documents.size(); ++i)
        EXPECT_EQ(pixels(together[i]->picture), pixels(Paint(documents[i]))) << documents[i];

    PaintingBatch mistaken;
    const Asset<Texture> good = inPlace(documents.back());
    // Decoding does not throw here; the error is kept until Finish.
    inPlace("{size: 4, layers: [{fill: mauve}]}");
    inPlace("{size: 4, layers: [{briks: red}]}");
    // Of the two errors, the one decoded first is thrown, and the good texture is painted all the
    // same.
    EXPECT_THAT([&] { mistaken.Finish(); },
                ThrowsMessage<ContentError>(HasSubstr("unknown colour 'mauve'")));
    EXPECT_EQ(pixels(good->picture), pixels(Paint(documents.back())));
}

TEST_F(ArtTest, JointsAreObjectsThatPoseAndHideTheirPieces) {
    // Shape coordinates belong to the model, not to the joint: the arm's box starts at y = 1 and
    // ends at 5, and the hook's runs from 5 to 7. The joint's own place is the point it turns
    // about.
    Content::Provide("models/crane", R"(
unit: 1
shapes: [[red, 0, 0, 0, 1, 1, 1]]
joints:
  Arm: {at: [0, 1, 0], shapes: [[red, 0, 1, 0, 1, 4, 1]]}
  Hook: {parent: Arm, at: [0, 5, 0], hidden: true, shapes: [[red, 0, 5, 0, 1, 2, 1]]}
)");
    Load("[{name: Original, model: models/crane}]");
    // Works on a copy, so the joints have to be copied along and the renderer must follow the
    // copy's own.
    const Ref<Object> crane = Instantiate(*Find("Original"));
    const auto reach = [&] { return crane->Get<MeshRenderer>()->WorldBounds().max; };
    EXPECT_THAT(reach(), IsNear(Vec3(1, 5, 1), 1e-4f));
    crane->FindChild("Arm/Hook")->SetActive(true);
    EXPECT_THAT(reach(), IsNear(Vec3(1, 7, 1), 1e-4f));
    crane->FindChild("Arm")->transform().SetLocalEulerAngles({90, 0, 0});
    // The arm turns about y = 1, so the hook's tip, 6 above that point, swings forward to z = 6.
    // The hook is a child of the arm and comes along.
    EXPECT_THAT(reach(), IsNear(Vec3(1, 1, 6), 1e-4f));
    crane->FindChild("Arm")->Destroy();
    // The destroyed arm is gone once a frame has passed, and its hook with it, which leaves the
    // base cube.
    StepFrames();
    EXPECT_THAT(reach(), IsNear(Vec3(1, 1, 1), 1e-4f));
}

} // namespace
} // namespace cubeburst
