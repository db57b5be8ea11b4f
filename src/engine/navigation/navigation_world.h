#pragma once

#include <memory>

#include "engine/scene/system.h"

namespace cubeburst {

class Crowd;

/// The system behind the navigation mesh and its agents.
class NavigationWorld final : public SingleSystem<NavigationWorld> {
public:
    NavigationWorld();
    ~NavigationWorld() override;

private:
    friend class Crowd;

    void Animate() override;

    std::unique_ptr<Crowd> crowd;
};

} // namespace cubeburst
