#pragma once

#include "engine/prelude.h"
#include "player/weapons/weapon_ids.h"

namespace cubeburst {

class Image;

/// Shows a weapon's icon, in colour or in grey. The image is hidden when there is no such weapon.
void ShowWeapon(Image& image, WeaponID id, bool inColour);

/// The picture of a level's reward: in colour once it is won.
class WeaponImageSwap : public Component {
    DECLARE_COMPONENT(WeaponImageSwap, Component);

public:
    int m_Index = 0; // in the level table
    bool m_WeaponUnlocked = false;

    void SetWeapon();
};

} // namespace cubeburst
