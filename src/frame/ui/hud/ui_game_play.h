#pragma once

#include "engine/prelude.h"
#include "engine/render/texture.h"
#include "player/weapons/weapon_ids.h"

namespace cubeburst {

class Button;
class Image;
class Joystick;
class PlayerWeapons;
class Text;
class UIButton;

/// The HUD's markers, controls and weapon slots.
class UIGamePlay : public Component {
    DECLARE_COMPONENT(UIGamePlay, Component);

public:
    struct Normal {
        DECLARE_RECORD(Normal);

        Ref<Object> cubePanel;
        Ref<Image> crosshairs;
        Ref<Image> tapIcon;
        Ref<Text> tapLabel;
        Asset<Texture> tapSprite, swapSprite, noPickupSprite;
    };
    struct Controls {
        DECLARE_RECORD(Controls);

        Ref<Object> firePanel;
        Ref<Image> fireButtonImage;
        Ref<Joystick> joystick;
        Ref<Object> pauseButtonGameObject;
    };

    /// True while the tutorial reveals the weapons one by one.
    bool isTutorial = false;
    Ref<Object> crosshairsHit, crosshairsAim;
    Ref<UIButton> prevButton, nextButton;
    std::vector<Ref<Object>> popup;

    int NumberOfPickUpWeapons = 2;
    /// Its first child shows the weapon, and its second plays when one is picked up.
    Ref<Object> pickUpWeaponSlotToInstantiate;
    // The carried weapons' slots, and after them the pick-up slots
    std::vector<Ref<Button>> weaponSlots;
    std::vector<Ref<Image>> weaponSlotsImages;
    std::vector<Ref<Object>> PickUpAnimation;
    Asset<Texture> emptySprite, emptySpriteBG;

    const Normal& normal() const { return _normal; }
    const Controls& controls() const { return _controls; }
    const Ref<Object>& cubePanel() const { return _normal.cubePanel; }
    const Ref<Image>& crosshairs() const { return _normal.crosshairs; }
    const Ref<Image>& tapIcon() const { return _normal.tapIcon; }
    const Ref<Text>& tapLabel() const { return _normal.tapLabel; }
    const Asset<Texture>& tapSprite() const { return _normal.tapSprite; }
    const Asset<Texture>& sawpSprite() const { return _normal.swapSprite; }
    const Asset<Texture>& noPickupSprite() const { return _normal.noPickupSprite; }
    const Ref<Object>& firePanel() const { return _controls.firePanel; }
    const Ref<Image>& fireButtonImage() const { return _controls.fireButtonImage; }
    const Ref<Joystick>& joystick() const { return _controls.joystick; }
    const Ref<Object>& pauseButtonGameObject() const { return _controls.pauseButtonGameObject; }

    /// Shows the crosshair, or in its place the invitation to use something.
    void ShowCrosshair(bool on);
    void ActiveAllPopups(bool on) { Switch(popup, on); }

    /// Fills the slots from the scene's inventory, as soon as there is one.
    void SetUpWeaponSlots();
    void PickUpWeaponUpdate(const Asset<Texture>& sprite, int pickUpIndex, WeaponID id);
    /// By the inventory's index: a carried weapon's slot goes, and a pick-up slot is emptied.
    void ShowDropped(int index);
    void ChangeWeapon(int i);

    void SetUpForTutorial();
    void ShowNextWeaponTutorial(int n);
    void FinishTutorial() { isTutorial = false; }

private:
    Routine FillSlots();
    void AddPickUpSlot();
    void ShowCarried(int slot, const PlayerWeapons& inventory);
    void EmptyPickUpSlot(int slot);
    void ShowWeapon(int slot, const Asset<Texture>& sprite, WeaponID id);

    Normal _normal;
    Controls _controls;
    RoutineHandle slotSetUp;
};

} // namespace cubeburst
