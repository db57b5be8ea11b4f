/*
 * Registers the value holders and keeps each ammunition count's previous value beside the current
 * one.
 */
#include "frame/ui/hud/value_texts.h"

#include "frame/locator.h"
#include "player/camera/camera_kick.h"

namespace cubeburst {

COMPONENT(ValueText) {
    FIELDS(textColor, horizontalOffset, verticalOffset, fontScale);
}

COMPONENT(HungerText) {
    FIELDS(hungerGui, oldHungerGui);
}

COMPONENT(ThirstText) {
    FIELDS(thirstGui, oldThirstGui);
}

COMPONENT(HealthText) {
    FIELDS(healthGui, oldHealthGui, showNegativeHP);
}

COMPONENT(AmmoText) {
    FIELDS(ammoGui, ammoGui2, oldAmmo, oldAmmo2);
}

void AmmoText::OnFrame() {
    // A count written after this copy differs from its old value until the next frame's copy,
    // which lets a reader notice the change.
    oldAmmo = ammoGui;
    oldAmmo2 = ammoGui2;
}

COMPONENT(HelpText) {
    FIELDS(playerObj);
}

void HelpText::OnStart() {
    if (const auto camera = Locator::Get<CameraKick>()) playerObj = camera->playerObj;
}

} // namespace cubeburst
