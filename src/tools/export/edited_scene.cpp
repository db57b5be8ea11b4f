/*
 * Builds a scene from its document, lets its objects be changed, and writes the result as a
 * document that starts from the original text. The constructor numbers the descriptions depth
 * first by means of marker children, so that `described` holds the object built from each.
 * Rewriting walks the same source in the same order and finds the objects by that number, while
 * `originals` tells the objects of the start from added ones. Changed values are gathered into the
 * `set` of the nearest described object.
 */
#include "tools/export/edited_scene.h"

#include "engine/scene/object_builder.h"
#include "engine/scene/world.h"
#include "frame/scene_management.h"

namespace cubeburst {
namespace {

/// Each description gets a child of this name and its number, which shows what was built from it.
constexpr std::string_view kMark = "#described ";

Value ChildrenOf(const Value& description) {
    return DecodeOr(description, "children", Value::ListOf());
}

/// "AudioSource", or "AudioSource#2" for the second of its class.
std::string SelectorOf(const Component& component) {
    const std::vector<Component*> twins =
        component.object().Collect(component.GetClass(), false, Search::IncludeInactive);
    const auto index = std::ranges::find(twins, &component) - twins.begin();
    return index == 0 ? std::string(component.GetClass().name)
                      : fmt::format("{}#{}", component.GetClass().name, index + 1);
}

} // namespace

EditedScene::EditedScene(const std::string& name)
    : name(name), source(Content::Read("scenes/" + name)), holder(World::NewHolder()) {
    // The marks go into a copy, because Document later starts from the unmarked `source`.
    // FindMarks needs the built objects, and discards the marker children before the builder's
    // last step.
    Value marked = source;
    marked.Set("objects", Mark(DecodeOr(source, "objects", Value::ListOf())));
    ObjectBuilder builder;
    builder.BuildScene(*holder, marked);
    FindMarks(*holder);
    builder.ReadFieldsUpTo(1);
}

// A name with the prefix but no number after it gives 0 as well.
int EditedScene::LevelNumber(std::string_view sceneName) {
    return sceneName.starts_with(SceneName::kLevel)
               ? ParseInt(sceneName.substr(SceneName::kLevel.size())).value_or(0)
               : 0;
}

Value EditedScene::Mark(const Value& descriptions) {
    Value marked = Value::ListOf();
    for (Value description : descriptions.Items()) {
        // The number and its slot are taken before the children are visited, so parents come
        // first: for A with children B and C, followed by D, the numbers are 0, 1, 2 and 3.
        const std::size_t number = described.size();
        described.emplace_back();
        Value children = Mark(ChildrenOf(description));
        children.Push(Value::MapOf({{"name", fmt::format("{}{}", kMark, number)}}));
        description.Set("children", children);
        marked.Push(description);
    }
    return marked;
}

void EditedScene::FindMarks(Object& object) {
    // Counted before any edit, the holder included. An id that is missing here later on belongs to
    // an added object.
    originals[object.Id()] = object.ComponentList().size();
    for (const Ref<Object>& child : object.Children()) {
        // A name with this prefix is taken for a mark, so the rest must be a number with a slot in
        // `described`; otherwise value() or at() throws.
        if (child->name.starts_with(kMark)) {
            described.at(ParseInt(child->name.substr(kMark.size())).value()) = &object;
            ObjectBuilder::Discard(*child);
        } else {
            FindMarks(*child);
        }
    }
}

LevelProxy EditedScene::Collect() const {
    LevelProxy level;
    level.levelNumber = LevelNumber(name);
    level.CollectData(Root());
    return level;
}

Value EditedScene::Document(const AssetDatabase& database) const {
    Value document = source;
    std::size_t next = 0;
    document.Set("objects",
                 Rewrite(DecodeOr(source, "objects", Value::ListOf()), Root(), next, database));
    return document;
}

// `next` is shared by the whole recursion and must advance once per description, in the order used
// by Mark.
Value EditedScene::Rewrite(const Value& descriptions, const Object& parent, std::size_t& next,
                           const AssetDatabase& database) const {
    Value rewritten = Value::ListOf();
    for (Value description : descriptions.Items()) {
        const Ref<Object> object = described[next++];
        // This runs even when the object is gone, as skipping its descendants would shift later
        // numbers. If A (0) with child B (1) is deleted, the D after it must still be taken from
        // slot 2.
        const Value children =
            Rewrite(ChildrenOf(description), object ? *object : parent, next, database);
        if (!object) continue; // its children were only counted
        if (description.Find("children") || !children.Items().empty())
            description.Set("children", children);
        rewritten.Push(WithEdits(description, *object, database));
    }
    for (const Ref<Object>& child : parent.Children()) {
        // Parts that a template brought into the original scene are in `originals` too, so they
        // are not mistaken for added objects.
        if (!originals.contains(child->Id())) rewritten.Push(Describe(*child, database));
    }
    return rewritten;
}

Value EditedScene::Describe(const Object& added, const AssetDatabase& database) const {
    Value description = Value::MapOf({{"name", added.name}});
    if (!added.TemplateName().empty()) {
        description.Set("template", added.TemplateName());
    } else {
        std::size_t none = 0;
        description.Set("children", Rewrite(Value::ListOf(), added, none, database));
    }
    return WithEdits(description, added, database);
}

Value EditedScene::WithEdits(Value description, const Object& object,
                             const AssetDatabase& database) const {
    const auto original = originals.find(object.Id());
    // Components from this index on are listed as added, which relies on new ones standing at the
    // end. An original object that had 3 and now has 5 lists those at 3 and 4. A plain added
    // object leaves out its first, and an added copy of a template lists none.
    const std::size_t had = original != originals.end()     ? original->second
                            : object.TemplateName().empty() ? 1
                                                            : object.ComponentList().size();
    for (std::size_t i = had; i < object.ComponentList().size(); ++i) {
        Value components = DecodeOr(description, "components", Value());
        components.Push(object.ComponentList()[i]->GetClass().name);
        description.Set("components", components);
    }

    Value edits;
    CollectEdits(object, "", edits, database);
    if (!edits.IsNull())
        description.Set("set", Merge(DecodeOr(description, "set", Value()), edits));
    return description;
}

void EditedScene::CollectEdits(const Object& object, const std::string& path, Value& edits,
                               const AssetDatabase& database) const {
    Value own;
    for (const auto& component : object.ComponentList()) {
        if (const Value changes = database.ChangesOf(*component); !changes.IsNull())
            own.Set(SelectorOf(*component), changes);
    }
    // The object's own changes stand at the top level, and those of an undescribed part under its
    // path: a part Arm below Body is keyed "./Body/Arm".
    if (!own.IsNull()) edits = Merge(edits, path.empty() ? own : Value::MapOf({{"." + path, own}}));

    // What a template brought along has no description of its own.
    for (const Ref<Object>& child : object.Children()) {
        if (!IsDescribed(*child)) CollectEdits(*child, path + "/" + child->name, edits, database);
    }
}

bool EditedScene::IsDescribed(const Object& object) const {
    if (originals.contains(object.Id()))
        return std::ranges::count(described, &object, &Ref<Object>::Get) > 0;
    // An added object is, unless it is a part of an added copy of a template.
    for (Ref<Object> above = object.Parent(); above && !originals.contains(above->Id());
         above = above->Parent()) {
        // The walk upwards stops at the first object of the start, so a template further up does
        // not matter.
        if (!above->TemplateName().empty()) return false;
    }
    return true;
}

} // namespace cubeburst
