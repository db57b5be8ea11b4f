/*
 * Puts the player on a beast and takes them off again. MountDino changes the walker's height and
 * jump, shows the beast on the rig under the player's mountCam and hands a weapon number to the
 * unMountDino on the mount canvas. That component later undoes the ride and leaves a beast
 * standing in the world. The player's isMounting flag ties the two together: each side flips it
 * first and does nothing if it was already in the state it wants.
 */
#include "player/mounts/mount.h"

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "frame/locator.h"
#include "player/fps_player.h"
#include "player/mounts/ridden_beast.h"
#include "player/movement/footsteps.h"
#include "player/movement/fps_rigid_body_walker.h"

namespace cubeburst {
namespace {

constexpr float kVolume = 0.75f;
constexpr float kBeastRoom = 0.7f; // metres around its middle

Ref<MountedAnimal> RigOf(const FPSPlayer& player) {
    return player.mountCam ? player.mountCam->Get<MountedAnimal>() : nullptr;
}

} // namespace

COMPONENT(MountedAnimal) {
    FIELDS(activeAnimal, mountedAnimal, mountanimal1, mountedAnimal2, mountanimal2);
    OPERATIONS(Activatemount, Deactivatemount);
}

// Any number other than 1 or 2 means that no beast is ridden, and gives null.
Ref<mountedAnimalBehaviour> MountedAnimal::Ridden() const {
    if (activeAnimal == 1) return mountedAnimal;
    return activeAnimal == 2 ? mountedAnimal2 : nullptr;
}

// Sets both beasts, so that showing one also hides the one from an earlier ride.
void MountedAnimal::Activatemount() const {
    Switch(mountanimal1, activeAnimal == 1);
    Switch(mountanimal2, activeAnimal == 2);
}

void MountedAnimal::Deactivatemount() const {
    Switch({mountanimal1, mountanimal2}, false);
}

COMPONENT(MountDino) {
    FIELDS(mountBeastNumber, weaponNumber, newjumpspeed, newHeight, removeOnUse, headgear,
           pickupSound);
    FIELDS(weaponToDrop, mountPosition, regenerateHealth, maxRegenHealth, healthToAdd, painLittle,
           painBig, die, jumpfx, fullSound);
    OPERATIONS(PickUpItem);
}

void MountDino::OnContactBegin(const Contact& contact) {
    if (contact.otherObject.HasTag(Tag::Player)) PickUpItem();
}

void MountDino::PickUpItem() {
    const Ref<FPSPlayer> player = Locator::Get<FPSPlayer>();
    // The exchange sets the flag and tests its old value in one step. A rider who touches another
    // beast therefore leaves here, before that beast is used up or the walker changes.
    if (!player || std::exchange(player->isMounting, true)) return;
    FPSRigidBodyWalker& walker = *player->FPSWalkerComponent;
    walker.ChangeHeight(static_cast<float>(newHeight));
    walker.jumpSpeed = static_cast<float>(newjumpspeed);
    if (walker.FootstepsComponent) walker.FootstepsComponent->SetDinoSteps();

    headgear = true;
    Switch({player->mountCam, player->mountCanvas, player->rocketCanvas, player->headgear}, true);
    ShowBeast(*player);
    if (const auto dismount =
            player->mountCanvas ? player->mountCanvas->Get<unMountDino>() : nullptr)
        dismount->weaponnumber = weaponNumber;
    // The sound plays at a point in the world, and the position has to be read before the object
    // is destroyed.
    Audio::PlayAt(pickupSound, transform().Position(), kVolume);
    if (removeOnUse) object().Destroy();
}

void MountDino::ShowBeast(const FPSPlayer& player) const {
    const Ref<MountedAnimal> rig = RigOf(player);
    if (!rig) return;
    rig->activeAnimal = mountBeastNumber;
    rig->Activatemount();
    // Remembered on the beast because unMount takes the headgear off only when this is set.
    if (const auto beast = rig->Ridden()) beast->hasheadgear = true;
}

COMPONENT(unMountDino) {
    FIELDS(UnmountPosition, DinoSpawnPosition, rocketCanvas, DinoToSpawn, DinoToSpawn2, newHeight,
           jumpSpeed, unMountSound, weaponnumber, fullSound);
    OPERATIONS(unMount);
}

void unMountDino::unMount() {
    const Ref<FPSPlayer> player = Locator::Get<FPSPlayer>();
    if (!player || !std::exchange(player->isMounting, false)) return;
    Transform& body = player->transform();
    if (const Ref<MountedAnimal> rig = RigOf(*player)) {
        // Has to run before SetPosition below, since the beast's place is checked from where the
        // rider still sits.
        LeaveBeast(rig->activeAnimal, body.Position());
        if (const auto beast = rig->Ridden(); beast && beast->hasheadgear)
            Switch(player->headgear, false);
        rig->Deactivatemount();
    }
    // Without an UnmountPosition the player gets off on the spot.
    const Vec3 landing = UnmountPosition ? UnmountPosition->Position() : body.Position();
    player->FPSWalkerComponent->ChangeHeight(static_cast<float>(newHeight));
    player->FPSWalkerComponent->jumpSpeed = jumpSpeed;
    body.SetPosition(landing);
    Audio::PlayAt(unMountSound, landing, kVolume);
    // Switches off this component's own object, so it comes last, when the rest of the dismount is
    // done.
    Switch({player->mountCam, rocketCanvas, &object()}, false);
}

// A number other than 1 or 2, or a missing spawn point, leaves no beast behind, but the dismount
// still goes on.
void unMountDino::LeaveBeast(int number, Vec3 rider) const {
    const Ref<Object> beast = number == 1 ? DinoToSpawn : number == 2 ? DinoToSpawn2 : nullptr;
    if (!beast || !DinoSpawnPosition) return;
    Vec3 place = DinoSpawnPosition->Position();
    // Where a wall is in the way, it waits on the other side of the rider.
    const Vec3 away(place.x - rider.x, 0, place.z - rider.z);
    // Sweeps a ball as wide as the beast needs from the rider towards the spot, at the rider's
    // height because away is level. If it hits something, taking away twice mirrors the spot: with
    // the rider at x = 0, a place at x = 3 becomes x = -3, and its height stays the same.
    if (Physics::SphereCast(rider, kBeastRoom, away, Length(away), {Layer::Default, Layer::World},
                            Triggers::Ignore))
        place -= away * 2.0f;
    Instantiate(*beast, place, DinoSpawnPosition->Rotation());
}

} // namespace cubeburst
