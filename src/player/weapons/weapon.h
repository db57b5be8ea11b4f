#pragma once

#include "engine/prelude.h"
#include "engine/render/texture.h"
#include "player/weapons/weapon_ids.h"

namespace cubeburst {

/// One weapon of the player's.
class Weapon : public Component {
    DECLARE_COMPONENT(Weapon, Component);

public:
    WeaponID id = WeaponID::Unarmed;
    Asset<Texture> mySprite;
    bool canZoom = true;
    bool unarmed = false;
    float meleeSwingDelay = 0;
    int bulletsPerClip = 0, bulletsToReload = 0;
    bool lastReload = false;
    float reloadLastStartTime = 0, reloadLastTime = 0;
};

} // namespace cubeburst
