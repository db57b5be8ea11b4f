/*
 * Blends the clips of one object into its properties and those of its joints. FadeIn ties a clip's
 * tracks to shared channels and sets the weights its layer heads for. Advance then fades the
 * weights, runs the clocks, mixes the states in `shown` into the channels, writes the channels out
 * and sends the events that were passed. `changed` tells it whether there is anything new to
 * write.
 */
#include "engine/animation/clip_player.h"

#include <algorithm>

#include "engine/scene/transform.h"

namespace cubeburst {
namespace {

constexpr int kNoChannel = -1;
constexpr float kYieldSeconds = 0.15f;
constexpr float kHair = 1e-5f; // seconds

/// Whether a move passes a mark that comes back every `period`. The end counts; the start does not.
bool Passes(float from, float to, float mark, float period) {
    const float direction = Sign(to - from);
    // Both distances are counted in whole periods from the mark, along the direction of travel.
    // With a mark of 0.5 and a period of 2, moving from 0.4 to 0.6 goes from floor(-0.05) = -1 to
    // floor(0.05) = 0 and passes; moving from 0.5 to 0.6 stays at 0.
    return std::floor((to - mark) * direction / period) >
           std::floor((from - mark) * direction / period);
}

} // namespace

AnimationState& ClipPlayer::Add(Asset<Clip> clip) {
    // A deque leaves its elements in place as it grows at the end; the pointers in `shown` and the
    // returned reference rely on it.
    AnimationState& state = states.emplace_back();
    state.wrapMode = clip->wrapMode;
    state.clip = std::move(clip);
    return state;
}

void ClipPlayer::FadeIn(AnimationState& state, float seconds) {
    if (state.playing && state.targetWeight == 1 && seconds > 0) return;
    // Joints are looked up at the first start, not in Add. A track without a joint gets
    // kNoChannel, so that `channels` stays parallel to the clip's tracks.
    if (state.channels.empty()) {
        for (const Track& track : state.clip->tracks)
            state.channels.push_back(ChannelFor(track.target));
    }
    if (std::ranges::find(shown, &state) == shown.end()) shown.push_back(&state);
    state.justStarted |= !state.playing;
    state.playing = true;
    // Walks a copy, because Stop erases from `shown`.
    for (AnimationState* other : std::vector(shown)) {
        if (other->layer != state.layer) continue;
        other->targetWeight = other == &state ? 1 : 0;
        // The rate fits the distance left: from 0.4 to 1 in 0.3 seconds is 2 a second.
        other->fadeRate = Divide(std::abs(other->targetWeight - other->weight), seconds);
        if (seconds <= 0) other->weight = other->targetWeight;
        if (other != &state && other->weight == 0) Stop(*other);
    }
}

void ClipPlayer::Stop(AnimationState& state) {
    state.playing = false;
    state.time = state.weight = state.targetWeight = 0;
    // Makes the next Advance mix without this state and hand its channels back.
    changed |= std::erase(shown, &state) > 0;
}

void ClipPlayer::StopAll() {
    while (!shown.empty()) Stop(*shown.back());
}

bool ClipPlayer::IsAnyPlaying() const {
    return std::ranges::any_of(shown, &AnimationState::playing);
}

void ClipPlayer::Advance(float seconds, WrapMode usualWrapMode) {
    YieldToLowerLayers();
    // Backwards, because Fade may stop a state and erase it from `shown`.
    for (std::size_t i = shown.size(); i-- > 0;) Fade(*shown[i], seconds);
    for (AnimationState* state : shown) {
        if (state->playing) Run(*state, seconds, usualWrapMode);
    }
    // Cleared before Pose and the events run game code, so that a Stop made there still counts at
    // the next Advance.
    if (!std::exchange(changed, false)) return;
    Mix();
    Pose();
    for (const ClipEvent* event : std::exchange(dueEvents, {})) {
        const Ref<Object> target = Joint(event->joint);
        if (!target || target->Deliver(event->operation, event->arguments, Object::Reach::Self))
            continue;
        if (const Operation* own = target->GetClass().FindOperation(event->operation))
            own->call(*target, event->arguments);
    }
}

Ref<Object> ClipPlayer::Joint(const std::string& name) const {
    if (name.empty()) return &root;
    const std::size_t slash = name.find('/');
    const Ref<Object> first = root.FindDescendant(name.substr(0, slash));
    return first && slash != std::string::npos ? first->FindChild(name.substr(slash + 1)) : first;
}

int ClipPlayer::ChannelFor(const TrackTarget& target) {
    // A known channel keeps its first rest value, so a pose that is already animated is not taken
    // for rest.
    const auto known = std::ranges::find(channels, target, &Channel::target);
    if (known != channels.end()) return static_cast<int>(known - channels.begin());
    const Ref<Object> joint = Joint(target.joint);
    if (!joint) return kNoChannel;
    Component* owner = target.component ? joint->Get(*target.component) : &joint->transform();
    if (!owner) return kNoChannel;
    channels.push_back({target, owner, target.FetchRest(*owner)});
    return static_cast<int>(channels.size()) - 1;
}

void ClipPlayer::Fade(AnimationState& state, float seconds) {
    if (state.weight == state.targetWeight) return;
    state.weight =
        MoveTowards(state.weight, state.targetWeight, state.fadeRate * std::abs(seconds));
    changed = true;
    if (state.weight == 0 && state.targetWeight == 0) Stop(state);
}

void ClipPlayer::Run(AnimationState& state, float seconds, WrapMode usualWrapMode) {
    const WrapMode wrapMode = state.wrapMode == WrapMode::Default ? usualWrapMode : state.wrapMode;
    const float length = state.Length();
    const float step = seconds * state.speed;
    float from = state.time;
    // Passes leaves out the start of a move, so without this hair the first step would miss an
    // event at time 0.
    if (step != 0 && std::exchange(state.justStarted, false)) from -= Sign(step) * kHair;
    state.time += step;
    // In the two repeating modes `time` runs on unwrapped, since CollectEvents counts periods with
    // it; Mix samples `poseTime`.
    if (wrapMode == WrapMode::Loop)
        state.poseTime = Repeat(state.time, length);
    else if (wrapMode == WrapMode::PingPong)
        state.poseTime = PingPong(state.time, length);
    else
        state.poseTime = state.time = Clamp(state.time, 0.f, length);
    if (state.targetWeight > 0) CollectEvents(state, from, wrapMode);

    const bool atEnd = step != 0 && state.time == (step > 0 ? length : 0);
    if (atEnd && (wrapMode == WrapMode::Once || wrapMode == WrapMode::Default)) {
        state.playing = false;
        // `poseTime` and `weight` stay as they are, so the last pose is held although the clock is
        // back at 0.
        state.time = 0;
    }
    changed = true;
}

void ClipPlayer::CollectEvents(const AnimationState& state, float from, WrapMode wrapMode) {
    // PingPong comes round after two lengths: with a length of 2, an event at 0.5 is due at 0.5
    // and at 3.5, the latter found as -0.5. The clamped modes need the doubling too, or an event
    // at 0 would be sent again at the end.
    const float period = state.Length() * (wrapMode == WrapMode::Loop ? 1.f : 2.f);
    for (const ClipEvent& event : state.clip->events) {
        if (Passes(from, state.time, event.time, period) ||
            (wrapMode == WrapMode::PingPong && Passes(from, state.time, -event.time, period))) {
            dueEvents.push_back(&event);
        }
    }
}

/// A finished clip holds its last pose only while nothing plays underneath it.
void ClipPlayer::YieldToLowerLayers() {
    for (AnimationState* state : shown) {
        if (state->playing || state->targetWeight == 0) continue;
        const auto playsBelow = [&](const AnimationState* other) {
            return other->playing && other->layer < state->layer;
        };
        if (std::ranges::any_of(shown, playsBelow)) {
            state->targetWeight = 0;
            state->fadeRate = 1 / kYieldSeconds;
        }
    }
}

void ClipPlayer::Mix() {
    if (!std::ranges::is_sorted(shown, std::greater(), &AnimationState::layer)) {
        std::ranges::stable_sort(shown, std::greater(), &AnimationState::layer);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const AnimationState& state = *shown[i];
        const std::vector<Track>& tracks = state.clip->tracks;
        for (std::size_t track = 0; track < tracks.size(); ++track) {
            if (state.channels[track] == kNoChannel) continue;
            Channel& channel = channels[state.channels[track]];
            // The clips of a layer share a weight of at most 1, and those earlier in `shown` take
            // theirs first.
            const float weight = std::min(state.weight, 1 - channel.claimedByLayer);
            channel.sum += tracks[track].Sample(state.poseTime) * (weight * channel.unclaimed);
            channel.claimedByLayer += weight;
        }
        const bool layerEnds = i + 1 == shown.size() || shown[i + 1]->layer != state.layer;
        if (!layerEnds) continue;
        // Claims are settled once the whole layer is mixed, so clips of one layer do not dim each
        // other. A layer that claims 0.75 leaves 0.25, which a full clip below it uses up, and
        // nothing is left for the rest value.
        for (Channel& channel : channels)
            channel.unclaimed *= 1 - std::exchange(channel.claimedByLayer, 0.f);
    }
}

void ClipPlayer::Pose() {
    // By index: switching an object on runs game code, which may start clips and add channels.
    for (std::size_t i = 0; i < channels.size(); ++i) {
        Channel& channel = channels[i];
        const float restWeight = std::exchange(channel.unclaimed, 1.f);
        const Vec4 sum = std::exchange(channel.sum, Vec4(0));
        const bool wasPosed = std::exchange(channel.posed, restWeight < 1);
        // A channel that has just lost its last clip is written once more, to bring it back to
        // rest, and is then left alone.
        if (!channel.owner || !(channel.posed || wasPosed)) continue;
        const Vec4 atRest = channel.target.IsOffset() ? channel.target.Neutral() : channel.rest;
        channel.target.Apply(*channel.owner, channel.rest, sum + atRest * restWeight);
    }
}

} // namespace cubeburst
