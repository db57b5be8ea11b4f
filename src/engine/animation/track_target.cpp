/*
 * Finds the property that a track names and moves its values in and out of four numbers, so that
 * clips can blend every kind alike. Parse settles the kind, and for a field also the component and
 * the field. Read then converts values from documents, FetchRest takes the value a property has
 * now, and Apply writes a blended one back.
 */
#include "engine/animation/track_target.h"

#include <map>

#include "engine/scene/transform.h"

namespace cubeburst {
namespace {

using Kind = TrackTarget::Kind;

Kind KindOf(const Field& field, const Value& usedAt) {
    static const std::map<std::type_index, Kind> kinds = {
        {typeid(float), Kind::Number}, {typeid(int), Kind::Integer}, {typeid(bool), Kind::Flag},
        {typeid(Vec2), Kind::Pair},    {typeid(Vec3), Kind::Triple}, {typeid(Color), Kind::Tint}};
    const auto kind = kinds.find(field.type);
    if (kind == kinds.end())
        usedAt.Fail("only numbers, flags, vectors and colours can be animated");
    return kind->second;
}

// Flags come through here too, as 0 or 1.
Vec4 Widen(float number) {
    return {number, 0, 0, 0};
}
Vec4 Widen(Vec2 pair) {
    return {pair, 0, 0};
}
Vec4 Widen(Vec3 triple) {
    return {triple, 0};
}
Vec4 Widen(Color color) {
    return {color.r, color.g, color.b, color.a};
}
// Apply rebuilds the rest rotation from this order, with w last.
Vec4 Widen(Quat rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

template <class T>
T Fetch(const Field& field, const Entity& owner) {
    // The field copies through a pointer that carries no size, so T must be the field's own type.
    // The kind that KindOf chose from that type picks T in FetchRest and Apply.
    T data{};
    field.Fetch(&owner, &data);
    return data;
}

template <class T>
void Assign(const Field& field, Entity& owner, T data) {
    field.Assign(&owner, &data);
}

} // namespace

TrackTarget TrackTarget::Parse(const std::string& text, const Value& usedAt) {
    static const std::map<std::string, Kind> jointProperties = {{"position", Kind::Position},
                                                                {"rotation", Kind::Rotation},
                                                                {"scale", Kind::Scale},
                                                                {"active", Kind::Active}};
    // "Lamp:Light.range" splits into the owner "Lamp:Light" and the property "range", and the
    // colon then parts the joint from the component. Without a dot, npos + 1 wraps round to 0 and
    // the whole text is the property.
    const std::size_t dot = text.rfind('.');
    const std::string owner = dot == std::string::npos ? "" : text.substr(0, dot);
    const std::string property = text.substr(dot + 1);
    const std::size_t colon = owner.find(':');
    // Without a colon these four names win over a component's fields: "Light.active" means a joint
    // called Light, while ":Light.active" means a field of the component Light on the animated
    // object itself.
    if (colon == std::string::npos && jointProperties.contains(property)) {
        return {owner, jointProperties.at(property)};
    }
    const Class& component = Class::Require(owner.substr(colon + 1), usedAt);
    const Field& field = component.fields.Require(property, usedAt);
    return {colon == std::string::npos ? "" : owner.substr(0, colon), KindOf(field, usedAt),
            &component, &field};
}

// A rotation is read as three angles, unlike the quaternion from FetchRest, because it is an
// offset that Apply passes to Euler.
Vec4 TrackTarget::Read(const Value& value) const {
    switch (kind) {
    case Kind::Active:
    case Kind::Flag: return Widen(value.AsBool());
    case Kind::Number:
    case Kind::Integer: return Widen(value.AsFloat());
    case Kind::Pair: return Widen(Decode<Vec2>(value));
    case Kind::Tint: return Widen(Decode<Color>(value));
    default: return Widen(Decode<Vec3>(value));
    }
}

Vec4 TrackTarget::FetchRest(const Component& owner) const {
    switch (kind) {
    case Kind::Position: return Widen(owner.transform().LocalPosition());
    case Kind::Rotation: return Widen(owner.transform().LocalRotation());
    case Kind::Scale: return Widen(owner.transform().LocalScale());
    case Kind::Active: return Widen(owner.object().IsActiveSelf());
    case Kind::Number: return Widen(Fetch<float>(*field, owner));
    case Kind::Integer: return Widen(static_cast<float>(Fetch<int>(*field, owner)));
    case Kind::Flag: return Widen(Fetch<bool>(*field, owner));
    case Kind::Pair: return Widen(Fetch<Vec2>(*field, owner));
    case Kind::Triple: return Widen(Fetch<Vec3>(*field, owner));
    case Kind::Tint: return Widen(Fetch<Color>(*field, owner));
    }
    return {};
}

// Offsets are combined with `rest` here. The other kinds ignore it, so the caller must have
// blended the rest value into `value` already.
void TrackTarget::Apply(Component& owner, Vec4 rest, Vec4 value) const {
    switch (kind) {
    case Kind::Position: return owner.transform().SetLocalPosition(Vec3(rest + value));
    case Kind::Rotation:
        // With the offset on the right, it turns about the axes of the rest pose, not those of the
        // parent.
        return owner.transform().SetLocalRotation(Quat(rest.w, Vec3(rest)) * Euler(Vec3(value)));
    // A rest scale of 2 and an offset of 1.5 give 3.
    case Kind::Scale: return owner.transform().SetLocalScale(Vec3(rest * value));
    // A blend switches past the half: "on" with a weight of 0.6 over a rest of "off" gives 0.6,
    // which is on.
    case Kind::Active: return owner.object().SetActive(value.x > 0.5f);
    case Kind::Number: return Assign(*field, owner, value.x);
    case Kind::Integer: return Assign(*field, owner, RoundToInt(value.x));
    case Kind::Flag: return Assign(*field, owner, value.x > 0.5f);
    case Kind::Pair: return Assign(*field, owner, Vec2(value));
    case Kind::Triple: return Assign(*field, owner, Vec3(value));
    case Kind::Tint: return Assign(*field, owner, Color{value.x, value.y, value.z, value.w});
    }
}

} // namespace cubeburst
