/*
 * Plays clips by name, making the state for each clip when it is first asked for and keeping it
 * for later calls. Play and CrossFade ignore unknown names, while State answers them with a spare
 * state.
 */
#include "engine/animation/animation.h"

#include "engine/animation/clip_player.h"

namespace cubeburst {

COMPONENT(Animation) {
    FIELDS(clips, autoPlay, wrapMode);
    OPERATIONS(Play, CrossFade, Rewind, Stop, StopAll);
}

bool Animation::Has(std::string_view name) const {
    const auto clip = clips.byName.find(name);
    return clip != clips.byName.end() && clip->second;
}

AnimationState& Animation::State(std::string_view name) {
    if (const auto known = states.find(name); known != states.end()) return *known->second;
    // Reset on each such call, so that nothing written to one unknown name shows up under the
    // next.
    if (!Has(name)) return missing = {};
    // The map keeps a pointer, so the player must not move its states.
    return *states.emplace(name, &Player().Add(clips.byName.find(name)->second)).first->second;
}

void Animation::Play(std::string_view name) {
    CrossFade(name, 0);
}

void Animation::CrossFade(std::string_view name, float seconds) {
    if (Has(name)) Player().FadeIn(State(name), seconds);
}

void Animation::Rewind(std::string_view name) {
    State(name).time = 0;
}

void Animation::Stop(std::string_view name) {
    Player().Stop(State(name));
}

void Animation::StopAll() {
    Player().StopAll();
}

bool Animation::IsPlaying(std::string_view name) const {
    const auto state = states.find(name);
    return state != states.end() && state->second->IsPlaying();
}

bool Animation::IsAnyPlaying() const {
    return Player().IsAnyPlaying();
}

void Animation::OnEnable() {
    Animated::OnEnable();
    // Clips survive when only the component was disabled, and then autoPlay must not cut in.
    if (!IsAnyPlaying()) Play(autoPlay);
}

void Animation::OnDisable() {
    if (!object().IsActive()) StopAll();
}

void Animation::Advance(float seconds) {
    Player().Advance(seconds, wrapMode);
}

} // namespace cubeburst
