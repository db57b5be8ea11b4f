#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/value.h"

namespace cubeburst {

/// The documents in `content/`, by name. "sounds/step" is the file `sounds/step.yaml`, or the entry
/// `step` of `sounds.set.yaml`: a set keeps many small documents in one file. A document with
/// `extends: NAME` is laid over that one.
class Content {
public:
    /// Turns a document into an asset of one type.
    using Loader = std::shared_ptr<const void> (*)(const Value& document);

    static void Open(const std::filesystem::path& folder);
    static void Close();
    static const std::filesystem::path& Folder();
    /// Starts parsing every file on other threads, so that reading a document seldom waits for
    /// the parser. A file's mistakes are still reported when it is read.
    static void ReadAhead();

    static bool Exists(std::string_view name);
    /// Throws when there is no such document; `usedAt` is the place that gets the blame.
    static Value Read(std::string_view name, const Value& usedAt = {});
    /// The sorted names of all documents that start with the prefix.
    static std::vector<std::string> List(std::string_view prefix);
    /// Adds or replaces a document without touching the disk, for tests and tools.
    static void ProvideDocument(const std::string& name, const Value& document);
    static void Provide(const std::string& name, std::string_view yaml);

    /// The built-in text resource `texts/NAME.txt`; empty when there is none.
    static std::string Text(std::string_view name);

    /// The cache behind Asset<T>.
    static std::shared_ptr<const void> LoadAsset(const std::string& name, std::type_index type,
                                                 Loader loader, const Value& usedAt);
    /// Frees the assets that nothing but the cache holds.
    static void ReleaseUnusedAssets();
    /// The cached assets of one type, by name.
    static std::vector<std::pair<std::string, std::shared_ptr<const void>>>
    LoadedAssets(std::type_index type);

    /// Declares which documents are assets of a type: `prefix` is a folder with its slash, or one
    /// document's name. Use the ASSET macro.
    static bool DeclareAssets(std::string_view prefix, std::type_index type, Loader loader);
    /// Loads a document as the type declared for it, and throws when there is none.
    static void VerifyAsset(const std::string& name);
};

} // namespace cubeburst
