#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"

namespace cubeburst {

class Animation;
class BreakableObjectNew;

/// Marks an enemy as one of those that keep an area's door locked.
class EnemyAreaID : public Component {
    DECLARE_COMPONENT(EnemyAreaID, Component);

public:
    int areaID = 0;
};

/// A door or a gate. It unlocks by itself, and a PlayerTrigger then opens it for good.
class Passage : public Component {
    DECLARE_COMPONENT(Passage, Component);

public:
    float checkTimer = 0; // seconds between two looks at the lock
    /// Red while locked, then green.
    Ref<Object> lockIndicator;
    Asset<Sound> successSound;
    bool unlocked = false;

    bool IsOpen() const { return opened; }

protected:
    void OnStart() override;
    virtual void Check() = 0;
    void Unlock();
    void Open(const Ref<Animation>& animation);

private:
    void OnFrame() override;
    void ShowLock(Color color) const;

    float timer = 0;
    bool played = false;
    bool opened = false;
};

/// Locked while any enemy of its area is left.
class doorOpen : public Passage {
    DECLARE_COMPONENT(doorOpen, Passage);

public:
    int Area = 0;

    void CheckEnemies();
    void OpenDoor();

private:
    void OnStart() override;
    void Check() override { CheckEnemies(); }
};

/// Locked until its lock is broken.
class openGate : public Passage {
    DECLARE_COMPONENT(openGate, Passage);

public:
    Ref<BreakableObjectNew> trigger1;
    Ref<Animation> animz;

    void CheckLocked();
    void OpenDoor();

private:
    void OnStart() override;
    void Check() override { CheckLocked(); }

    bool lockBroken = false; // the lock itself may be gone by the next check
};

/// A volume that notes the player's arrival, opens what is unlocked and shows what it hid.
class PlayerTrigger : public Component {
    DECLARE_COMPONENT(PlayerTrigger, Component);

public:
    Ref<doorOpen> doorToOpen;
    Ref<openGate> gateToOpen;
    std::vector<Ref<Object>> objectsToActivate;
    /// From the player's first step inside on.
    bool passed = false;

private:
    void OnStart() override;
    void OnTriggerStay(Collider& other) override;
};

} // namespace cubeburst
