#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/export/asset_reference.h"

namespace cubeburst {

class Rigidbody;

/// A kind of snapshot was asked for something that it leaves to the kinds derived from it.
class SubclassResponsibilityException : public std::logic_error {
public:
    explicit SubclassResponsibilityException(const std::string& message = {})
        : logic_error(message) {}
};

/// A stored entry holds values for a component that has no kind of snapshot.
class NoProxyAvailableException : public ContentError {
public:
    explicit NoProxyAvailableException(const std::string& message = {}) : ContentError(message) {}
};

/// The values of one component, apart from it. A kind of snapshot is a name and a map of defaults;
/// each member mirrors the component's listed field of that name unless the kind says otherwise.
class ComponentProxy {
public:
    ComponentProxy() = default;
    virtual ~ComponentProxy() = default;

    /// A snapshot of the kind "NAMEProxy" with its defaults; null when there is no such kind.
    static std::shared_ptr<ComponentProxy> Create(std::string_view componentName);

    virtual Component& CopyComponentValuesIntoProxy(Component& component);
    virtual Component& PasteProxyValuesIntoComponent(Component& component) const;
    virtual std::vector<AssetReference> GetAllAssetReferences() const { return {}; }
    virtual bool Equals(const ComponentProxy& other) const {
        return name == other.name && values == other.values;
    }
    virtual std::string ToString() const { return name; }

    /// "StatsProxy"
    const std::string& Name() const { return name; }
    const Value& Values() const { return values; }
    const Value& operator[](std::string_view field) const { return values[field]; }
    /// Changes what the map names. Throws a ContentError when it is of another shape than the
    /// defaults.
    void Set(const Value& changes);

    static const Field* GetField(const Component& component, std::string_view fieldName);
    static Value GetFieldValue(const Component& input, std::string_view fieldName);
    static void SetFieldValue(Component& output, std::string_view fieldName, const Value& value);

protected:
    ComponentProxy(std::string name, std::string_view defaults);

    // How one member is taken from the component and given back
    virtual Value Capture(Component& component, const std::string& member) const;
    virtual void Paste(Component& component, const std::string& member, const Value& value) const;

    std::string name;
    Value values;
};

/// The world position and rotation, and the local scale. Equality allows for rounding.
class TransformProxy : public ComponentProxy {
public:
    explicit TransformProxy(Vec3 position = {}, Quat rotation = {}, Vec3 scale = Vec3(1));
    explicit TransformProxy(const Transform& transform);

    Vec3 position() const { return Decode<Vec3>(values["position"]); }
    Quat rotation() const { return Decode<Quat>(values["rotation"]); }
    Vec3 scale() const { return Decode<Vec3>(values["scale"]); }

    Component& PasteProxyValuesIntoComponent(Component& component) const override;
    bool Equals(const ComponentProxy& other) const override;
    std::string ToString() const override;

private:
    Value Capture(Component& component, const std::string& member) const override;
};

class RigidbodyProxy : public ComponentProxy {
public:
    explicit RigidbodyProxy(float mass = 1, float drag = 0, float angularDrag = 0.05f,
                            bool gravity = true, bool isKinematic = false);
    explicit RigidbodyProxy(const Rigidbody& body);

    std::string ToString() const override;

private:
    Value Capture(Component& component, const std::string& member) const override;
    void Paste(Component& component, const std::string& member, const Value& value) const override;
};

namespace RigidbodyExtension {
void Set(Rigidbody& body, const RigidbodyProxy& proxy);
bool Matches(const Rigidbody& subject, const Ref<Rigidbody>& target);
} // namespace RigidbodyExtension

namespace TransformExtension {
/// Takes the snapshot's values as local ones, and then moves under `parent` without moving.
void Set(Transform& transform, const TransformProxy& proxy, const Ref<Transform>& parent);
/// Compares the local values.
bool Matches(const Transform& subject, const Ref<Transform>& target);
} // namespace TransformExtension

} // namespace cubeburst
