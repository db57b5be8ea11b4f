#pragma once

#include "engine/ui/layout_rect.h"

namespace cubeburst {

/// Places the active children that have a LayoutRect, at the end of every frame.
class Layout : public Component {
    DECLARE_COMPONENT(Layout, Component);

public:
    Vec2 spacing{12, 12};
    Vec2 padding;
    /// Where the children gather when there is room to spare.
    Align align = Align::Center;
    /// Resizes its own rectangle to the children, as the content of a ScrollView needs.
    bool fit = false;

    void Arrange();

protected:
    using Items = std::vector<LayoutRect*>;

    /// Gives each item its offset from the block's top left corner, and returns the block's size.
    virtual Vec2 Place(const Items& items, Vec2 room) const = 0;
    virtual bool GrowsDownwards() const { return true; }

private:
    // A screen that opens mid-frame must be in order before the focus looks for its place.
    void OnEnable() override { Arrange(); }
    void OnAfterFrame() override { Arrange(); }
};

/// Equal cells, row by row from the top left.
class GridLayout : public Layout {
    DECLARE_COMPONENT(GridLayout, Layout);

public:
    Vec2 cellSize{100, 100};
    /// 0 for as many as fit.
    int columns = 0;

private:
    Vec2 Place(const Items& items, Vec2 room) const override;
};

/// Side by side, each at its own size.
class RowLayout : public Layout {
    DECLARE_COMPONENT(RowLayout, Layout);

private:
    Vec2 Place(const Items& items, Vec2 room) const override;
    bool GrowsDownwards() const override { return false; }
};

/// One below the other, each at its own size.
class ColumnLayout : public Layout {
    DECLARE_COMPONENT(ColumnLayout, Layout);

private:
    Vec2 Place(const Items& items, Vec2 room) const override;
};

} // namespace cubeburst
