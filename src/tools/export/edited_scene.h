#pragma once

#include <map>
#include <memory>
#include <string>

#include "tools/export/records.h"

namespace cubeburst {

/// A scene as its designer wrote it: built, but never started, so that no hook has touched a value.
/// It can be changed and written out as a new scene file.
class EditedScene {
public:
    /// Throws a ContentError when the scene is unknown or broken.
    explicit EditedScene(const std::string& name);

    /// 0 unless the name is that of a numbered level.
    static int LevelNumber(std::string_view sceneName);

    /// The parent of the scene's top objects.
    Object& Root() const { return *holder; }
    LevelProxy Collect() const;
    /// The scene's own document, less the objects that are gone, plus what was added and changed.
    Value Document(const AssetDatabase& database) const;

private:
    Value Mark(const Value& descriptions);
    void FindMarks(Object& object);
    Value Rewrite(const Value& descriptions, const Object& parent, std::size_t& next,
                  const AssetDatabase& database) const;
    Value Describe(const Object& added, const AssetDatabase& database) const;
    Value WithEdits(Value description, const Object& object, const AssetDatabase& database) const;
    void CollectEdits(const Object& object, const std::string& path, Value& edits,
                      const AssetDatabase& database) const;
    bool IsDescribed(const Object& object) const;

    std::string name;
    Value source;
    std::unique_ptr<Object> holder;
    /// The object of each description in the document, depth first.
    std::vector<Ref<Object>> described;
    /// The number of components that each object had at the start, by its id.
    std::map<int, std::size_t> originals;
};

} // namespace cubeburst
