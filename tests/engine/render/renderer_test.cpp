/*
 * Draws small scenes through the real renderer and judges them by pixels read back and by the
 * counts of the last frame. The fixture sets up one camera with neither sun nor fog, so that a
 * cube's colour comes out as given; tests add cubes or load a scene of their own. Reading a pixel
 * draws the scene anew, so a change shows at the next read, and the counts must be read right
 * after the drawing they belong to. The PNG test stands apart and needs no scene.
 */
#include "engine/render/renderer.h"

#include <array>
#include <cstring>
#include <optional>

#include <stb/stb_image.h>

#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "support/scene_test.h"

namespace cubeburst {
namespace {

// About 8 of the 255 steps of a colour byte.
constexpr float kTolerance = 0.03f;

/// Draws for real, on a small screen, with a camera at the origin and a white ambient light.
class RendererTest : public SceneTest {
protected:
    RendererTest() {
        Engine::Current().SetScreenSize({64, 64});
        Load(R"(
environment: {ambient: "#ffffff", sun: {intensity: 0}, fog: {enabled: false}}
objects: [{name: Eye, components: [Camera: {fieldOfView: 90, clear: Color}]}]
)");
    }

    // The cube is one unit wide. The renderer is returned so that a test can swap its material or
    // reach its object.
    static Ref<MeshRenderer> AddCube(Vec3 position, Color color, Shading shading = Shading::Unlit) {
        const Ref<Object> cube = Object::Create("Cube");
        cube->transform().SetPosition(position);
        cube->Add<MeshFilter>()->mesh = Mesh::Cube();
        const Ref<MeshRenderer> renderer = cube->Add<MeshRenderer>();
        renderer->material = Material::Plain(shading, Blend::Opaque);
        renderer->color = color;
        return renderer;
    }

    /// From the top left.
    static Vec3 Pixel(int x = 32, int y = 32) {
        return Rgb(Color::FromBytes(Renderer::Current().CaptureScreen().At(x, y)));
    }
};

TEST_F(RendererTest, NearHidesFarGlassBlendsAndALaterCameraDrawsOnTop) {
    AddCube({0, 0, 3}, Color::red);
    AddCube({0, 0, 6}, Color::green);
    AddCube({2, 2, 3}, Color::green);
    const Ref<MeshRenderer> weapon = AddCube({0, 0, 9}, Color::blue);
    weapon->object().SetLayer(Layer::HeldWeapon);
    EXPECT_EQ(Pixel(), Vec3(1, 0, 0));
    // Blends although its material is opaque, because of the colour's alpha: half white over red
    // gives 0.5 + 0.5 * 1 = 1 for red and 0.5 for green and blue.
    AddCube({0, 0, 1.5f}, Color::white.WithAlpha(0.5f));
    EXPECT_THAT(Pixel(), IsNear(Vec3(1, 0.5f, 0.5f), kTolerance));

    const Ref<Camera> weaponCamera = Object::Create("Weapon Camera")->Add<Camera>();
    weaponCamera->depth = 1;
    // Keeps the first camera's colours but forgets its depths, so the blue cube at distance 9
    // covers the nearer ones.
    weaponCamera->clear = Camera::Clear::Depth;
    weaponCamera->cullingMask = {Layer::HeldWeapon};
    EXPECT_EQ(Pixel(), Vec3(0, 0, 1));
    // The green cube's front face lies at 2.5 and reaches from 1.5 / 2.5 = 0.6 of the half screen
    // to its edge, so from about pixel 51 across and up to 13 down.
    EXPECT_EQ(Pixel(54, 10), Vec3(0, 1, 0));
    // Captured alone, the weapon camera has no earlier picture beneath it, and its mask leaves the
    // green cube out.
    EXPECT_EQ(Renderer::Current().Capture(*weaponCamera).At(54, 10), Color::black.Bytes());
}

TEST_F(RendererTest, EqualThingsShareCallsAndUnseenOnesAreCulled) {
    const Asset<Material> shared = Material::Plain(Shading::Lit, Blend::Opaque);
    // Even numbers lie ahead, odd ones behind the eye. The farthest ahead, at 42.6, is 1.73 / 42.6
    // = 0.041 of its distance across its corners, more than the 1/32 of a pixel, so it is not
    // dropped as too small.
    for (int i = 0; i < 200; ++i)
        AddCube({0, 0, i % 2 == 0 ? 3 + i * 0.2f : -3 - i * 0.2f}, Color::red)->material = shared;
    Renderer::Current().Draw();
    EXPECT_EQ(Renderer::Current().LastFrame().instances, 100);
    EXPECT_LE(Renderer::Current().LastFrame().drawCalls, 3);
}

TEST_F(RendererTest, OfTwoFacesAtOneDepthTheLaterMaterialWinsWhereverItLies) {
    // The later material lies before the earlier one in memory.
    std::array<std::optional<Material>, 2> places;
    // Made first, so this is the earlier material, though it has the higher address. A renderer
    // that sorted by address would let the wrong one win.
    places[1].emplace().shading = Shading::Unlit;
    places[0].emplace().shading = Shading::Unlit;
    const auto share = [](const Material& material) {
        // The deleter does nothing, because the array owns the materials.
        return Asset<Material>::Share({&material, [](const Material*) {}});
    };
    AddCube({0, 0, 3}, Color::green)->material = share(*places[0]);
    AddCube({0, 0, 3}, Color::red)->material = share(*places[1]);
    // Green has the later material although its cube was added first, so the order of the cubes
    // does not decide either.
    EXPECT_EQ(Pixel(), Vec3(0, 1, 0));
}

TEST_F(RendererTest, WhatIsSmallerThanAPixelIsNotDrawn) {
    // At 90 degrees on 64 pixels, a pixel is 1/32 of the distance across.
    const Ref<MeshRenderer> speck = AddCube({0, 0, 20}, Color::red);
    // At distance 20 a pixel is 20 / 32 = 0.625 wide, which lies between the two sizes tried here.
    speck->object().transform().SetLocalScale(Vec3(0.5f)); // 0.87 across its corners
    Renderer::Current().Draw();
    EXPECT_EQ(Renderer::Current().LastFrame().instances, 1);
    speck->object().transform().SetLocalScale(Vec3(0.3f)); // 0.52 across its corners
    Renderer::Current().Draw();
    EXPECT_EQ(Renderer::Current().LastFrame().instances, 0);
}

TEST_F(RendererTest, SkippingFacesThatTurnAwayOrLieOutOfViewChangesNoPixel) {
    // The cube's sides as one run, and as a run for each side, which may be skipped.
    Mesh sides;
    for (const BoxSide& side : BoxSide::All())
        sides.AddQuad(side.Corners(Bounds::Around(Vec3(0), Vec3(1))));
    // Has to be made before the grouping below, which changes the mesh in place.
    const Asset<Mesh> whole = Asset<Mesh>::Make(sides);
    sides.GroupBySide();
    ASSERT_EQ(sides.facings.size(), 6u);
    const Asset<Mesh> culled = Asset<Mesh>::Make(std::move(sides));
    // An object's runs are judged only by the way they face, the terrain's by what hides them too.
    for (const Shading shading : {Shading::Lit, Shading::Baked}) {
        SCOPED_TRACE(NameOf(shading));
        const Ref<MeshRenderer> cube = AddCube({0.3f, -0.2f, 2.5f}, Color::white, shading);
        cube->transform().SetLocalEulerAngles({20, 35, 10});
        Transform& eye = Find("Eye")->transform();
        const auto picture = [&](const Asset<Mesh>& mesh) {
            cube->Get<MeshFilter>()->mesh = mesh;
            return Renderer::Current().CaptureScreen();
        };
        const Vec3 places[] = {Vec3(0), {-1.5f, 1, 0.5f}, {1, -1, 1.3f}, {0.3f, 2, 0}};
        for (const Vec3& place : places) {
            // Looking at it, and past it, with the cube across the edge of the view.
            for (const float aside : {0.f, 40.f}) {
                eye.SetPosition(place);
                eye.SetLocalRotation(AngleAxis(aside, kUp) *
                                     LookRotation(cube->transform().Position() - place));
                const Picture drawn = picture(whole);
                // Drawn second, because the counts checked below are those of the last frame.
                const Picture skipped = picture(culled);
                // From outside, at most three sides of a box face the eye, at two triangles each.
                EXPECT_LE(Renderer::Current().LastFrame().triangles, 6) << place.x << aside;
                // However many runs are left in view, and however far apart, they take one call.
                if (aside == 0) {
                    EXPECT_EQ(Renderer::Current().LastFrame().drawCalls, 1) << place.x;
                }
                // Compared byte for byte without a tolerance: a skipped run may not change even
                // one pixel at an edge.
                EXPECT_EQ(std::memcmp(drawn.Data(), skipped.Data(), 64 * 64 * sizeof(Color32)), 0)
                    << place.x << aside;
            }
        }
        // From inside, every side turns its back.
        eye.SetPosition(cube->transform().Position());
        picture(culled);
        EXPECT_EQ(Renderer::Current().LastFrame().triangles, 0);
        // Out of the way of the next shading's cube, which stands in the same place.
        cube->object().SetActive(false);
    }
}

TEST_F(RendererTest, TerrainAndObjectsFollowAmbientLampsAndFog) {
    for (const Shading shading : {Shading::Baked, Shading::Lit}) {
        SCOPED_TRACE(NameOf(shading));
        const Ref<MeshRenderer> cube = AddCube({0, 0, 5}, Color::grey, shading);
        Atmosphere& air = Environment::Current();
        // A copy, put back after each change, so that every check starts from white ambient light
        // without fog and nothing carries over to the next shading.
        const Atmosphere before = air;
        EXPECT_THAT(Pixel(), IsNear(Vec3(0.5f), 0.05f));
        air.ambient = Color::green;
        EXPECT_THAT(Pixel(), IsNear(Vec3(0, 0.5f, 0), kTolerance));
        const Ref<Light> lamp = cube->object().Add<Light>();
        lamp->color = Color::red;
        // The lamp adds to the ambient light: red from the one and green from the other, each
        // halved by the grey.
        EXPECT_THAT(Pixel(), IsNear(Vec3(0.5f, 0.5f, 0), 0.05f));
        air = before;
        // The cube's front face is at 4.5, beyond the fog's end, so nothing but the fog's colour
        // is left and the comparison can be exact.
        air.fog = {.color = Color::blue, .start = 0, .end = 4};
        EXPECT_EQ(Pixel(), Vec3(0, 0, 1));
        air = before;
        cube->object().SetActive(false);
    }
}

TEST_F(RendererTest, ARedFlashShowsOnAGreenModel) {
    Content::Provide("models/slime", "{shapes: [['#00c000', -16, -16, 32, 32, 32, 32]]}");
    const Ref<ModelRenderer> slime = Object::Create("Slime")->Add<ModelRenderer>();
    slime->SetModel(Asset<Model>::Load("models/slime"));
    EXPECT_THAT(Pixel(), IsNear(Vec3(0, 0.75f, 0), 0.08f));
    slime->color = Color::red;
    // Red times the model's green would be black, so a plain tint would hide the flash. The red
    // seen here has to come from the model's brightness.
    EXPECT_THAT(Pixel(), IsNear(Vec3(0.45f, 0, 0), kTolerance));
}

TEST_F(RendererTest, TheScreenDrawingIsClippedStaysSharpAtLowQualityAndFollowsItsTexture) {
    AddCube({0, 0, 1}, Color::blue);
    const auto texture = std::make_shared<Texture>(Texture{Picture({1, 1}, Color::red.Bytes())});
    const Color32 white = Color::white.Bytes();
    // The triangle covers the whole screen, since x + y stays below 200, and the clip leaves 33 by
    // 10 pixels at the bottom left. Pixel row 60 from the top is row 3 from the bottom, inside the
    // clip; row 4 is row 59, outside. The clip's edge at 33 would fall inside a pixel of a
    // half-size picture.
    const DrawList list{{{{0, 0}, {}, white}, {{200, 0}, {}, white}, {{0, 200}, {}, white}},
                        {{texture, Rect{0, 0, 33, 10}, 0, 3}}};
    Renderer::Current().SetScreenDrawing([&]() -> const DrawList& { return list; });
    Quality::SetLevel(QualityLevel::Low);
    EXPECT_EQ(Pixel(32, 60), Vec3(1, 0, 0));
    EXPECT_EQ(Pixel(33, 60), Vec3(0, 0, 1));
    EXPECT_EQ(Pixel(32, 4), Vec3(0, 0, 1));
    texture->picture.At(0, 0) = Color::green.Bytes();
    // The higher revision is what tells the renderer to load the texture again. No change is
    // listed, so all of it is loaded.
    ++texture->revision;
    EXPECT_EQ(Pixel(32, 60), Vec3(0, 1, 0));
    // The function refers to the local list, so it must be taken back before the list goes out of
    // scope.
    Renderer::Current().SetScreenDrawing(nullptr);
}

TEST_F(RendererTest, ATextureReloadsTheBlocksItListsOrAllOfItWhenTheListFallsShort) {
    const auto texture = std::make_shared<Texture>(Texture{Picture({2, 1}, Color::red.Bytes())});
    // Takes a corner as a share of the screen, which serves as texture coordinate too. The two
    // pixels of the texture thus fill the left and right halves, and x 16 and 48 are their
    // middles.
    const auto corner = [](float x, float y) {
        return DrawList::Vertex{Vec2(x, y) * 64.f, {x, y}, Color::white.Bytes()};
    };
    const DrawList list{
        {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 0), corner(1, 1), corner(0, 1)},
        {{texture, std::nullopt, 0, 6}}};
    Renderer::Current().SetScreenDrawing([&]() -> const DrawList& { return list; });
    const auto shown = [&] { return std::pair(Pixel(16, 32), Pixel(48, 32)); };
    EXPECT_EQ(shown(), std::pair(Vec3(1, 0, 0), Vec3(1, 0, 0)));
    // Only the right pixel is said to have changed.
    texture->picture.At(0, 0) = Color::blue.Bytes();
    texture->picture.At(1, 0) = Color::green.Bytes();
    texture->changes.push_back(
        {++texture->revision, {1, 0}, Picture({1, 1}, Color::green.Bytes())});
    // The left half stays red although the picture in memory is blue there, which shows that only
    // the listed block was loaded.
    EXPECT_EQ(shown(), std::pair(Vec3(1, 0, 0), Vec3(0, 1, 0)));
    // Two revisions later, with one of them listed.
    texture->picture.At(1, 0) = Color::white.Bytes();
    texture->revision += 2;
    texture->changes.push_back({texture->revision, {1, 0}, Picture({1, 1}, Color::white.Bytes())});
    // The gap in the list forces a full load, which also brings in the blue left unlisted before.
    EXPECT_EQ(shown(), std::pair(Vec3(0, 0, 1), Vec3(1, 1, 1)));
    Renderer::Current().SetScreenDrawing(nullptr);
}

TEST_F(RendererTest, ABlobShadowFadesWithTheHeightAboveTheGround) {
    Load(R"(
- {position: [0, 20, 0], rotation: [90, 0, 0], components: [Camera: {clear: Color, backgroundColor: "#fff"}]}
- {name: World, layer: World, position: [0, -0.5, 0], components: [BoxCollider]}
- {name: Hopper, components: [BlobShadow: {radius: 3, reach: 6}]}
)");
    // The background is white and the ground has a collider but nothing to draw, so whatever the
    // pixel lacks of full red is shadow.
    const auto darknessAt = [this](float height) {
        Find("Hopper")->transform().SetPosition({0, height, 0});
        StepFrames();
        return 1 - Pixel().x;
    };
    const float standing = darknessAt(0);
    EXPECT_GT(standing, 0.3f);
    // Halfway up a reach of 6 the shadow has half its strength; at 7 it is beyond the reach.
    EXPECT_NEAR(darknessAt(3), standing / 2, kTolerance);
    EXPECT_EQ(darknessAt(7), 0);
    // Standing still, it finds out soon enough that the ground has gone from under it.
    EXPECT_NEAR(darknessAt(3), standing / 2, kTolerance);
    Find("World")->SetActive(false);
    StepFrames(10);
    EXPECT_EQ(1 - Pixel().x, 0);
}

TEST(PngTest, KeepsThePixelsWithOrWithoutAlpha) {
    for (const auto& [corner, channels] :
         {std::pair{Color32{9, 8, 7, 255}, 3}, {Color32{9, 8, 7, 6}, 4}}) {
        Picture picture({3, 2}, {1, 2, 3, 255});
        // The last pixel alone decides whether the file needs alpha, so the encoder has to look at
        // all of them.
        picture.At(2, 1) = corner;
        const std::vector<std::uint8_t> file = EncodePng(picture);
        IVec3 shape;
        // Asking for 4 channels fills in an alpha of 255 where the file has none, so both cases
        // compare alike, while the shape still tells the file's own number of channels.
        const std::unique_ptr<stbi_uc, void (*)(void*)> read(
            stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &shape.x, &shape.y,
                                  &shape.z, 4),
            stbi_image_free);
        ASSERT_EQ(shape, IVec3(3, 2, channels));
        EXPECT_EQ(std::memcmp(read.get(), picture.Data(), 6 * sizeof(Color32)), 0);
    }
}

} // namespace
} // namespace cubeburst
