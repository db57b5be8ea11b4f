#pragma once

#include <memory>

#include "engine/content/asset.h"

namespace cubeburst {

struct Recipe;

/// A sound effect or a piece of music: a document of `content/sounds/`, held as `Asset<Sound>`. See
/// docs/sound_and_motion.md.
class Sound {
public:
    static Sound Load(const Value& document);

    /// In seconds, at pitch 1.
    float Length() const;
    const std::shared_ptr<const Recipe>& GetRecipe() const { return recipe; }

private:
    std::shared_ptr<const Recipe> recipe;
};

} // namespace cubeburst
