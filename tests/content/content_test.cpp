/*
 * Loads the scenes, templates and assets that ship with the game, so that a broken document shows
 * up here and not in play. Check() lists the names under a prefix and turns each exception into a
 * failure that carries the document's name.
 */
#include "engine/scene/scenes.h"
#include "support/scene_test.h"

namespace cubeburst {
namespace {

class ShippedContent : public SceneTest {
protected:
    /// Reports every broken document, not only the first.
    static void Check(std::string_view prefix,
                      const std::function<void(const std::string&)>& load) {
        for (const std::string& name : Content::List(prefix)) {
            try {
                // The loaders expect names without the folder, so "scenes/Menu" is passed on as
                // "Menu".
                load(name.substr(prefix.size()));
            } catch (const std::exception& error) {
                ADD_FAILURE() << name << ": " << error.what();
            }
        }
    }
};

TEST_F(ShippedContent, EverySceneBuilds) {
    Check("scenes/", [](const std::string& name) {
        Scenes::Verify(name);
        // Released after each scene, so that memory does not grow with their number.
        Content::ReleaseUnusedAssets();
    });
    // The loop above sees only scenes that exist; this finds an entry in the scene order that has
    // no document.
    for (int index = 0; index < Scenes::Count(); ++index)
        EXPECT_TRUE(Content::Exists("scenes/" + Scenes::NameAt(index))) << Scenes::NameAt(index);
}

TEST_F(ShippedContent, EveryTemplateBuilds) {
    Check("templates/", [](const std::string& name) { Template(name); });
}

TEST_F(ShippedContent, EveryAssetLoads) {
    // The empty prefix lists everything and cuts nothing off, so scenes and templates have to be
    // left out here by name.
    Check("", [](const std::string& name) {
        const bool isAsset = !name.starts_with("scenes/") && !name.starts_with("templates/") &&
                             name != "settings" && name != "scene_order";
        if (isAsset) Content::VerifyAsset(name);
        if (name.starts_with("terrain/"))
            Content::ReleaseUnusedAssets(); // too large to keep them all
    });
}

} // namespace
} // namespace cubeburst
