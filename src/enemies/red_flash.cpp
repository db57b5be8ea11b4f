/*
 * Turns the parts of a body red, waits half a second, then gives them all one colour.
 */
#include "enemies/red_flash.h"

#include "engine/render/drawable.h"

namespace cubeburst {

Routine RedFlash(Ref<Drawable> body, Color afterwards) {
    return RedFlashAll({std::move(body)}, afterwards);
}

Routine RedFlashAll(std::vector<Ref<Drawable>> parts, Color afterwards) {
    constexpr float kFlashTime = 0.5f;
    // Without this an absent body would still keep the routine waiting for half a second.
    std::erase(parts, Ref<Drawable>());
    if (parts.empty()) co_return;
    Tint(parts, Color::red);
    co_await Seconds(kFlashTime);
    Tint(parts, afterwards);
}

void Tint(const std::vector<Ref<Drawable>>& parts, Color color) {
    for (const Ref<Drawable>& part : parts) {
        if (part) part->color = color;
    }
}

} // namespace cubeburst
