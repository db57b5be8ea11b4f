/*
 * Checks what a texture feed hands on for loading: a texture it meets for the first time goes
 * whole, later only the listed changes go, and the whole goes again when the list has a gap. Each
 * test notes a texture, takes the updates and compares their pixels.
 */
#include "engine/render/gl/resources.h"

#include <gtest/gtest.h>

namespace cubeburst::gl {
namespace {

const Color32 kRed = Color::red.Bytes(), kBlue = Color::blue.Bytes();

// Taking the updates also empties the feed and counts them as delivered, so a test may drop the
// result just to bring the copy up to date.
std::vector<TextureUpdate> Handed(TextureFeed& feed) {
    std::vector<TextureUpdate> updates;
    feed.Hand(updates);
    return updates;
}

/// Paints a block blue, as the UI's atlas adds a sprite to a page.
void Paint(Texture& texture, IVec2 corner, IVec2 size) {
    texture.Paint(corner, Picture(size, kBlue));
}

TEST(TextureFeed, SendsAWholeTextureOnceAndThenOnlyTheBlocksThatChanged) {
    auto texture = std::make_shared<Texture>(Texture{Picture({8, 8}, kRed), true, false, {}});
    TextureFeed feed;
    feed.Note(texture);
    feed.Note(texture); // drawn twice in one frame
    std::vector<TextureUpdate> updates = Handed(feed);
    ASSERT_EQ(updates.size(), 1u);
    ASSERT_TRUE(updates[0].whole);
    EXPECT_EQ(updates[0].whole->At(7, 7), kRed);
    EXPECT_TRUE(updates[0].smooth);

    feed.Note(texture);
    EXPECT_TRUE(Handed(feed).empty()) << "nothing changed";

    Paint(*texture, {2, 3}, {4, 2});
    feed.Note(texture);
    updates = Handed(feed);
    texture->picture.At(2, 3) = kRed; // changed again while the render thread loads the copy
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_FALSE(updates[0].whole);
    ASSERT_EQ(updates[0].blocks.size(), 1u);
    const TextureUpdate::Block& block = updates[0].blocks[0];
    EXPECT_EQ(block.corner, IVec2(2, 3));
    EXPECT_EQ(block.pixels.Size(), IVec2(4, 2));
    // Still blue, though the texture's own pixel at (2, 3) has turned red since: the update holds
    // its own pixels and shares none with the texture.
    EXPECT_EQ(block.pixels.At(0, 0), kBlue);
    EXPECT_EQ(block.pixels.At(3, 1), kBlue);
}

TEST(TextureFeed, SendsTheWholeTextureWhenItNoLongerListsAllThatChanged) {
    auto texture = std::make_shared<Texture>(Texture{Picture({8, 8}, kRed), false, true, {}});
    TextureFeed feed;
    feed.Note(texture);
    Handed(feed);
    Paint(*texture, {0, 0}, {1, 1});
    Paint(*texture, {1, 1}, {1, 1});
    // Of two changes only the second is left, so the list no longer leads on from the revision the
    // feed delivered, and a block alone would leave pixel (0, 0) red.
    texture->changes.erase(texture->changes.begin()); // too old to be kept
    feed.Note(texture);
    const std::vector<TextureUpdate> updates = Handed(feed);
    ASSERT_EQ(updates.size(), 1u);
    ASSERT_TRUE(updates[0].whole);
    EXPECT_EQ(updates[0].whole->At(0, 0), kBlue);
    EXPECT_TRUE(updates[0].repeat);
}

TEST(TextureFeed, SendsATextureOfBlocksAsItsBlocksOverItsBlank) {
    auto texture = std::make_shared<Texture>();
    texture->blocks = Texture::Blocks{{8, 4}, kRed};
    Paint(*texture, {0, 0}, {2, 2});
    Paint(*texture, {4, 1}, {3, 3});
    TextureFeed feed;
    feed.Note(texture);
    std::vector<TextureUpdate> updates = Handed(feed);
    ASSERT_EQ(updates.size(), 1u);
    ASSERT_TRUE(updates[0].whole);
    EXPECT_EQ(updates[0].whole->Size(), IVec2(8, 4));
    // The blocks cover x 0 to 1, y 0 to 1 and x 4 to 6, y 1 to 3. The blue samples are their far
    // corners, the red ones lie just outside, where the blank shows.
    for (const auto& [x, y, color] :
         {std::tuple{1, 1, kBlue}, {2, 1, kRed}, {6, 3, kBlue}, {3, 3, kRed}, {7, 0, kRed}}) {
        EXPECT_EQ(updates[0].whole->At(x, y), color) << x << ", " << y;
    }

    // A block painted again replaces its earlier change, and a copy one behind gets it alone.
    texture->Paint({4, 1}, Picture({3, 3}, kRed));
    EXPECT_EQ(texture->changes.size(), 2u);
    feed.Note(texture);
    updates = Handed(feed);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_FALSE(updates[0].whole);
    ASSERT_EQ(updates[0].blocks.size(), 1u);
    EXPECT_EQ(updates[0].blocks[0].corner, IVec2(4, 1));
    EXPECT_EQ(updates[0].blocks[0].pixels.At(2, 2), kRed);
    // Pixel (6, 3) is the block's (2, 2) set on its corner (4, 1); it was blue before the second
    // painting.
    EXPECT_EQ(texture->Whole().At(6, 3), kRed);
}

} // namespace
} // namespace cubeburst::gl
