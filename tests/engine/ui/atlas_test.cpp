/*
 * Checks that images drawn from the atlas's shared pages look as if each had its texture to
 * itself. Most tests put a sprite on one image, capture the screen and compare single pixels
 * exactly; the others ask the atlas for places directly or look at the batches of a whole HUD. A
 * sprite that changes keeps its address and raises its `revision`, so several checks are about
 * what may be remembered between frames.
 */
#include "engine/ui/drawing/atlas.h"

#include <new>

#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "ui_test.h"

namespace cubeburst {
namespace {

const Color32 kRed = Color::red.Bytes(), kGreen = Color::green.Bytes(), kBlue = Color::blue.Bytes(),
              kYellow = Color{1, 1, 0}.Bytes(), kBlack = Color::black.Bytes();

/// A square in four colours: red and green at the top, blue and yellow below.
std::shared_ptr<Texture> Quarters(int side, bool smooth = false, Vec4 border = {}) {
    auto sprite = std::make_shared<Texture>(Texture{Picture(IVec2(side)), smooth, false, border});
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Row 0 of a picture is its top, so the larger `y` are the lower half.
            const bool right = x >= side / 2, below = y >= side / 2;
            sprite->picture.At(x, y) = below ? (right ? kYellow : kBlue) : (right ? kGreen : kRed);
        }
    }
    return sprite;
}

/// One image of 100 by 100 pixels on a black screen.
class AtlasTest : public UiTest {
protected:
    void ShowImage(const std::string& fields, std::shared_ptr<const Texture> sprite) {
        // A fixed size, so that the points asked for always fall on the same pixels.
        Engine::Current().SetScreenSize({1280, 720});
        Show("      - {name: Image, rect: [BottomLeft, 0, 0, 100, 100], components: [{Image: " +
             fields + "}]}");
        SetSprite(std::move(sprite));
    }

    static void SetSprite(std::shared_ptr<const Texture> sprite) {
        Named("Image").Get<Image>()->sprite = Asset<Texture>::Share(std::move(sprite));
    }

    /// The colour at a point of the image, from (0, 0) at its bottom left to (1, 1).
    static Color32 Shown(Vec2 share) {
        const Rect rect = RectOf("Image");
        const Picture screen = Renderer::Current().CaptureScreen();
        const IVec2 pixel(rect.Min() + rect.Size() * share);
        // The screen is counted from its bottom but the capture from its top: with 720 rows, the
        // point (0.2, 0.8) is pixel 20, 80 and is read from row 639.
        return screen.At(pixel.x, screen.Size().y - 1 - pixel.y);
    }
};

TEST_F(AtlasTest, SpritesOnSharedPagesShowTheirOwnPixelsAndNoNeighbours) {
    const Vec2 topLeft(0.2f, 0.8f), topRight(0.8f, 0.8f), bottomLeft(0.2f, 0.2f),
        bottomRight(0.8f, 0.2f);
    // The outermost pixels of a smooth sprite blend with its repeated edge, and nothing else.
    const Vec2 corner(0.005f, 0.995f), farCorner(0.995f, 0.005f);
    // Blue with a red centre and a border of one pixel, so the centre alone is stretched and any
    // blue in the middle would show.
    auto plainMiddle =
        std::make_shared<Texture>(Texture{Picture({3, 3}, kBlue), false, false, Vec4(1)});
    plainMiddle->picture.At(1, 1) = kRed;
    // The part with `uv` starts at 0.5, 0 and is all green, as `v` counts from the top. Filling by
    // half keeps the lower half, or the right half for the pie, and leaves the black screen
    // elsewhere. When sliced with a `pixelSize` of 10, the border pixel takes 10 of the 100 pixels
    // and the middle is stretched over 80.
    const struct {
        const char* name;
        std::string fields;
        std::shared_ptr<const Texture> sprite;
        std::vector<std::pair<Vec2, Color32>> expected;
    } cases[] = {
        {"whole",
         "{}",
         Quarters(4),
         {{topLeft, kRed}, {topRight, kGreen}, {bottomLeft, kBlue}, {bottomRight, kYellow}}},
        {"smooth", "{}", Quarters(4, true), {{corner, kRed}, {farCorner, kYellow}}},
        {"part", "{uv: [0.5, 0, 0.5, 0.5]}", Quarters(4), {{corner, kGreen}, {farCorner, kGreen}}},
        {"filled partly",
         "{fill: Vertical, fillAmount: 0.5}",
         Quarters(4),
         {{bottomLeft, kBlue}, {bottomRight, kYellow}, {topLeft, kBlack}}},
        {"pie",
         "{fill: Radial, fillAmount: 0.5}",
         Quarters(4, true),
         {{topRight, kGreen}, {bottomRight, kYellow}, {topLeft, kBlack}}},
        {"sliced",
         "{pixelSize: 10}",
         Quarters(4, false, Vec4(1)),
         {{corner, kRed}, {farCorner, kYellow}, {{0.3f, 0.7f}, kRed}, {{0.7f, 0.3f}, kYellow}}},
        {"sliced around plain colour",
         "{pixelSize: 10}",
         plainMiddle,
         {{{0.5f, 0.5f}, kRed}, {{0.05f, 0.5f}, kBlue}, {{0.5f, 0.95f}, kBlue}}},
    };
    for (const auto& [name, fields, sprite, expected] : cases) {
        ShowImage(fields, sprite);
        // Each point is read from a new capture and must match exactly, so even a slight blend
        // with a neighbour on the page fails.
        for (const auto& [share, color] : expected) {
            EXPECT_EQ(Shown(share), color) << name << " at " << share.x << ", " << share.y;
        }
    }
}

TEST_F(AtlasTest, ASpriteThatChangesIsShownAsItIsNow) {
    const std::shared_ptr<Texture> sprite = Quarters(4);
    ShowImage("{}", sprite);
    EXPECT_EQ(Shown({0.2f, 0.8f}), kRed);
    sprite->picture = Picture({4, 4}, kGreen);
    // The sprite object is the same one as before, so this is what tells that its pixels are new.
    ++sprite->revision;
    EXPECT_EQ(Shown({0.2f, 0.8f}), kGreen);
    // Another shape as well, from 4 by 4 to 6 by 2, so the old place on the page no longer fits.
    sprite->picture = Picture({6, 2}, kBlue);
    ++sprite->revision;
    EXPECT_EQ(Shown({0.8f, 0.8f}), kBlue);
}

TEST_F(AtlasTest, ASpriteMadeWhereAFreedOneLayIsNotTakenForIt) {
    // It outlives the test, since the scene frees the last sprite when it goes.
    alignas(Texture) static std::byte place[sizeof(Texture)];
    // Builds each sprite at the same address. The deleter only destroys it, as the storage is
    // static and not from the heap.
    const auto make = [&](Color32 color) {
        return std::shared_ptr<const Texture>(new (place) Texture{Picture({4, 4}, color)},
                                              [](const Texture* freed) { freed->~Texture(); });
    };
    ShowImage("{}", make(kRed));
    EXPECT_EQ(Shown({0.5f, 0.5f}), kRed);
    // Lets go of the red sprite before the green one is built over it in the same storage.
    SetSprite(nullptr); // the only owner
    SetSprite(make(kGreen));
    // Address and revision are those of the red sprite, so a place remembered by these alone would
    // still show red.
    EXPECT_EQ(Shown({0.5f, 0.5f}), kGreen);
}

TEST(AtlasPagesTest, FullPagesStartAfreshAndKeepNoSpriteAlive) {
    Atlas atlas;
    const auto pixelAt = [](const Atlas::Place& place, Vec2 uv) {
        // `Map` turns a point of the sprite into one of the page, which times the page's size
        // gives the pixel.
        const Picture page = place.page->Whole();
        const Vec2 point = place.Map(uv) * Vec2(page.Size());
        return page.At(static_cast<int>(point.x), static_cast<int>(point.y));
    };
    const std::shared_ptr<const Texture> kept = Quarters(16);
    // Weak, so that it can tell whether the atlas still holds the sprite without holding it
    // itself.
    std::weak_ptr<const Texture> first;
    for (int drawn = 0; drawn < 100; ++drawn) {
        const auto sprite =
            std::make_shared<const Texture>(Texture{Picture({250, 250}, {1, 2, 3, 255})});
        if (drawn == 0) first = sprite;
        const std::optional<Atlas::Place> place = atlas.Find(sprite, false);
        ASSERT_TRUE(place);
        EXPECT_EQ(pixelAt(*place, {0.99f, 0.99f}), (Color32{1, 2, 3, 255}));
        // Asked for again after each new sprite, so it must be found, or put back, whenever a page
        // has been started afresh. The point is in the upper right quarter, hence green.
        EXPECT_EQ(pixelAt(*atlas.Find(kept, false), {0.9f, 0.1f}), kGreen) << drawn;
    }
    EXPECT_TRUE(first.expired());
    // The 100 large sprites may not add up to ever more pages.
    EXPECT_LE(atlas.Pages().size(), 4u);
    // A repeating sprite cannot run on past its edge on a shared page, and one of 1000 by 1000
    // pixels is too large; for both there is no place.
    for (const auto& [repeat, side] : {std::pair{true, 16}, {false, 1000}}) {
        EXPECT_FALSE(atlas.Find(
            std::make_shared<const Texture>(Texture{Picture(IVec2(side)), false, repeat}), false))
            << "drawn as they are";
    }
}

TEST_F(AtlasTest, TheHudDrawsInAFewBatchesAndLoadsNothingOnceWarm) {
    Launch("WorkshopLevel");
    // Lets the level and its HUD settle before anything is counted.
    Step(2);
    std::map<const Texture*, std::uint32_t> loaded;
    for (int frame = 0; frame < 60; ++frame) {
        StepFrames();
        const DrawList& list = UiSystem::Current().BuildDrawing();
        EXPECT_LE(list.batches.size(), 4u);
        for (const DrawList::Batch& batch : list.batches) {
            // Keeps the revision with which each texture was first seen. A texture may turn up
            // late, but one already known may not change, since that would mean loading it again.
            const auto [known, isNew] =
                loaded.try_emplace(batch.texture.get(), batch.texture->revision);
            EXPECT_TRUE(isNew || known->second == batch.texture->revision) << frame;
        }
    }
}

} // namespace
} // namespace cubeburst
