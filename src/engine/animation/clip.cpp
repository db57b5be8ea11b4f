/*
 * Reads clips from documents and samples their tracks. ReadTrack leaves each track with at least
 * one key, sorted by time, and both LastTime and Sample depend on that. Load settles the length
 * only after all tracks and events are read, because the default length, the swing rates and the
 * closing keys of loops follow from it. The codec at the end gathers clips into a set by name.
 */
#include "engine/animation/clip.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/scene/class.h"
#include "engine/scene/object.h"

namespace cubeburst {

ASSET(Clip, "clips/");

namespace {

float ReadTime(const std::string& key, const Value& usedAt) {
    static constexpr std::string_view kOptions[] = {"swing", "cycles", "phase", "ease"};
    const std::optional<double> time = ParseNumber(key);
    // Whatever is not an option must be a time, so a misspelt option ends up here.
    if (!time) usedAt.Fail(UnknownName("key", key, kOptions));
    if (*time < 0) usedAt.Fail("a time cannot be negative");
    return static_cast<float>(*time);
}

/// Leaves `swingRate` as cycles a clip, since the length may not be known yet.
Track ReadTrack(const std::string& name, const Value& value, Ease ease) {
    Track track;
    track.target = TrackTarget::Parse(name, value);
    track.ease = ease;
    track.swingRate = 1;
    if (!value.IsMap()) {
        // A bare value is a track that holds it throughout.
        track.keys = {{0, track.target.Read(value)}};
        return track;
    }
    for (const auto& [key, item] : value.Members()) {
        if (key == "swing")
            track.swing = track.target.Read(item);
        else if (key == "cycles")
            track.swingRate = item.AsFloat();
        else if (key == "phase")
            track.swingPhase = item.AsFloat();
        else if (key == "ease")
            track.ease = Decode<Ease>(item);
        else
            track.keys.push_back({ReadTime(key, item), track.target.Read(item)});
    }
    std::ranges::sort(track.keys, {}, &Track::Key::time);
    // An offset may consist of a swing alone, or have its first key later on. The neutral key
    // gives it a start: with a single key at 0.5 it eases from neutral to that value over the
    // first half second.
    if (track.target.IsOffset() && (track.keys.empty() || track.keys.front().time > 0)) {
        track.keys.insert(track.keys.begin(), {0, track.target.Neutral()});
    }
    if (track.keys.empty()) value.Fail("a field's track needs a key");
    using enum TrackTarget::Kind;
    // On and off have nothing in between, so any other ease is overruled.
    if (track.target.kind == Active || track.target.kind == Flag) track.ease = Ease::Step;
    return track;
}

Value::List AsList(const Value& value) {
    return value.IsList() ? value.Items() : Value::List{value};
}

// Checks the name while loading, so that a misspelling fails here and not when the event is due.
// It is enough that Object or some component class has the operation; whether the event's target
// has it is not checked.
void RequireOperation(const std::string& name, const Value& usedAt) {
    if (Object::StaticClass().FindOperation(name)) return;
    std::vector<std::string_view> known;
    for (const Class* component : Class::All()) {
        if (component->FindOperation(name)) return;
        for (const Operation& operation : component->operations) known.push_back(operation.name);
    }
    usedAt.Fail(UnknownName("operation", name, known));
}

ClipEvent ReadEvent(float time, const Value& value) {
    ClipEvent event;
    event.time = time;
    if (value.IsMap()) {
        value.AllowKeys({"target", "call", "with"});
        event.joint = DecodeOr<std::string>(value, "target", "");
        if (const Value* with = value.Find("with")) event.arguments = AsList(*with);
    }
    // An event is either just the name of an operation or a map that can add a target and
    // arguments.
    event.operation = (value.IsMap() ? value["call"] : value).AsText();
    RequireOperation(event.operation, value);
    return event;
}

float LastTime(const Clip& clip) {
    // Takes the last event, so the events must already be sorted.
    float last = clip.events.empty() ? 0 : clip.events.back().time;
    for (const Track& track : clip.tracks) last = std::max(last, track.keys.back().time);
    return last;
}

} // namespace

Vec4 Track::Sample(float time) const {
    // Finds the first key strictly later than `time`, so a key's own value applies from its exact
    // moment and the span divided below is never zero. Outside the keys the first or last value
    // holds. With linear ease and keys of 0 at 0 s and 10 at 2 s, a time of 0.5 gives a share of
    // 0.25 and a value of 2.5.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    Vec4 value = next == keys.begin() ? next->value : std::prev(next)->value;
    if (next != keys.begin() && next != keys.end()) {
        value += (next->value - value) *
                 Eased(ease, InverseLerp(std::prev(next)->time, next->time, time));
    }
    // The swing is added on top of the keys. A phase of 0.25 starts it at its peak.
    if (swing != Vec4(0)) value += swing * std::sin(2 * kPi * (time * swingRate + swingPhase));
    return value;
}

Clip Clip::Load(const Value& document) {
    document.AllowKeys({"length", "wrap", "ease", "tracks", "events"});
    const Value none = Value::MapOf();
    const Value tracks = DecodeOr(document, "tracks", none);
    const Value events = DecodeOr(document, "events", none);
    const Ease ease = DecodeOr(document, "ease", Ease::Smooth);

    Clip clip;
    clip.wrapMode = DecodeOr(document, "wrap", WrapMode::Default);
    for (const auto& [name, track] : tracks.Members())
        clip.tracks.push_back(ReadTrack(name, track, ease));
    for (const auto& [time, calls] : events.Members()) {
        for (const Value& call : AsList(calls))
            clip.events.push_back(ReadEvent(ReadTime(time, call), call));
    }
    // Stable, so that events of the same moment keep the order in which they were read.
    std::ranges::stable_sort(clip.events, {}, &ClipEvent::time);

    const float last = LastTime(clip);
    // With everything at time 0 the length falls back to 1, which also keeps the division below
    // from dividing by zero.
    clip.length = DecodeOr(document, "length", last > 0 ? last : 1);
    if (clip.length <= 0 || clip.length < last)
        document.Fail("the length must cover every key and event");
    for (Track& track : clip.tracks) {
        // From cycles a clip to cycles a second: 2 cycles in a clip of 4 seconds become 0.5.
        track.swingRate /= clip.length;
        // A loop whose last key comes early eases back to its first value by the end, instead of
        // jumping there when it starts over.
        if (clip.wrapMode == WrapMode::Loop && track.keys.back().time < clip.length) {
            track.keys.push_back({clip.length, track.keys.front().value});
        }
    }
    return clip;
}

void Codec<ClipSet>::Read(ClipSet& set, const Value& value, const Reading& reading) {
    if (value.IsMap()) return Codec<decltype(set.byName)>::Read(set.byName, value, reading);
    set.byName.clear();
    for (const Value& entry : AsList(value)) {
        if (entry.IsMap()) {
            Read(set, entry, reading);
            continue;
        }
        const std::string prefix = entry.AsText() + "/";
        const std::vector<std::string> names = Content::List(prefix);
        if (names.empty()) entry.Fail("there are no clips under '" + prefix + "'");
        // The prefix is cut off, so "guns/Reload" is stored as "Reload". If two folders share a
        // name, the later one in the list replaces the earlier.
        for (const std::string& name : names)
            set.byName[name.substr(prefix.size())] = Asset<Clip>::Load(name, entry);
    }
}

Value Codec<ClipSet>::Write(const ClipSet& set) {
    return Encode(set.byName);
}

} // namespace cubeburst
