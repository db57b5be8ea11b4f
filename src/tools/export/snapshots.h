#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tools/export/component_proxy.h"

namespace cubeburst {

/// One component of a snapshot: always its name, and its values unless it is ignored.
struct ComponentDetails {
    ComponentDetails() = default;
    explicit ComponentDetails(std::shared_ptr<ComponentProxy> snapshot);
    ComponentDetails(Component& component, const std::vector<std::string>& componentsToIgnore);

    bool ignored() const { return !proxy; }
    std::string ToString() const;
    bool operator==(const ComponentDetails& other) const;

    std::string name = "None";
    std::shared_ptr<ComponentProxy> proxy;
};

DECLARE_CODEC(ComponentDetails);

/// A scene's object as a record, which can be placed again onto the template of a later day.
struct GameObjectProxy {
    DECLARE_RECORD(GameObjectProxy);

    GameObjectProxy() = default;
    explicit GameObjectProxy(Object& object) { CopyComponentsIntoProxyObjects(object); }
    explicit GameObjectProxy(const std::vector<std::shared_ptr<ComponentProxy>>& desiredComponents);

    void CopyComponentsIntoProxyObjects(Object& object);
    /// Whether the object has the same components in the same order; it logs when not.
    bool CanPasteOntoGameObject(const Object& target) const;
    void PasteProxyObjectsIntoComponents(Object& target) const;
    /// Pastes it onto a new copy of its template, converted if need be. Without the template an
    /// empty placeholder is left instead.
    bool PlaceInScene(const Ref<Object>& parent) const;
    static void CreateEmptyPlaceholderObject(const std::string& placeholderName,
                                             const Ref<Object>& parent);

    std::vector<std::string> GetComponentNames() const;
    std::vector<AssetReference> GetAllAssetReferences() const;
    std::string ToString() const;
    /// With `verbose` it logs where the two differ.
    bool Equals(const GameObjectProxy* other, bool verbose) const;
    bool operator==(const GameObjectProxy& other) const { return Equals(&other, false); }
    /// The same for snapshots that are equal.
    std::size_t GetHashCode() const;

    std::string name = "uninitialized";
    PrefabDetails prefabDetails;
    std::vector<ComponentDetails> components;
    std::vector<std::string> componentsToIgnore{"MeshFilter", "MeshRenderer", "Rigidbody",
                                                "HealthPickup"};
};

struct PlacedInSceneResults {
    void Count(bool created) { ++(created ? objectsCreated : objectsNotCreated); }

    Ref<Object> parent;
    int objectsCreated = 0;
    int objectsNotCreated = 0;
};

struct GameObjectProxyGroup {
    DECLARE_RECORD(GameObjectProxyGroup);

    static constexpr std::string_view kEnemies = "Enemies";

    GameObjectProxyGroup() = default;
    explicit GameObjectProxyGroup(const std::vector<Ref<Object>>& sceneObjects);

    /// Under a new object at the top of `scene`; only "Enemies" is used again when it is there.
    PlacedInSceneResults PlaceInScene(Object& scene, std::string_view parentName) const;
    std::vector<AssetReference> GetAllAssetReferences() const;
    std::set<std::string> GetPrefabReferences() const;
    std::string ToString() const;
    bool operator==(const GameObjectProxyGroup&) const = default;
    /// The same for groups that are equal.
    std::size_t GetHashCode() const;

    std::vector<GameObjectProxy> objects;
};

/// Appends the asset references of everything in a list.
template <class List>
void AppendAssetReferences(std::vector<AssetReference>& references, const List& holders) {
    for (const auto& holder : holders)
        std::ranges::copy(holder.GetAllAssetReferences(), std::back_inserter(references));
}

} // namespace cubeburst
