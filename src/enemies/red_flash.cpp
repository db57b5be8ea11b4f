#include "enemies/red_flash.h"

#include "engine/render/drawable.h"

namespace cubeburst {

Routine RedFlash(Ref<Drawable> body, Color afterwards) {
    constexpr float kFlashTime = 0.5f;
    if (!body) co_return;
    body->color = Color::red;
    co_await Seconds(kFlashTime);
    if (body) body->color = afterwards;
}

} // namespace cubeburst
