/*
 * Takes one pooled cube through its life: ActivateCube places, times and throws it, OnFrame lets
 * it expire or draws it to the player, and OnCollect pays for it. Switching the object off, on
 * expiry or collection, is what makes it available to the pool again. Nothing is destroyed, so
 * ActivateCube has to replace the position, deadline and motion left from the previous use.
 */
#include "levels/economy/cube_pickup.h"

#include "engine/physics/rigidbody.h"
#include "engine/render/drawable.h"
#include "frame/locator.h"
#include "levels/economy/block_currency.h"
#include "levels/economy/cube_pickup_manager.h"
#include "player/fps_player.h"

namespace cubeburst {

namespace {

constexpr int kShortestLife = 5; // seconds
constexpr int kLongestLife = 9;
constexpr int kUpForceSpread = 100;
constexpr float kCollectionHeight = 0.5f; // above the player's position

/// Where in the victim's body a cube starts.
Vec3 RandomOffset() {
    const Vec2 side{Random().Range(-1, 1), Random().Range(-1, 1)};
    const float reach = Random().Range(0.1f, 1.0f);
    // Scaling both sides by one reach crowds the cubes towards the middle; they start at most 1
    // away on each horizontal axis and 0.25 to 2.5 above the given position.
    return {side.x * reach, Random().Range(0.25f, 2.5f), side.y * reach};
}

} // namespace

COMPONENT(CubePickup) {
    FIELDS(lifetime, grabDistance, pickUpDistance, flySpeed, forwardSpeed, m_UpForce,
           m_OutwardForce);
}

void CubePickup::GetDependencies() {
    if (!renderer) renderer = Get<Drawable>();
    if (!rigidbody) rigidbody = Get<Rigidbody>();
    Locator::Fetch(player);
}

void CubePickup::ActivateCube(Vec3 position, Color color) {
    GetDependencies();
    if (renderer) renderer->color = color;
    transform().SetPosition(position + RandomOffset());
    // The upper bound of a whole-number range is excluded, hence the + 1: the life is 5, 6, 7, 8
    // or 9 seconds.
    lifetime = static_cast<float>(Random().Range(kShortestLife, kLongestLife + 1));
    curTimer = Time::Now() + lifetime;
    object().SetActive(true);
    if (rigidbody) Throw();
}

void CubePickup::Throw() {
    // Setting the velocity, not adding to it, drops the speed of the previous use. Without a
    // player the cube starts from rest.
    rigidbody->SetVelocity(player ? player->transform().Forward() * forwardSpeed : Vec3());
    // With the defaults the upward force is 100 to 199, and each sideways force lies between -1000
    // and 999.
    rigidbody->AddForce(Vec3{Random().Range(-m_OutwardForce, m_OutwardForce),
                             Random().Range(m_UpForce, m_UpForce + kUpForceSpread),
                             Random().Range(-m_OutwardForce, m_OutwardForce)});
    rigidbody->SetAngularVelocity(Random().OnUnitSphere() * rigidbody->maxAngularVelocity);
}

void CubePickup::OnFrame() {
    // The rest of the frame still runs, so a cube within reach on its last frame is still
    // collected.
    if (Time::Now() >= curTimer) object().SetActive(false);
    if (!player) return;
    const Vec3 position = transform().Position();
    const Vec3 playerPosition = player->transform().Position();
    const Vec3 toCollection = playerPosition + kUp * kCollectionHeight - position;
    // The grab range is measured to the player's position, while flight and collection aim 0.5
    // above it. Squares are compared to save a root: a grabDistance of 2.5 is tested as 6.25.
    if (rigidbody && SquaredDistance(position, playerPosition) < Square(grabDistance)) {
        // Replaced on each frame within range, so the cube keeps turning towards a moving player.
        rigidbody->SetVelocity(Normalized(toCollection) * flySpeed);
    }
    if (SquaredLength(toCollection) < Square(pickUpDistance)) OnCollect();
}

void CubePickup::OnCollect() {
    object().SetActive(false);
    BlockCurrency::Add(1);
    // Adopt sets the manager; a cube without one still pays, but brings no sound, points or icon.
    if (manager) manager->CountCollected();
}

} // namespace cubeburst
