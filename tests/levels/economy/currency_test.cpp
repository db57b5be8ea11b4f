/*
 * Tests the cubes that serve as money: the limits of the balance, the counter on screen, the pool
 * of pick-ups and the colours they take from a skin. The balance is global and set directly, while
 * the other parts run in small scenes that are stepped through time. The pool tests rely on a
 * burst being 10 cubes and on a cube being free for reuse once it is inactive.
 */
#include <set>

#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/ui/text.h"
#include "levels/economy/block_currency.h"
#include "levels/economy/cube_pickup.h"
#include "levels/economy/cube_pickup_manager.h"
#include "support/scene_test.h"

namespace cubeburst {

namespace {

using CurrencyTest = SceneTest;

// The cap of 9999 limits what is earned, not what is owned: 9995 + 10 stops at 9999, but 10020
// stays as it is. The row with the largest int would overflow if the sum were formed before the
// limit is applied.
TEST_F(CurrencyTest, EarningStopsAtTheCapButNeverTakesCubesAway) {
    constexpr int kHuge = std::numeric_limits<int>::max();
    for (const auto [before, added, after] :
         {std::array{0, 1, 1}, {9995, 10, 9999}, {10020, 1, 10020}, {5, kHuge, 9999}}) {
        BlockCurrency::SetBalance(before);
        BlockCurrency::Add(added);
        EXPECT_EQ(BlockCurrency::Balance(), after) << before << " + " << added;
    }
    BlockCurrency::SetBalance(30);
    BlockCurrency::Remove(50);
    EXPECT_EQ(BlockCurrency::Balance(), 0);
}

TEST_F(CurrencyTest, TheCounterRunsAfterTheBalanceAndSettles) {
    BlockCurrency::SetBalance(500);
    Load("[{name: Counter, components: [Text, {CubePickupUI: {label: ., panel: .}}]}]");
    const Ref<Text> label = Find<Text>("Counter");
    const Color resting = label->color;

    // The second row starts from the 519 of the first, so it is a fall. A rise is green and
    // enlarges the label; a fall is red and does not.
    for (const auto& [balance, color] : {std::pair{519, Color::green}, {490, Color::red}}) {
        BlockCurrency::SetBalance(balance);
        const std::string arrived = fmt::format("x {}", balance);
        // Long enough for the count to be under way, too short for it to arrive.
        Step(0.4);
        EXPECT_NE(label->text, arrived);
        EXPECT_EQ(label->color, color);
        EXPECT_EQ(label->transform().LocalScale().x > 1, color == Color::green);
        Step(1.5);
        EXPECT_EQ(label->text, arrived);
        EXPECT_EQ(label->color, resting);
        EXPECT_EQ(label->transform().LocalScale().x, 1);
    }
}

TEST_F(CurrencyTest, ThePoolReusesExpiredCubesAndNeverTakesOneInPlay) {
    Load("[{template: cubes/pool}]");
    const auto cubes = Find<CubePickupManager>("CubePickupManager");
    cubes->SpawnBlocks({}, nullptr);
    // The first 10 cubes are still out after 4.9 seconds, so the second burst has to add 10 more.
    Step(4.9);
    cubes->SpawnBlocks({}, nullptr);
    EXPECT_EQ(cubes->pool.size(), 20);
    // Now both bursts have run out, and the third finds 20 free cubes. None was collected, so the
    // balance stays 0.
    Step(9.1);
    EXPECT_FALSE(cubes->activeCubes);
    cubes->SpawnBlocks({}, nullptr);
    EXPECT_EQ(cubes->pool.size(), 20);
    EXPECT_EQ(BlockCurrency::Balance(), 0);
}

/// A skin is 8 cells wide and 4 high, counted from the bottom left; the cubes take the colours of
/// the body's cells only: columns 1 and 2 of row 0, 0 to 3 of row 1 and 0 to 5 of row 3.
TEST_F(CurrencyTest, ABurstWearsTheColoursOfTheBodyCellsOfTheSkin) {
    using Cell = std::pair<int, int>; // column, row
    std::set<Cell> body{{1, 0}, {2, 0}};
    for (int column = 0; column < 6; ++column) {
        if (column < 4) body.insert({column, 1});
        body.insert({column, 3});
    }
    // Each cell gets a colour that tells its place: red is column times 20, green is row times 40.
    // The largest values, 140 and 120, fit a byte.
    constexpr int kColumnStep = 20, kRowStep = 40;
    Load("[{template: cubes/pool}]");
    const auto cubes = Find<CubePickupManager>("CubePickupManager");

    for (const IVec2& size : {IVec2(64, 32), IVec2(128, 64), IVec2(64, 64)}) {
        Texture skin;
        skin.picture = Picture(size);
        const IVec2 cell = size / IVec2(8, 4);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                // For a height of 32 a cell is 8 high: y = 0 gives 31 / 8 = 3, the top row, and y
                // = 31 gives 0.
                const int row = (size.y - 1 - y) / cell.y; // the picture's rows run from the top
                skin.picture.At(x, y) = {static_cast<std::uint8_t>(x / cell.x * kColumnStep),
                                         static_cast<std::uint8_t>(row * kRowStep), 0, 255};
            }
        }
        Material look;
        look.texture = Asset<Texture>::Make(std::move(skin));
        const Asset<Material> material = Asset<Material>::Make(std::move(look));

        std::set<Cell> seen;
        // 60 bursts of 10 cubes make 600 draws for the 12 cells of the body, so a cell missing by
        // chance is very unlikely.
        for (int burst = 0; burst < 60; ++burst) {
            cubes->SpawnBlocks({}, material);
            for (const Ref<CubePickup>& cube : FindAll<CubePickup>()) {
                const Color color = cube->Get<Drawable>()->color;
                // Undoes the colouring: column 5 was painted with red 100, and 100 / 20 is 5
                // again.
                seen.insert({RoundToInt(color.r * 255) / kColumnStep,
                             RoundToInt(color.g * 255) / kRowStep});
                // Frees the cube for the next burst and keeps it out of the next search. This is
                // why the pool still holds 10 at the end.
                cube->object().SetActive(false);
            }
        }
        EXPECT_EQ(seen, body) << size.x << " x " << size.y;
    }
    EXPECT_EQ(cubes->pool.size(), 10);
}

} // namespace

} // namespace cubeburst
