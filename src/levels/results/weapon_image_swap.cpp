/*
 * Looks a weapon up in the catalogue and puts its coloured or grey sprite on an image, both for a
 * level's reward and for the shop's weapon slots.
 */
#include "levels/results/weapon_image_swap.h"

#include "engine/ui/image.h"
#include "levels/time_manager.h"
#include "player/weapons/weapon.h"
#include "player/weapons/weapon_catalogue.h"

namespace cubeburst {

void ShowWeapon(Image& image, WeaponID id, bool inColour) {
    const auto catalogue = Asset<PlayerWeaponSettings>::Load(PlayerWeaponSettings::kDocument);
    const Ref<Weapon> weapon = id == WeaponID::Unarmed ? nullptr : (*catalogue)[id];
    image.sprite = !weapon ? nullptr : inColour ? weapon->mySprite : weapon->greySprite;
    // Follows the sprite, not the weapon, so a weapon that lacks the chosen sprite hides the image
    // too.
    image.object().SetActive(static_cast<bool>(image.sprite));
}

COMPONENT(WeaponImageSwap) {
    FIELDS(m_Index, m_WeaponUnlocked);
    OPERATIONS(SetWeapon);
}

void WeaponImageSwap::SetWeapon() {
    if (const auto image = Get<Image>())
        ShowWeapon(*image, TimeManager::Reward(m_Index), m_WeaponUnlocked);
}

} // namespace cubeburst
