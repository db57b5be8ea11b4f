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
    /// A grenade lobbed at the point.
    static std::shared_ptr<Behaviour> Throw(Vec3 point);
    /// A sprint until it is `clearance` away from the danger, or as far as it gets.
    static std::shared_ptr<Behaviour> RunFrom(Vec3 danger, float clearance);
    /// Walks up to a door from the place before it, pushes it open and lets it swing.
    static std::shared_ptr<Behaviour> Use(Ref<Object> door, Vec3 before);
    /// Over a low wall, as high as `top`, to the landing.
    static std::shared_ptr<Behaviour> Vault(Vec3 landing, float top);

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
