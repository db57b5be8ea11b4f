#pragma once

#include "levels/guided/director.h"

namespace cubeburst {

class Animation;
class AudioSource;
class enableNightVision;
class PlayerTrigger;
class PlayerWeapons;
class UIInformationManager;

/// Leads through a level by a table of stages. The level ends as any other does.
class ScriptedLevel : public Director {
    DECLARE_COMPONENT(ScriptedLevel, Director);

public:
    /// Falls silent with the boss.
    std::vector<Ref<AudioSource>> LevelAmbience;

    // The stages that both levels have. A stage shows its "Tutorial" objects while it waits, and
    // destroys its "Objs" when it is passed.
    Enemies enemies, enemies2, enemies3, enemiesBoss;
    Ref<PlayerTrigger> MoveToTutorialTrigger, MoveToTutorialTrigger2, MoveToTutorialTrigger3,
        MoveToTutorialTrigger4;
    Objects ShootTutorial, ShootTutorial2, ShootTutorial3, ShootTutorialBoss, UnlockTutorial;
    Objects MoveToTutorial, MoveToTutorial2, MoveToTutorial3, MoveToTutorial4;
    Objects ShootTutorialObjs, ShootTutorialObjs2, ShootTutorialObjs3, ShootTutorialObjsBoss;
    Objects MoveToTutorialObjs, MoveToTutorialObjs2, MoveToTutorialObjs3, MoveToTutorialObjs4;
    Objects UnlockTutorialObjs; // the locks
    /// Its clip "unlock" lays the locks bare.
    Ref<Animation> Unlockanim;

    bool EnemiesDied() const { return Defeated(enemies); }
    bool EnemiesDied2() const { return Defeated(enemies2); }
    bool EnemiesDied3() const { return Defeated(enemies3); }
    bool EnemiesDiedBoss() const { return Defeated(enemiesBoss); }
    bool LocksDied() const { return Gone(UnlockTutorialObjs); }

protected:
    struct Stage {
        std::function<bool()> passes;
        Objects hints, props;
        std::function<void()> then;
    };

    ScriptedLevel() = default;

    static bool Defeated(const Enemies& group);
    static bool Gone(const Objects& objects);
    static std::function<bool()> Reached(const Ref<PlayerTrigger>& waypoint);
    static std::function<void()> Play(const Ref<Animation>& animation);

    void OnStart() override;
    /// One frame of that stage. True when the next is to follow, which is never after the last.
    bool Run(int stage);
    void SilenceAmbience() const;

    std::vector<Stage> stages;
    Ref<UIInformationManager> infomngr;
};

/// The first level: from the first look round to the first boss.
class LinearLevelManager : public ScriptedLevel {
    DECLARE_COMPONENT(LinearLevelManager, ScriptedLevel);

public:
    enum class TutorialStage {
        Look,
        Movement,
        Pickup,
        SwitchWeapon,
        PickupAmmo,
        Shoot,
        MoveTo,
        Shoot2,
        Unlock,
        MoveTo2,
        ShootHealth,
        PickupHealth,
        MoveTo3,
        Shoot3,
        MoveTo4,
        ShootBoss,
        Finished
    };

    TutorialStage stage = TutorialStage::Look;
    Ref<Object> TutorialGun, ammoPickup, healthPickup;
    Enemies enemiesHealth;
    Objects GrabWeaponTutorial, SwitchWeaponTutorial, PickUpAmmoTutorial, ShootTutorialHealth,
        PickupHealthTutorial;
    Objects ShootTutorialObjsHealth, PickupHealthObjs;

    void NextStage();
    bool EnemiesDiedHealth() const { return Defeated(enemiesHealth); }

private:
    void OnStart() override;
    void OnFrame() override;

    std::vector<Stage> ListStages();
    bool HoldsGun() const;
    void HandOverGun();
    bool HasSwitchedWeapon();
    bool IsDoneWithHealth() const;

    Ref<PlayerWeapons> playerWeap;
    int curWeap = 0; // the weapon to switch away from
};

/// The second level: breaking, crouching, and fighting in the dark.
class LinearLevelManagerLvl2 : public ScriptedLevel {
    DECLARE_COMPONENT(LinearLevelManagerLvl2, ScriptedLevel);

public:
    enum class TutorialStage {
        Shoot,
        MoveTo,
        Shoot2,
        MoveTo2,
        Shoot3,
        Unlock,
        MoveTo3,
        Break,
        Crouch,
        MoveToCrawl,
        ShootCore,
        Unlock2,
        Vision,
        MoveTo4,
        Shoot4,
        ShootBoss,
        Finished
    };

    TutorialStage stage = TutorialStage::Shoot;
    Enemies enemiesCore, enemies4;
    Ref<PlayerTrigger> MoveToTutorialTriggerCrawl;
    Ref<Animation> Unlockanim2, Unlockanim3;
    Objects BreakTutorial, CrouchTutorial, MoveToTutorialCrawl, ShootTutorialCore, UnlockTutorial2,
        VisionTutorial, ShootTutorial4;
    Objects BreakTutorialObjs, MoveToTutorialObjsCrawl, ShootTutorialObjsCore, UnlockTutorialObjs2,
        ShootTutorialObjs4;
    Ref<Object> directionalLight;

    void NextStage();
    bool EnemiesDiedCore() const { return Defeated(enemiesCore); }
    bool EnemiesDied4() const { return Defeated(enemies4); }
    bool LocksDied2() const { return Gone(UnlockTutorialObjs2); }
    bool ItemBroken() const { return Gone(BreakTutorialObjs); }

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

    std::vector<Stage> ListStages();
    bool PassesFirstFight() const;
    bool IsCrouching() const;
    void HandOverCrouch();
    void PutLightsOut();
    void EndLessons() const;

    Ref<Object> CrouchTutorialObj, nightVisionCanvas;
    Ref<enableNightVision> nightVision;
};

} // namespace cubeburst
