#pragma once

#include "enemies/squad/base_script.h"

namespace cubeburst::Vantrel {

/// Something that a soldier does. Its routine starts afresh whenever the brain turns to it.
class Behaviour {
public:
    using AIBehaviour = BaseScript::AIBehaviour;
    using Plan = std::function<Routine(BaseScript&)>;

    Behaviour(AIBehaviour kind, Plan plan) : kind(kind), plan(std::move(plan)) {}

    /// For a kind that these soldiers are not trained in, holding the post.
    static std::shared_ptr<Behaviour> Of(AIBehaviour kind);
    /// Runs along the route, and is over at its end.
    static std::shared_ptr<Behaviour> Flank(std::vector<Ref<Transform>> flankPositions);
    /// Keeps firing from there at where the enemy was last known to be.
    static std::shared_ptr<Behaviour> Suppress(Ref<Transform> position);
    /// A blow with the butt of the gun.
    static std::shared_ptr<Behaviour> Strike();

    AIBehaviour Kind() const { return kind; }
    Routine Run(BaseScript& soldier) const { return plan(soldier); }
    void KillBehaviour() { over = true; }
    bool IsOver() const { return over; }

private:
    AIBehaviour kind;
    Plan plan;
    bool over = false;
};

} // namespace cubeburst::Vantrel
