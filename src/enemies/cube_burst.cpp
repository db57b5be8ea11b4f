/*
 * Pays out cubes in the material of an enemy's body, through the level's pickup manager if there
 * is one.
 */
#include "enemies/cube_burst.h"

#include "engine/render/drawable.h"
#include "frame/locator.h"
#include "levels/economy/cube_pickup_manager.h"
#include "player/props/explosive_object.h"

namespace cubeburst {

void BurstIntoCubes(Vec3 feet, const Ref<Drawable>& body) {
    const Ref<CubePickupManager> cubeManager = Locator::Get<CubePickupManager>();
    if (cubeManager && body) cubeManager->SpawnBlocks(feet + kUp, body->GetMaterial());
}

COMPONENT(BombBounty) {
    FIELDS(body);
    OPERATIONS(Die);
}

void BombBounty::Die() {
    // Marked before the explosion, so that a Die set off by it would neither pay nor explode
    // again.
    if (std::exchange(paid, true)) return;
    BurstIntoCubes(transform().Position(), body);
    if (const auto explosive = GetInParents<ExplosiveObject>()) explosive->Explode();
}

} // namespace cubeburst
