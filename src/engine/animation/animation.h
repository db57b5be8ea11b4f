#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/animation/animated.h"
#include "engine/animation/animation_state.h"

namespace cubeburst {

/// Plays clips by name. A name that it does not have is harmless: nothing happens.
class Animation : public Animated {
    DECLARE_COMPONENT(Animation, Animated);

public:
    static constexpr float kUsualFade = 0.3f;

    ClipSet clips;
    /// Plays whenever the component is switched on.
    std::string autoPlay;
    /// For the clips that have no wrap mode of their own. `Default` here means `Once`.
    WrapMode wrapMode = WrapMode::Default;

    bool Has(std::string_view name) const;
    /// `animation->State("Reload").speed = 2;`
    AnimationState& State(std::string_view name);

    /// Stops the other clips of its layer. A clip that is already playing carries on.
    void Play(std::string_view name);
    /// Fades the clip in, and the others of its layer out.
    void CrossFade(std::string_view name, float seconds = kUsualFade);
    void Rewind(std::string_view name);
    /// The joints that it moved go back to rest.
    void Stop(std::string_view name);
    void StopAll();

    bool IsPlaying(std::string_view name) const;
    bool IsAnyPlaying() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Advance(float seconds) override;

    std::map<std::string, AnimationState*, std::less<>> states;
    AnimationState missing;
};

} // namespace cubeburst
