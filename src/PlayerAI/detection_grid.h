#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Three by three trigger cells that tell the bot what stands around it.
class DetectionGrid : public Component {
    DECLARE_COMPONENT(DetectionGrid, Component);

public:
    /// The cells run clockwise from the front, and the middle one is last.
    enum Cell { kFront = 0, kRightSide = 2, kLeftSide = 6, kCentre = 8, kCellCount };

    float gridSize = 1; // a cell's width
    Ref<Object> GridPivot;
    std::array<Ref<Object>, kCellCount> gridObjects;
    /// What entered each cell last. Anything that leaves a cell empties it.
    std::array<Ref<Object>, kCellCount> detectionArray;

    /// Does nothing when the grid stands already.
    void createColliderGrid();
    /// Puts the grid at its object's place, facing the same way.
    void Follow();
};

/// One cell of a `DetectionGrid`. Its object's name ends in its index.
class GridObjectController : public Component {
    DECLARE_COMPONENT(GridObjectController, Component);

public:
    int index = -1;

private:
    void OnCreate() override;
    void OnTriggerBegin(Collider& other) override;
    void OnTriggerEnd(Collider& other) override;
    void Report(const Ref<Object>& seen);
};

} // namespace cubeburst
