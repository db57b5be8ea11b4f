/*
 * Fades a cover over the screen by stepping its alpha in a coroutine, then removes the fade
 * object, and for a fade-out loads the scene in between.
 */
#include "player/level_load_fade.h"

#include "engine/ui/image.h"
#include "frame/scene_management.h"

namespace cubeburst {

COMPONENT(LevelLoadFade) {
    FIELDS(LevelLoadFadeobj, cover);
}

void LevelLoadFade::FadeAndLoadLevel(Color color, float length, bool fadeIn) {
    LevelLoadFadeobj->SetLayer(Layer::Overlay);
    LevelLoadFadeobj->transform().SetPosition({0.5f, 0.5f, 1000});
    if (cover) cover->color = color;
    Start(fadeIn ? DoFadeIn(length) : DoFadeout(length));
}

Routine LevelLoadFade::DoFadeIn(float length) {
    co_await Blend(1, 0, length);
    Destroy(LevelLoadFadeobj);
}

Routine LevelLoadFade::DoFadeout(float length) {
    Log::Debug("CORRECTFADE");
    // The load waits for the whole blend, so the scene isn't replaced while the cover is still
    // thin.
    co_await Blend(0, 1, length);
    SceneManagement::Load(SceneManagement::Index());
    co_await Seconds(1);
    Destroy(LevelLoadFadeobj);
}

Routine LevelLoadFade::Blend(float from, float to, float length) {
    float elapsed = 0;
    // A length of 0 skips the loop and so the division by it. Halfway through, either fade has an
    // alpha of 0.5 cubed, or 0.125.
    while (elapsed < length) {
        // The cube keeps the dark end short.
        if (cover) cover->SetAlpha(std::pow(Lerp(from, to, elapsed / length), 3.f));
        co_await NextFrame();
        elapsed += Time::Delta();
    }
}

} // namespace cubeburst
