#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"

namespace cubeburst {

class PlayerWeapons;
class Weapon;

/// A spent shell. It travels with the player for a moment, and then falls freely.
class ShellEjection : public Component {
    DECLARE_COMPONENT(ShellEjection, Component);

public:
    std::vector<Asset<Sound>> shellSounds;
    /// What is seen of it, which follows the body smoothly.
    Ref<Object> lerpShell;

    void Eject(const Weapon& weapon, PlayerWeapons& holder);

private:
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnContactBegin(const Contact& contact) override;
    void OnDestroy() override { Destroy(lerpShell); }
    void MoveUnder(const Ref<Object>& parent) const;
    void Release(Vec3 playerVelocity);

    Ref<PlayerWeapons> PlayerWeaponsComponent;
    float startTime = 0;
    bool parentState = false; // it travels with the holder
    bool soundState = true;   // it has not landed yet
};

/// Spins a thrown blade about its own axes, in degrees a second.
class KunaiRotation : public Component {
    DECLARE_COMPONENT(KunaiRotation, Component);

public:
    float xSpeed = 0, ySpeed = 0, zSpeed = 0;

private:
    void OnFrame() override { transform().Rotate(Vec3(xSpeed, ySpeed, zSpeed) * Time::Delta()); }
};

} // namespace cubeburst
