/*
 * Turns the player's view towards an object.
 */
#include "driver/driver.h"
#include "engine/physics/collider.h"
#include "frame/locator.h"
#include "player/camera/smooth_mouse_look.h"
#include "player/fps_player.h"

namespace cubeburst {
namespace {

Value Aim(Driver&, Words& words) {
    const Object& target = words.ObjectById();
    const auto player = Locator::Get<FPSPlayer>();
    if (!player) throw std::runtime_error("the scene has no player");

    const auto collider = target.GetInChildren<Collider>();
    // An object's position may be at its feet or edge, so the middle of its collider is preferred.
    const Vec3 middle = collider ? collider->GetBounds().Center() : target.transform().Position();
    player->MouseLookComponent->Face(middle - player->cameraTransform->Position());
    // Clears any turn left on the camera itself, which would add to the aim.
    player->cameraTransform->SetLocalRotation({});
    return {};
}

const Driver::Command commands[] = {{"aim", Aim}};

} // namespace

} // namespace cubeburst
