/*
 * Builds nine trigger cells under a pivot and records in `detectionArray` what touches them. A
 * cell learns its index from its object's name, then passes trigger notices up to the
 * DetectionGrid among its parents. createColliderGrid has to run before Follow has a pivot to
 * move.
 */
#include "PlayerAI/detection_grid.h"

#include "engine/physics/rigidbody.h"

namespace cubeburst {
namespace {

constexpr std::string_view kCellName = "gridOBJ";
constexpr float kCellHeight = 2;
// Read in pairs with kGridZ, in the order of `Cell`: index 0 is (0, 1) in front, 2 is (1, 0) to
// the right, 6 is (-1, 0) to the left and 8 is the middle.
constexpr std::array<int, DetectionGrid::kCellCount> kGridX{0, 1, 1, 1, 0, -1, -1, -1, 0};
constexpr std::array<int, DetectionGrid::kCellCount> kGridZ{1, 1, 0, -1, -1, -1, 0, 1, 0};

} // namespace

COMPONENT(DetectionGrid) {
    FIELDS(gridSize, GridPivot);
}

void DetectionGrid::createColliderGrid() {
    if (GridPivot) return;
    GridPivot = Object::Create("Grid", &object());
    for (int i = 0; i < kCellCount; ++i) {
        const Ref<Object> cell = Object::Create(fmt::format("{}{}", kCellName, i), GridPivot);
        cell->SetLayer(Layer::IgnoreCasts);
        cell->transform().SetLocalPosition(Vec3(kGridX[i], 0, kGridZ[i]) * gridSize);
        // A body of its own keeps the cell's notices from the bot's other components.
        cell->Add<Rigidbody>()->isKinematic = true;
        const Ref<BoxCollider> box = cell->Add<BoxCollider>();
        box->SetTrigger(true);
        box->SetSize({gridSize, kCellHeight, gridSize});
        // Comes after the naming, because the controller reads its index from the object's name as
        // it is created.
        cell->Add<GridObjectController>();
        gridObjects[i] = cell;
        Log::Debug("<color=green><b>Grid Object {} created</b></color>", cell->name);
    }
}

void DetectionGrid::Follow() {
    if (!GridPivot) return;
    GridPivot->transform().SetPosition(transform().Position());
    GridPivot->transform().Face(transform().Forward());
}

COMPONENT(GridObjectController) {
    FIELDS(index);
}

void GridObjectController::OnCreate() {
    // `gridOBJ4` loses its seven-letter prefix and gives 4. A shorter name leaves an empty text
    // and so -1, which Report ignores.
    const std::string& name = object().name;
    index = ParseInt(name.substr(std::min(name.size(), kCellName.size()))).value_or(-1);
}

void GridObjectController::OnTriggerBegin(Collider& other) {
    // Neighbouring cells touch each other.
    if (!other.Get<GridObjectController>()) Report(&other.object());
}

void GridObjectController::OnTriggerEnd(Collider& other) {
    if (!other.Get<GridObjectController>()) Report({});
}

void GridObjectController::Report(const Ref<Object>& seen) {
    const Ref<DetectionGrid> grid = GetInParents<DetectionGrid>();
    if (grid && index >= 0 && index < DetectionGrid::kCellCount) grid->detectionArray[index] = seen;
}

} // namespace cubeburst
