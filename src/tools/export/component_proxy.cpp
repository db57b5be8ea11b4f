/*
 * Copies component values into maps and writes them back, so that they can be compared, changed
 * and carried to other objects. The base class walks the members of its map and hands each to the
 * virtual Capture and Paste, which by default use the component's listed field of the same name.
 * Transforms and rigid bodies override the steps where names or spaces differ. Pasting ends in
 * AssetDatabase::Change, so the export can write out what was changed.
 */
#include "tools/export/component_proxy.h"

#include "engine/content/formats.h"
#include "engine/physics/rigidbody.h"

namespace cubeburst {
namespace {

/// Throws unless the value could stand where the model does.
void CheckShape(const Value& value, const Value& model) {
    if (model.IsMap()) {
        // The walk follows the given keys and not the model's, so a change may be partial: against
        // defaults of mass and drag, a map with mass alone passes.
        for (const auto& [key, member] : value.Members()) CheckShape(member, model[key]);
    } else if (model.IsList()) {
        // A list must keep the model's length and hold numbers, so a position of three numbers
        // can't be replaced by one of two.
        if (value.Items().size() != model.Items().size()) value.Fail("a list has the wrong length");
        for (const Value& item : value.Items()) item.AsFloat();
    } else if (model.IsText()) {
        AssetReference::Stored(value); // every text is a name
    } else if (model.IsNumber()) {
        value.AsFloat();
    } else {
        value.AsBool();
    }
}

// The snapshot's `gravity` is the body's `useGravity`. Capture and Paste both translate here, so
// the two directions can't drift apart.
std::string BodyField(const std::string& member) {
    return member == "gravity" ? "useGravity" : member;
}

// TransformProxy's own constructor from a Transform takes the world position and rotation. This
// one fills the same members with local values, so its result must not be pasted as a world
// snapshot.
TransformProxy LocalValuesOf(const Transform& transform) {
    return TransformProxy(transform.LocalPosition(), transform.LocalRotation(),
                          transform.LocalScale());
}

} // namespace

// The outer braces make an inline map of the defaults: `mass: 1, drag: 0` is parsed as `{mass: 1,
// drag: 0}`. `this->name` is needed because the parameter has already been moved from.
ComponentProxy::ComponentProxy(std::string name, std::string_view defaults)
    : name(std::move(name)), values(ParseYaml(fmt::format("{{{}}}", defaults), this->name)) {}

Component& ComponentProxy::CopyComponentValuesIntoProxy(Component& component) {
    if (values.IsNull()) throw SubclassResponsibilityException();
    // The loop walks a copy, because Set changes `values` while it runs.
    for (const Value members = values; const auto& [member, old] : members.Members())
        values.Set(member, Capture(component, member));
    return component;
}

Component& ComponentProxy::PasteProxyValuesIntoComponent(Component& component) const {
    if (values.IsNull()) throw SubclassResponsibilityException();
    for (const auto& [member, value] : values.Members()) Paste(component, member, value);
    return component;
}

void ComponentProxy::Set(const Value& changes) {
    try {
        // The check comes before the merge, so a refused change leaves the values as they were.
        // The error is thrown again with the kind's name in front.
        CheckShape(changes, values);
    } catch (const ContentError& error) {
        throw ContentError(fmt::format("in a {}: {}", name, error.what()));
    }
    values = Merge(values, changes);
}

Value ComponentProxy::Capture(Component& component, const std::string& member) const {
    return GetFieldValue(component, member);
}

void ComponentProxy::Paste(Component& component, const std::string& member,
                           const Value& value) const {
    SetFieldValue(component, member, value);
}

const Field* ComponentProxy::GetField(const Component& component, std::string_view fieldName) {
    return component.GetClass().fields.Find(fieldName);
}

Value ComponentProxy::GetFieldValue(const Component& input, std::string_view fieldName) {
    return input.GetClass().fields.Require(fieldName, {}).Write(static_cast<const Entity*>(&input));
}

void ComponentProxy::SetFieldValue(Component& output, std::string_view fieldName,
                                   const Value& value) {
    // A value that stays as it is must go on following its template.
    const Value before = GetFieldValue(output, fieldName);
    // Comparing the merged value lets a partial map count as no change: on {a: 1, b: 2}, setting
    // {a: 1} records nothing, while {a: 3} does.
    if (Merge(before, value) != before)
        AssetDatabase::Change(output, Value::MapOf({{std::string(fieldName), value}}));
}

TransformProxy::TransformProxy(Vec3 position, Quat rotation, Vec3 scale)
    : ComponentProxy("TransformProxy", "") {
    values = Value::MapOf(
        {{"position", Encode(position)}, {"rotation", Encode(rotation)}, {"scale", Encode(scale)}});
}

TransformProxy::TransformProxy(const Transform& transform)
    : TransformProxy(transform.Position(), transform.Rotation(), transform.LocalScale()) {}

Value TransformProxy::Capture(Component& component, const std::string& member) const {
    // Builds a whole world snapshot and picks one member from it, since the transform's own fields
    // hold local values.
    return TransformProxy(component.transform())[member];
}

Component& TransformProxy::PasteProxyValuesIntoComponent(Component& component) const {
    Transform& transform = component.transform();
    transform.SetPositionAndRotation(position(), rotation());
    transform.SetLocalScale(scale());
    // The recorded fields are local, so the values are read back after the world ones are set.
    // World x 5 under an unturned, unscaled parent at x 2 is recorded as local x 3.
    const TransformProxy local = LocalValuesOf(transform);
    AssetDatabase::Change(transform, Value::MapOf({{"localPosition", local["position"]},
                                                   {"localRotation", local["rotation"]},
                                                   {"localScale", local["scale"]}}));
    return component;
}

bool TransformProxy::Equals(const ComponentProxy& other) const {
    // The limit applies to squared distances, so about 1e-10 lets positions and scales differ by
    // roughly 0.00001.
    constexpr float kSameSquared = 9.9999994e-11f;
    // For unit quaternions the dot product is the cosine of half the angle between them, so this
    // allows a turn of about 0.16 degrees.
    constexpr float kSameTurn = 0.999999f;
    const auto* twin = dynamic_cast<const TransformProxy*>(&other);
    return twin && SquaredDistance(position(), twin->position()) < kSameSquared &&
           glm::dot(rotation(), twin->rotation()) > kSameTurn &&
           SquaredDistance(scale(), twin->scale()) < kSameSquared;
}

std::string TransformProxy::ToString() const {
    return fmt::format("[TransformProxy] Pos: {0}, Rot: {1}, Scale: {2}",
                       ToJson(values["position"]), ToJson(values["rotation"]),
                       ToJson(values["scale"]));
}

RigidbodyProxy::RigidbodyProxy(float mass, float drag, float angularDrag, bool gravity,
                               bool isKinematic)
    : ComponentProxy("RigidbodyProxy", "") {
    values = Value::MapOf({{"mass", mass},
                           {"drag", drag},
                           {"angularDrag", angularDrag},
                           {"gravity", gravity},
                           {"isKinematic", isKinematic}});
}

RigidbodyProxy::RigidbodyProxy(const Rigidbody& body)
    : RigidbodyProxy(body.mass, body.drag, body.angularDrag, body.useGravity, body.isKinematic) {}

Value RigidbodyProxy::Capture(Component& component, const std::string& member) const {
    return GetFieldValue(component, BodyField(member));
}

void RigidbodyProxy::Paste(Component& component, const std::string& member,
                           const Value& value) const {
    SetFieldValue(component, BodyField(member), value);
}

std::string RigidbodyProxy::ToString() const {
    const auto text = [this](const char* member) { return ToJson(values[member]); };
    return fmt::format(
        "[RigidbodyProxy] Mass: {0}, Drag: {1}, angularDrag: {2}, gravity: {3}, isKinematic: {4}",
        text("mass"), text("drag"), text("angularDrag"), text("gravity"), text("isKinematic"));
}

void RigidbodyExtension::Set(Rigidbody& body, const RigidbodyProxy& proxy) {
    proxy.PasteProxyValuesIntoComponent(body);
}

bool RigidbodyExtension::Matches(const Rigidbody& subject, const Ref<Rigidbody>& target) {
    // This is the base class's exact comparison, without the tolerance that transforms get. A null
    // target doesn't match.
    return target && RigidbodyProxy(subject).Equals(RigidbodyProxy(*target));
}

void TransformExtension::Set(Transform& transform, const TransformProxy& proxy,
                             const Ref<Transform>& parent) {
    transform.SetLocalPosition(proxy.position());
    transform.SetLocalRotation(proxy.rotation());
    transform.SetLocalScale(proxy.scale());
    // The parent comes last. Set first, it would make the same local numbers count from the new
    // parent and put the object elsewhere.
    transform.object().SetParent(parent ? &parent->object() : nullptr);
}

bool TransformExtension::Matches(const Transform& subject, const Ref<Transform>& target) {
    // Two children at local (1, 0, 0) match even when their parents stand far apart.
    return target && LocalValuesOf(subject).Equals(LocalValuesOf(*target));
}

} // namespace cubeburst
