#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/codec.h"
#include "engine/content/content.h"

namespace cubeburst {

/// A shared, unchanging piece of content: a sound, a texture, a table. A field of this type is
/// written as the document's name, or as the document itself in place.
///
/// T either has `static T Load(const Value& document)` or is a record with a list of fields.
template <class T>
class Asset {
public:
    Asset() = default;
    Asset(std::nullptr_t) {}

    /// Throws a ContentError when the document is missing or wrong.
    static Asset Load(const std::string& name, const Value& usedAt = {}) {
        auto data =
            std::static_pointer_cast<const T>(Content::LoadAsset(name, typeid(T), &Build, usedAt));
        return Asset(std::move(data), name);
    }

    /// Those of this type that are loaded now.
    static std::vector<Asset> Loaded() {
        std::vector<Asset> loaded;
        for (auto& [name, data] : Content::LoadedAssets(typeid(T)))
            loaded.push_back(Asset(std::static_pointer_cast<const T>(std::move(data)), name));
        return loaded;
    }
    /// Wraps something made while the game runs. It has no name.
    static Asset Make(T made) { return Share(std::make_shared<const T>(std::move(made))); }
    static Asset Share(std::shared_ptr<const T> made) { return Asset(std::move(made), {}); }

    static std::shared_ptr<const void> Build(const Value& document) {
        if constexpr (requires { T::Load(document); }) {
            return std::make_shared<const T>(T::Load(document));
        } else {
            return std::make_shared<const T>(Decode<T>(document));
        }
    }

    explicit operator bool() const { return data != nullptr; }
    const T* Get() const { return data.get(); }
    const std::shared_ptr<const T>& Shared() const { return data; }
    const T* operator->() const { return &**this; }
    const T& operator*() const {
        if (!data) throw std::logic_error("an empty asset was used");
        return *data;
    }
    const std::string& Name() const { return name; }

    bool operator==(const Asset& other) const { return data == other.data; }

private:
    Asset(std::shared_ptr<const T> data, std::string name)
        : data(std::move(data)), name(std::move(name)) {}

    std::shared_ptr<const T> data;
    std::string name;
};

template <class T>
struct Codec<Asset<T>> {
    static void Read(Asset<T>& asset, const Value& value, const Reading&) {
        if (value.IsNull()) {
            asset = {};
        } else if (value.IsText()) {
            asset = Asset<T>::Load(value.AsText(), value);
        } else if constexpr (requires { T::LoadInPlace(value); }) {
            asset = Asset<T>::Share(T::LoadInPlace(value));
        } else {
            asset = Asset<T>::Share(std::static_pointer_cast<const T>(Asset<T>::Build(value)));
        }
    }
    static Value Write(const Asset<T>& asset) { return asset ? Value(asset.Name()) : Value(); }
};

} // namespace cubeburst

/// In the type's .cpp: `ASSET(Sound, "sounds/");`. It lets the content test load every document.
#define ASSET(Type, prefix) \
    [[maybe_unused]] static const bool CUBEBURST_UNIQUE(assetsDeclared) = \
        ::cubeburst::Content::DeclareAssets(prefix, typeid(Type), \
                                            &::cubeburst::Asset<Type>::Build)
