#pragma once

#include "levels/guided/director.h"
#include "player/weapons/weapon_ids.h"

namespace cubeburst {

class Image;
class InputControl;
class Text;
class UIButton;

/// Teaches looking and moving, and then hands out one weapon for each practice enemy.
class TutorialManager : public Director {
    DECLARE_COMPONENT(TutorialManager, Director);

public:
    enum class TutorialStage { Look, Movement, Pickup, Shoot, Finished };

    TutorialStage stage = TutorialStage::Look;
    /// In the order in which they are to be shot. Each waits out of sight until its turn.
    Enemies enemies;
    std::vector<Ref<Transform>> m_anchorSpawn;
    /// The HUD slot that each weapon step asks for, and its hint.
    std::vector<int> weaponOrder;
    Objects ChangeWeaponTutorial;
    int currentWeaponIndex = 0; // the next step
    /// Lent in the first pick-up slot, besides the weapons that the HUD hands out.
    WeaponID sidearm = WeaponID::Unarmed;

    /// The second of these is never hidden.
    Objects ShootTutorial;
    Ref<Text> ShootText;
    /// Shows the weapon of each step beside the shooting hint.
    Ref<Image> ShootIcon;
    Ref<Object> zoomTutorial;
    /// Showing it starts the closing animation.
    Ref<Image> EndTutorialObj;
    bool skipped = false; // no closing animation

    Ref<InputControl> m_ic;
    Ref<UIButton> m_firebutton;
    // Found on the HUD when unset
    Ref<Object> jumpButton, zoomButton;
    Objects secondButtons;

    /// True while the tutorial's director exists and is enabled. Weapons then never run dry.
    static bool isOn() { return static_cast<bool>(running); }

    void NextStage();
    /// The player has chosen that HUD slot.
    void WeaponSwitched(int index);
    /// Toggles between the aiming hint and the shooting controls.
    void ShowShoot();
    /// Counts the enemies that are down, and holds the next one at its anchor.
    bool EnemiesDied();
    /// The HUD slot of the weapon that a lesson waits for the player to draw.
    std::optional<int> OfferedSlot() const;
    /// The enemy that the lesson in hand waits for, once its weapon is drawn.
    Ref<Stats> Foe() const;
    /// Whether the lesson in hand asks to aim through the sight.
    bool AsksToAim() const;
    /// Records the tutorial as passed.
    void ForceEndTutorial();
    void FinishedTutorial();
    // Neither of these records anything.
    void Skip() {}
    void SkipWithBackButton() {}

private:
    void OnEnable() override { running = this; }
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

    void FindHudControls();
    void RunLesson();
    void RunShooting();
    void Finish();
    void FollowWeapon();
    void ShowNextWeapon();
    void ShowShootHints(bool on) const;
    void ShowWeaponIcon(int slot) const;
    void HandOverFire(bool on) const;
    void PlaceEnemy(int index) const;

    inline static Ref<TutorialManager> running;

    bool weaponOffered = false;
    bool showShootTutorial = false, isShootActive = false;
    int lastCountOfDeads = 0, countOfDeads = 0;
    bool enter = true; // the end is still to be recorded
};

} // namespace cubeburst
