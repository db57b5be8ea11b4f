#pragma once

#include "engine/ui/text.h"
#include "frame/ui/hud/ui_information_manager.h"
#include "player/weapons/player_weapons.h"
#include "player/weapons/weapon.h"
#include "support/level_test.h"

namespace cubeburst {

/// Plays with the weapons.
class ArmedTest : public BothControlsTest {
protected:
    /// From the start of a switch until the new weapon fires.
    static constexpr double kSwitchTime = 1;

    /// As PlayArena, and then waits until weapons reload and switch.
    void Enter(std::string_view objects = {}, Controls controls = Controls::Keys) {
        PlayArena(objects, controls);
        Step(Weapon::kSettlingTime);
    }

    /// Drops the weapon's pick-up on the player, and waits until it is in the hand.
    Weapon& PickUp(WeaponID id) {
        Instantiate(*Inventory().Settings()[id]->weaponDropObj, Feet(), Quat());
        Step(kSwitchTime);
        return InHand();
    }

    /// One press, and then time for the weapon to be ready again.
    void Shoot(int times = 1) {
        for (int shot = 0; shot < times; ++shot) {
            Tap("Fire");
            Step(std::max(InHand().fireRate(), 0.4f));
        }
    }

    static PlayerWeapons& Inventory() { return *Player().weaponManager; }
    static Weapon& InHand() { return *Inventory().activeWeapon; }
    static AmmoManager& Pools() { return *AmmoManager::instance; }
    static std::string AmmoText() { return UIInformationManager::instance->m_AmmoText->text; }
};

} // namespace cubeburst
