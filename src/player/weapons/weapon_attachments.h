#pragma once

#include "engine/prelude.h"
#include "player/weapons/weapon_ids.h"

namespace cubeburst {

/// The part of a weapon's model that shows an upgrade, and whether the player has it.
struct WeaponAttachment {
    DECLARE_RECORD(WeaponAttachment);

    WeaponUpgradeID _upgradeID = WeaponUpgradeID::None;
    WeaponAttachType _type = WeaponAttachType::None;
    bool unlocked = false; // bought
    bool on = false;
    Ref<Object> model;

    WeaponUpgradeID upgradeID() const { return _upgradeID; }
    int upgradeIDToInt() const { return static_cast<int>(_upgradeID); }
    WeaponAttachType type() const { return _type; }
    bool activeSelf() const { return model && model->IsActiveSelf(); }

    void Set(bool switchedOn) { on = switchedOn; }
    void Set(bool bought, bool switchedOn);
    void SetActive(bool shown) const { Switch(model, shown); }
    // An attachment of no level is neither saved nor loaded.
    void Save(WeaponID weapon) const;
    void Load(WeaponID weapon);
};

/// One weapon's attachments. Of each type only the highest level that is on is shown.
struct WeaponAttachmentManager {
    DECLARE_RECORD(WeaponAttachmentManager);

    WeaponID id = WeaponID::Unarmed;
    std::vector<WeaponAttachment> attachment;

    const std::vector<WeaponAttachment>& Attachment() const { return attachment; }
    void Set(WeaponID weapon) { id = weapon; }
    void Save() const;
    void Load();
    /// Loads the flags and shows the models that they call for.
    void Initialize();
    /// For buying a level, or switching it on or off. It saves at once.
    void SetAttachment(WeaponUpgradeID level, bool unlocked, bool on);

    // The searches keep the list's order, and answer null when they find nothing.
    const WeaponAttachment* Get(int index) const;
    std::vector<WeaponAttachment> Get(WeaponAttachType type) const;
    std::vector<WeaponAttachment> Get(WeaponUpgradeID level) const;
    const WeaponAttachment* GetFirst(WeaponAttachType type) const;
    const WeaponAttachment* GetFirst(WeaponUpgradeID level) const;
    /// Enabled means bought and on.
    const WeaponAttachment* GetFirstEnable(WeaponAttachType type) const;
    const WeaponAttachment* GetFirstEnable(WeaponUpgradeID level) const;

    bool GreaterActiveOfType(int level, WeaponAttachType type) const;
    void ActivePreviousOfType(int level, WeaponAttachType type) const;

private:
    void ShowOrHide(const WeaponAttachment& part) const;
    void ApplyVisibility(const WeaponAttachment& part) const;
};

} // namespace cubeburst
