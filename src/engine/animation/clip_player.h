#pragma once

#include <deque>
#include <vector>

#include "engine/animation/animation_state.h"
#include "engine/scene/component.h"

namespace cubeburst {

/// Runs and blends the clips of one object. A property's rest value is the one it had when a clip
/// first needed it, and fills whatever weight the clips leave. While nothing plays, nothing is
/// written.
class ClipPlayer {
public:
    explicit ClipPlayer(Object& root) : root(root) {}

    /// The state lives as long as the player.
    AnimationState& Add(Asset<Clip> clip);
    /// Starts the clip unless it is playing, and fades out the others of its layer.
    void FadeIn(AnimationState& state, float seconds);
    void Stop(AnimationState& state);
    void StopAll();
    bool IsAnyPlaying() const;

    /// Moves the clips on, poses the object, then sends the events that were passed.
    void Advance(float seconds, WrapMode usualWrapMode);

private:
    /// One property of one joint, shared by all tracks that drive it.
    struct Channel {
        TrackTarget target;
        Ref<Component> owner;
        Vec4 rest;
        Vec4 sum;
        float unclaimed = 1;      // the weight that higher layers left over
        float claimedByLayer = 0; // the share of it that the layer being mixed has taken
        bool posed = false;       // it is away from rest
    };

    Ref<Object> Joint(const std::string& name) const;
    int ChannelFor(const TrackTarget& target);
    void Fade(AnimationState& state, float seconds);
    void Run(AnimationState& state, float seconds, WrapMode usualWrapMode);
    void CollectEvents(const AnimationState& state, float from, WrapMode wrapMode);
    void YieldToLowerLayers();
    void Mix();
    void Pose();

    Object& root;
    std::deque<AnimationState> states;
    std::vector<AnimationState*> shown; // those that are playing, or holding their last pose
    std::vector<Channel> channels;
    std::vector<const ClipEvent*> dueEvents;
    bool changed = false;
};

} // namespace cubeburst
