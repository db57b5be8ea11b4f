/*
 * Turns a sound's document into one immutable recipe, which copies of the Sound share and which
 * gives its length.
 */
#include "engine/audio/sound.h"

#include "engine/audio/recipe.h"

namespace cubeburst {

ASSET(Sound, "sounds/");

Sound Sound::Load(const Value& document) {
    Sound sound;
    sound.recipe = std::make_shared<const Recipe>(Recipe::Load(document));
    return sound;
}

float Sound::Length() const {
    return recipe->length;
}

} // namespace cubeburst
