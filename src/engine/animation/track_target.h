#pragma once

#include <string>

#include "engine/content/value.h"
#include "engine/core/math.h"

namespace cubeburst {

class Class;
class Component;
class Field;

/// The property that a track drives. Values of every kind are held as four numbers.
struct TrackTarget {
    /// The first three are offsets from the joint's rest pose; those after `Active` are fields.
    enum class Kind {
        Position,
        Rotation,
        Scale,
        Active,
        Number,
        Integer,
        Flag,
        Pair,
        Triple,
        Tint
    };

    /// Reads "Arm.rotation", "Light.range" or "Lamp:Light.range".
    static TrackTarget Parse(const std::string& text, const Value& usedAt);

    bool IsOffset() const { return kind <= Kind::Scale; }
    /// The offset that changes nothing.
    Vec4 Neutral() const { return Vec4(kind == Kind::Scale ? 1.f : 0.f); }
    Vec4 Read(const Value& value) const;

    // `owner` is the component with the field, or else the joint's transform.
    Vec4 FetchRest(const Component& owner) const;
    void Apply(Component& owner, Vec4 rest, Vec4 value) const;

    bool operator==(const TrackTarget&) const = default;

    std::string joint; // a descendant's name or path; empty for the animated object itself
    Kind kind = Kind::Position;
    const Class* component = nullptr;
    const Field* field = nullptr;
};

} // namespace cubeburst
