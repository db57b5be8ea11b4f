/*
 * Arranges the active children of an object in a row, a column or a grid. Arrange gathers them,
 * and the Place of the concrete layout gives each a position from the block's top left, with y
 * downwards. Arrange then aligns the whole block within the padding and turns the positions into
 * the y-up form that LayoutRect uses.
 */
#include "engine/ui/layouts.h"

namespace cubeburst {
namespace {

constexpr int kAfterTheGame = 500;

/// Puts items one after the other along an axis, and aligns them across it.
Vec2 PlaceInLine(const std::vector<LayoutRect*>& items, int axis, float gap, Align align) {
    const int across = 1 - axis;
    // Fractions count upwards but positions here run downwards, so the vertical share is turned
    // over.
    const Vec2 share(Fraction(align).x, 1 - Fraction(align).y);
    Vec2 block;
    // The widest item must be known before any can be aligned across the line.
    for (const LayoutRect* item : items)
        block[across] = std::max(block[across], item->Size()[across]);
    for (LayoutRect* item : items) {
        if (item != items.front()) block[axis] += gap;
        const Vec2 size = item->Size();
        item->position[axis] = block[axis];
        item->position[across] = (block[across] - size[across]) * share[across];
        block[axis] += size[axis];
    }
    return block;
}

} // namespace

COMPONENT(Layout) {
    FIELDS(spacing, padding, align, fit);
    ORDER(kAfterTheGame);
}

void Layout::Arrange() {
    Items items;
    for (const auto& child : object().ChildList()) {
        const Ref<LayoutRect> item = child->Get<LayoutRect>();
        if (!item || !child->IsActiveSelf() || child->IsDoomed()) continue;
        // An inner layout that fits itself to its content must settle its size first, as Place
        // reads or sets sizes next.
        if (const Ref<Layout> inner = child->Get<Layout>(); inner && inner->fit) inner->Arrange();
        items.push_back(item.Get());
    }

    Vec2 size = Placement::Of(object()).size;
    const Vec2 block = Place(items, size - 2.f * padding);
    if (const Ref<LayoutRect> own = Get<LayoutRect>(); own && fit) {
        const int axis = GrowsDownwards() ? 1 : 0;
        // A block 130 high with a padding of 10 makes the object 150 high. `size` is updated too,
        // which leaves no spare room along this axis.
        size[axis] = block[axis] + 2 * padding[axis];
        own->SetSize(size);
    }

    const Vec2 spare = size - 2.f * padding - block;
    const Vec2 corner = padding + spare * Vec2(Fraction(align).x, 1 - Fraction(align).y);
    for (LayoutRect* item : items) {
        // Positions are measured from the parent's top left, so going down is negative.
        item->anchor = Fraction(Align::TopLeft);
        item->position = (corner + item->position) * Vec2(1, -1);
    }
}

COMPONENT(GridLayout) {
    FIELDS(cellSize, columns);
}

Vec2 GridLayout::Place(const Items& items, Vec2 room) const {
    constexpr float kRounding = 0.01f;
    // The last cell needs no gap after it, so one spacing is added to the room: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110, three to a row. The small extra keeps a 2.999
    // from being cut to 2.
    const Vec2 pitch = cellSize + spacing;
    const int perRow =
        columns > 0 ? columns
                    : std::max(1, FloorToInt(Divide(room.x + spacing.x, pitch.x) + kRounding));
    Vec2 block;
    int index = 0;
    for (LayoutRect* item : items) {
        const IVec2 cell(index % perRow, index / perRow);
        item->stretch = {};
        item->size = cellSize;
        item->position = pitch * Vec2(cell);
        // Reaches to the far edge of the outermost cells, without a gap behind them.
        block = glm::max(block, item->position + cellSize);
        ++index;
    }
    return block;
}

COMPONENT(RowLayout) {}

Vec2 RowLayout::Place(const Items& items, Vec2) const {
    return PlaceInLine(items, 0, spacing.x, align);
}

COMPONENT(ColumnLayout) {}

Vec2 ColumnLayout::Place(const Items& items, Vec2) const {
    return PlaceInLine(items, 1, spacing.y, align);
}

} // namespace cubeburst
