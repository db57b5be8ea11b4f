/*
 * Once the player has strayed further from the origin than the threshold, moves the scene's root
 * objects by the opposite offset. The stored spawn point and the camera's spawn parent are no root
 * objects, so they get the same shift by hand.
 */
#include "player/camera/world_recenter.h"

#include "engine/scene/scenes.h"
#include "frame/data.h"
#include "frame/locator.h"
#include "player/camera/camera_kick.h"
#include "player/input/frame_order.h"

namespace cubeburst {

COMPONENT(WorldRecenter) {
    FIELDS(threshold, removePrefabRoot);
    // Before the camera is placed for this frame.
    ORDER(PlayerOrder::kInput);
}

void WorldRecenter::OnStart() {
    const Ref<Object> root = object().Parent();
    if (!removePrefabRoot || !root) return;
    for (const Ref<Object>& child : root->Children()) child->SetParent({});
    root->Destroy();
}

void WorldRecenter::OnAfterFrame() {
    const Vec3 shift = -Flat(transform().Position());
    // At the default of 700, an offset of exactly 700 is left alone.
    if (Length(shift) <= threshold) return;

    worldRecenterTime = Time::Now();
    for (const Ref<Object>& root : Scenes::RootObjects()) {
        if (root->GetLayer() != Layer::Overlay && root->GetLayer() != Layer::UI)
            root->transform().Move(shift);
    }
    Data::PlayerSpawnPoint(Data::PlayerSpawnPoint() + shift);
    if (const auto camera = Locator::Get<CameraKick>()) camera->spawnPointParent += shift;
}

} // namespace cubeburst
