#pragma once

#include <map>
#include <string>

#include "engine/prelude.h"

namespace cubeburst {

/// While one lives, the export tool can look things up in `content/`. In the game there is none,
/// and every look-up is empty.
class AssetDatabase {
public:
    AssetDatabase() { current = this; }
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;
    ~AssetDatabase() { current = nullptr; }

    static bool IsOpen() { return current != nullptr; }

    /// Reads fields into a component, and keeps them for when its scene is written out.
    static void Change(Component& component, const Value& fields);
    /// Everything that Change has set on it; null when that is nothing.
    Value ChangesOf(const Component& component) const;

private:
    inline static AssetDatabase* current = nullptr;

    std::map<int, Value> changes; // by the component's id
};

/// Names a document of the content: a material, a mesh, a template.
struct AssetReference {
    AssetReference() = default;
    template <class T>
    explicit AssetReference(const T& asset) {
        SetFromObject(asset);
    }
    /// From a stored record. Throws a ContentError for a path that leads out of the content.
    static AssetReference Stored(const Value& guid);

    /// False when the asset has no document of its own.
    template <class T>
    bool SetFromObject(const Asset<T>& asset) {
        guid = AssetDatabase::IsOpen() ? asset.Name() : "";
        return !guid.empty();
    }
    /// Stands for the template that the object was made from.
    bool SetFromObject(const Ref<Object>& object);

    /// Empty when it names nothing.
    template <class T>
    Asset<T> As() const {
        return Exists() ? Asset<T>::Load(guid) : nullptr;
    }
    Ref<Object> AsTemplate() const;

    std::string path() const { return AssetDatabase::IsOpen() ? guid : ""; }
    bool IsNullAssetReference() const { return guid.empty(); }
    bool operator==(const AssetReference&) const = default;

    std::string guid; // the document's name

private:
    bool Exists() const {
        return AssetDatabase::IsOpen() && !guid.empty() && Content::Exists(guid);
    }
};

DECLARE_CODEC(AssetReference);

/// Which template an object came from.
struct PrefabDetails {
    void SetDetailsForPrefabOfObject(Object& object);
    Ref<Object> FindPrefab() const;
    std::string ToHelpfulStringForMissingPrefab() const;
    std::string ToString() const;
    bool operator==(const PrefabDetails&) const = default;

    bool hasPrefab = false;
    std::string guid;
    std::string assetPath;
};

DECLARE_CODEC(PrefabDetails);

} // namespace cubeburst
