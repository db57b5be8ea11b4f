#pragma once

#include "support/scene_test.h"

namespace cubeburst {

/// Writes its hooks into a shared journal, and has a field of every awkward kind.
class Probe : public Component {
    DECLARE_COMPONENT(Probe, Component);

public:
    enum class Mood { Calm, Angry };
    struct Tuning {
        DECLARE_RECORD(Tuning);
        float speed = 1;
        Mood mood = Mood::Calm;
        Ref<Object> home;
    };

    /// The entries since the last call, as "A.Create A.Enable".
    static std::string TakeJournal();
    void Note(std::string_view what) const;

    void Hit(int damage) { health -= damage; }
    void Ring() { Note("Ring"); }

    int health = 100;
    Tuning tuning;
    Ref<Probe> other;
    std::vector<Ref<Object>> objects;
    Event<float> changed;
    std::function<void()> onFrame;

private:
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnPhysicsStep() override { Note("Step"); }
    void OnFrame() override;
    void OnAfterFrame() override { Note("After"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
};

class EarlyProbe : public Probe {
    DECLARE_COMPONENT(EarlyProbe, Probe);
};

} // namespace cubeburst
