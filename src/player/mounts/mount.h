#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"

namespace cubeburst {

class FPSPlayer;
class mountedAnimalBehaviour;

/// The rig that the player sits on while riding. It holds both beasts.
class MountedAnimal : public Component {
    DECLARE_COMPONENT(MountedAnimal, Component);

public:
    /// 1 or 2.
    int activeAnimal = 0;
    Ref<mountedAnimalBehaviour> mountedAnimal, mountedAnimal2;
    Ref<Object> mountanimal1, mountanimal2;

    /// Empty when `activeAnimal` names no beast.
    Ref<mountedAnimalBehaviour> Ridden() const;
    void Activatemount() const;
    void Deactivatemount() const;
};

/// A beast that waits to be ridden.
class MountDino : public Component {
    DECLARE_COMPONENT(MountDino, Component);

public:
    int mountBeastNumber = 1;
    int weaponNumber = 0;
    // The player's, while riding
    int newjumpspeed = 0, newHeight = 0;
    bool removeOnUse = true;
    bool headgear = false;
    Asset<Sound> pickupSound;

    void PickUpItem();

private:
    void OnContactBegin(const Contact& contact) override;
    void ShowBeast(const FPSPlayer& player) const;

    // Only carried
    int weaponToDrop = 0;
    Ref<Object> mountPosition;
    bool regenerateHealth = false;
    float maxRegenHealth = 0, healthToAdd = 25;
    Asset<Sound> painLittle, painBig, die, jumpfx, fullSound;
};

/// On the canvas of the dismount button.
class unMountDino : public Component {
    DECLARE_COMPONENT(unMountDino, Component);

public:
    /// Where the player lands, and where the beast is left.
    Ref<Transform> UnmountPosition, DinoSpawnPosition;
    Ref<Object> rocketCanvas;
    /// The templates of the two waiting beasts.
    Ref<Object> DinoToSpawn, DinoToSpawn2;
    // The player's, on foot
    int newHeight = 0;
    float jumpSpeed = 0;
    Asset<Sound> unMountSound;
    // Only carried
    int weaponnumber = 0;
    Asset<Sound> fullSound;

    void unMount();

private:
    void LeaveBeast(int number, Vec3 rider) const;
};

} // namespace cubeburst
