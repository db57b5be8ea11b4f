/*
 * Keeps a weapon's attachments: which are bought and switched on, how that is stored, and which of
 * them show. Each part loads and saves its two flags under a key made of weapon, level and type,
 * so the manager's id must be set first. Among parts of one type, a higher level that is on and
 * showing hides the lower ones, which is why a change to one part makes the manager go over those
 * below it.
 */
#include "player/weapons/weapon_attachments.h"

#include "frame/data.h"
#include "frame/utility/index_utility.h"

namespace cubeburst {
namespace {

using Attachments = std::vector<WeaponAttachment>;

bool Matches(const WeaponAttachment& part, WeaponAttachType type) {
    return part.type() == type;
}

bool Matches(const WeaponAttachment& part, WeaponUpgradeID level) {
    return part.upgradeID() == level;
}

// `parts` is a copy, so the erasing leaves the manager's own list whole.
Attachments AllOf(Attachments parts, auto key) {
    std::erase_if(parts, [&](const WeaponAttachment& part) { return !Matches(part, key); });
    return parts;
}

// The result points into the list and is valid only until the list is resized or replaced. Enabled
// means both bought and switched on.
const WeaponAttachment* FirstOf(const Attachments& parts, auto key, bool mustBeEnabled) {
    for (const WeaponAttachment& part : parts) {
        if (Matches(part, key) && (!mustBeEnabled || (part.unlocked && part.on))) return &part;
    }
    return nullptr;
}

} // namespace

RECORD(WeaponAttachment) {
    FIELDS(_upgradeID, _type, unlocked, on, model);
}

void WeaponAttachment::Set(bool bought, bool switchedOn) {
    unlocked = bought;
    on = switchedOn;
}

void WeaponAttachment::Save(WeaponID weapon) const {
    // A part without a level is never stored, and Load likewise leaves its flags as they were.
    if (_upgradeID == WeaponUpgradeID::None) return;
    const std::string key = Data::AttachmentKey(weapon, _upgradeID, _type);
    Data::SaveAttachment(key, Data::kAttachmentUnlocked, unlocked);
    Data::SaveAttachment(key, Data::kAttachmentOn, on);
}

void WeaponAttachment::Load(WeaponID weapon) {
    if (_upgradeID == WeaponUpgradeID::None) return;
    const std::string key = Data::AttachmentKey(weapon, _upgradeID, _type);
    Set(Data::LoadAttachment(key, Data::kAttachmentUnlocked),
        Data::LoadAttachment(key, Data::kAttachmentOn));
}

RECORD(WeaponAttachmentManager) {
    FIELDS(id, attachment);
}

void WeaponAttachmentManager::Save() const {
    for (const WeaponAttachment& part : attachment) part.Save(id);
}

void WeaponAttachmentManager::Load() {
    for (WeaponAttachment& part : attachment) part.Load(id);
}

void WeaponAttachmentManager::Initialize() {
    Load();
    // The whole list is loaded before the first part is shown, because whether a part shows also
    // depends on others of its type.
    for (const WeaponAttachment& part : attachment) ApplyVisibility(part);
}

void WeaponAttachmentManager::SetAttachment(WeaponUpgradeID level, bool unlocked, bool on) {
    for (WeaponAttachment& part : attachment) {
        if (!Matches(part, level)) continue;
        part.Set(unlocked, on);
        part.Save(id);
        ApplyVisibility(part);
    }
}

const WeaponAttachment* WeaponAttachmentManager::Get(int index) const {
    return IndexUtility::OutOfBounds(attachment, index) ? nullptr : &attachment[index];
}

Attachments WeaponAttachmentManager::Get(WeaponAttachType type) const {
    return AllOf(attachment, type);
}

Attachments WeaponAttachmentManager::Get(WeaponUpgradeID level) const {
    return AllOf(attachment, level);
}

const WeaponAttachment* WeaponAttachmentManager::GetFirst(WeaponAttachType type) const {
    return FirstOf(attachment, type, false);
}

const WeaponAttachment* WeaponAttachmentManager::GetFirst(WeaponUpgradeID level) const {
    return FirstOf(attachment, level, false);
}

const WeaponAttachment* WeaponAttachmentManager::GetFirstEnable(WeaponAttachType type) const {
    return FirstOf(attachment, type, true);
}

const WeaponAttachment* WeaponAttachmentManager::GetFirstEnable(WeaponUpgradeID level) const {
    return FirstOf(attachment, level, true);
}

// Being on is not enough: a higher part whose object is hidden does not count, so the answer
// depends on the order in which parts are updated.
bool WeaponAttachmentManager::GreaterActiveOfType(int level, WeaponAttachType type) const {
    return std::ranges::any_of(attachment, [&](const WeaponAttachment& part) {
        return Matches(part, type) && part.upgradeIDToInt() > level && part.on && part.activeSelf();
    });
}

void WeaponAttachmentManager::ActivePreviousOfType(int level, WeaponAttachType type) const {
    for (const WeaponAttachment& part : attachment) {
        if (Matches(part, type) && part.upgradeIDToInt() < level) ShowOrHide(part);
    }
}

void WeaponAttachmentManager::ShowOrHide(const WeaponAttachment& part) const {
    part.SetActive(part.on && !GreaterActiveOfType(part.upgradeIDToInt(), part.type()));
}

// Say levels 1, 2 and 3 of a type are bought, on and listed in that order, and 3 is switched off.
// It is hidden; the pass for 3 shows 1, as 2 is still hidden, and then shows 2. The pass for 2
// hides 1 again, so only 2 remains. A locked part changes nothing.
void WeaponAttachmentManager::ApplyVisibility(const WeaponAttachment& part) const {
    if (!part.unlocked) return;
    ShowOrHide(part);
    // From the top down, so that each level sees what is shown above it.
    for (int level = part.upgradeIDToInt(); level > 0; --level)
        ActivePreviousOfType(level, part.type());
}

} // namespace cubeburst
