#include "engine/ui/text.h"
#include "levels/economy/block_currency.h"
#include "levels/economy/cube_pickup_manager.h"
#include "support/scene_test.h"

namespace cubeburst {

namespace {

using CurrencyTest = SceneTest;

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

    for (const auto& [balance, color] : {std::pair{519, Color::green}, {490, Color::red}}) {
        BlockCurrency::SetBalance(balance);
        const std::string arrived = fmt::format("x {}", balance);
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
    Step(4.9);
    cubes->SpawnBlocks({}, nullptr);
    EXPECT_EQ(cubes->pool.size(), 20);
    Step(9.1);
    EXPECT_FALSE(cubes->activeCubes);
    cubes->SpawnBlocks({}, nullptr);
    EXPECT_EQ(cubes->pool.size(), 20);
    EXPECT_EQ(BlockCurrency::Balance(), 0);
}

} // namespace

} // namespace cubeburst
