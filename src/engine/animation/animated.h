#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace cubeburst {

class ClipPlayer;

/// What Animation and Animator share: they play clips on their object and its descendants.
class Animated : public Component {
    DECLARE_COMPONENT(Animated, Component);

public:
    ~Animated() override;

    /// Keeps moving while the game is paused.
    bool realTime = false;
    float speed = 1;

protected:
    Animated();

    void OnEnable() override;
    ClipPlayer& Player() const;

private:
    friend class AnimationSystem;

    virtual void Advance(float seconds) = 0;

    mutable std::unique_ptr<ClipPlayer> player;
    bool listed = false;
};

} // namespace cubeburst
