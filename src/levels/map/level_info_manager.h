#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class DynamcLevelSelectController;
class Image;
class Text;

/// Fills the map's information panel from the level table.
class LevelInfoManager : public Component {
    DECLARE_COMPONENT(LevelInfoManager, Component);

public:
    void SetInfo(int levelOnPage, bool isLocked);
    void SetPermanentWeaponImage();
    void HideWhenLocked(bool isLocked);

private:
    int TableIndex() const;

    Ref<DynamcLevelSelectController> dlsc;
    Ref<Text> levelNameTxt, missionDescriptionTxt, permanentWeaponTxt;
    Ref<Image> levelImg, permanentWeaponImg;
    // A locked level shows the notice in place of the other two.
    Ref<Object> difficulty, nextBtn, lockedNotice;
    int level = 1; // within the page
};

} // namespace cubeburst
