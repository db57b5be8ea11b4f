#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"
#include "player/weapons/weapon_catalogue.h"

namespace cubeburst {

class AudioSource;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class UIGamePlay;

/// The weapon holder, which follows the camera and owns the player's weapons. An index from 0 up
/// names a carried weapon, and a negative one the pick-up slot `~index`. The entry of a dropped
/// weapon is empty.
class PlayerWeapons : public Component {
    DECLARE_COMPONENT(PlayerWeapons, Component);

public:
    /// Slot numbers above this put a new weapon with the carried ones.
    static constexpr int kLastPickUpSlot = 99;

    Asset<PlayerWeaponSettings> settings;
    Asset<WeaponSlots> weaponSlots;
    Ref<Object> playerObj;
    Asset<Sound> changesnd;
    Color waterMuzzleFlashColor;

    std::vector<Ref<Weapon>> weapons, pickUpWeapons;
    std::vector<WeaponID> weaponsUnlocked; // those that it began the level with
    Ref<Weapon> activeWeapon;
    WeaponID currentWeaponID = WeaponID::Unarmed;
    int currentWeaponIndex = 0; // of the last selection
    float switchTime = -kInfinity, sprintSwitchTime = -kInfinity;
    bool switching = false, sprintSwitching = false;
    /// The first plays the shots, and the second everything else.
    std::vector<Ref<AudioSource>> aSources;

    int Count() const { return static_cast<int>(weapons.size()); }
    /// -1 unless the weapon in the hand is a carried one.
    int CurrentWeaponIndex() const;
    const std::vector<Ref<Weapon>>& Weapons() const { return weapons; }
    const PlayerWeaponSettings& Settings() const { return *settings; }
    const std::vector<Ref<Weapon>>& Persistent() const { return settings->weapons; }
    const std::vector<WeaponID>& UnlockableIDs() const { return settings->unlockables; }
    bool IsUnlockable(WeaponID id) const;
    bool IsUnlocked(WeaponID id) const { return IsUnlockable(id); }
    // Empty when the player has no such weapon.
    Ref<Weapon> operator[](int index) const;
    Ref<Weapon> operator[](WeaponID id) const;

    void SetGameplayUI(UIGamePlay& hud, int numberOfPickUpWeapons);
    void AddWeaponNamesToTimeManager() const;
    /// A weapon that the player already has is returned as it is. Empty without a template.
    Ref<Weapon> SpawnWeapon(WeaponID id, int slot);

    void SelectWeapon(int index);
    void SelectWeapon(WeaponID id) { SwitchTo((*this)[id]); }
    void StartWeaponSelect(int index) { SelectWeapon(index); }
    // Among the carried weapons
    void SwitchToNext() { SwitchAlong(weapons, 1); }
    void SwitchToPrevious() { SwitchAlong(weapons, -1); }

    /// Throws it ahead as a pick-up.
    void DropWeapon(WeaponID id);
    /// The slot to give up when all are full: the one in the hand, or else the one with the least
    /// ammunition.
    int GetPickUpWeaponWithLessAmmo() const;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void SpawnStartingWeapons();
    void Carry(const Ref<Weapon>& original);
    Ref<Weapon> Copy(const Weapon& original);
    int IndexOf(const Ref<Weapon>& weapon) const;

    void SwitchAlong(const std::vector<Ref<Weapon>>& list, int step);
    void SwitchTo(const Ref<Weapon>& weapon);
    void BeginSwitch(const Ref<Weapon>& weapon);
    Routine ChangeHands(Ref<Weapon> weapon);
    void PrepareWeaponSwitching();
    void SetActiveWeapon(Weapon& weapon);

    bool TakesInput() const;
    void ReadDrop();
    void ReadSelection();
    void PauseAudio();
    float ThrowStrength() const;
    void Throw(const Weapon& weapon) const;

    Ref<UIGamePlay> gameplayUI;
    Ref<InputControl> InputComponent;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<Ironsights> IronsightsComponent;
    Ref<Transform> mainCamTransform;
    bool deadDropped = false, audioPaused = false;
};

} // namespace cubeburst
