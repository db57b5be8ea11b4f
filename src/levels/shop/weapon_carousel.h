#pragma once

#include "engine/prelude.h"
#include "frame/utility/swipe.h"
#include "player/weapons/weapon_attachments.h"
#include "player/weapons/weapon_catalogue.h"

namespace cubeburst {

class SpriteRenderer;
class Text;

/// Turns a press and a release on its rectangle into a sideways swipe.
class UISwipe : public Component {
    DECLARE_COMPONENT(UISwipe, Component);

public:
    Event<> onSwipeLeft, onSwipeRight;

    bool IsSwiping(SwipeDirection direction) const { return swipe.IsSwiping(direction); }
    void HorizontalAction();

private:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    Swipe swipe;
    Vec2 startPosition;
};

/// What shows a weapon's upgrades: bought ones as owned, the switched-on ones as fitted.
class IWeaponAttachment {
public:
    virtual ~IWeaponAttachment() = default;
    virtual void SetAttachment(WeaponUpgrade::ID level, bool bought, bool on) = 0;
};

/// One weapon on show in the shop, with its attachments and its lock.
class UIWeapon : public Component, public IWeaponAttachment {
    DECLARE_COMPONENT(UIWeapon, Component);

public:
    WeaponID id = WeaponID::Unarmed;
    Asset<WeaponStats> stats;
    WeaponAttachmentManager attachmentManager;

    /// Becomes that weapon of the catalogue, with a copy of its model.
    void Exhibit(const Weapon& weapon);
    /// A weapon that every player starts with is always owned.
    bool Unlocked() const { return unlocked; }
    void Load();
    /// Saves whether it is owned.
    void Set(bool owned);
    void ActiveLock();
    void SetAttachment(WeaponUpgrade::ID level, bool bought, bool on) override {
        attachmentManager.SetAttachment(level, bought, on);
    }
    void SetActive(bool on) { object().SetActive(on); }
    /// The lock takes only the tint's alpha.
    void SetTint(Color tint);

private:
    void Fit(Object& model) const;

    Ref<Object> holder; // of the model
    Vec2 room{1, 1};    // the length and the height that the model is scaled to fit
    Ref<SpriteRenderer> locked, lockedIcon;
    bool unlocked = false;
    bool startedWeapon = false;
};

/// The shop's row of weapons, cheapest first: one in the centre, and its neighbours set back.
class WeaponWorldSpacePage : public Component {
    DECLARE_COMPONENT(WeaponWorldSpacePage, Component);

public:
    Event<UIWeapon&> onWeaponSelected;

    int Count() const { return static_cast<int>(weapon.size()); }
    int SelectedWeaponIndex() const { return selectedWeaponIndex; }
    /// Empty until the row is built.
    Ref<UIWeapon> Selected() const { return Neighbour(0); }

    /// Lays the row out around the selected weapon, and announces that one.
    void Set();
    void MoveLeft() { Jump(-1); }
    void MoveRight() { Jump(1); }
    /// The row slides to the left, and so brings in the next weapon.
    void ScrollLeft() { Scroll(1); }
    void ScrollRight() { Scroll(-1); }

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<UIWeapon> Neighbour(int offset) const;
    Vec3 Place(int offset) const;
    void Show(int offset);
    void Jump(int step);
    void Scroll(int step);
    Routine Slide(int step);

    Asset<PlayerWeaponSettings> settings;
    Ref<UIWeapon> stand; // the template that each weapon is shown on
    Ref<UISwipe> swipe;
    Ref<Text> counter;
    Vec3 spacing{2, 0, 1};   // the right neighbour stands at x, y, -z
    float scrollTime = 0.1f; // seconds to the metre
    // The tints of the centre and of its neighbours
    Color diffuse, transparent;

    std::vector<Ref<UIWeapon>> weapon;
    int selectedWeaponIndex = 0;
    bool scrolling = false;
};

} // namespace cubeburst
