/*
 * Fades an image between two colours, a step in each frame. Fade chains the halves: the end of the
 * fade-in calls onCovered and then starts the fade-out, which calls onEnd.
 */
#include "frame/ui/ui_fader.h"

#include "engine/ui/image.h"
#include "frame/locator.h"

namespace cubeburst {

COMPONENT(UIFader) {
    FIELDS(image, speed, fadeInColor, fadeOutColor);
}

void UIFader::OnCreate() {
    if (KeepFirstCopy(instance, *this)) Locator::Add(*this);
}

void UIFader::FadeIn(Callback fadeInAction) {
    // An ignored fade also drops its callback, which then never runs.
    if (!fadeInCoroutine.IsRunning())
        fadeInCoroutine = Start(Blend(Color::clear, fadeInColor, std::move(fadeInAction)));
}

void UIFader::FadeOut(Callback fadeOutAction) {
    if (!fadeOutCoroutine.IsRunning())
        fadeOutCoroutine = Start(Blend(fadeOutColor, Color::clear, std::move(fadeOutAction)));
}

void UIFader::Fade(Callback onEnd) {
    Fade({}, std::move(onEnd));
}

void UIFader::Fade(Callback onCovered, Callback onEnd) {
    FadeIn([this, onCovered = std::move(onCovered), onEnd = std::move(onEnd)] {
        if (onCovered) onCovered();
        FadeOut(onEnd);
    });
}

Routine UIFader::Blend(Color from, Color to, Callback done) {
    // The exact comparison can end because MoveTowards stops at its target. At speed 1, clear to
    // black takes about a second.
    for (image->color = from; image->color != to;) {
        for (const auto channel : {&Color::r, &Color::g, &Color::b, &Color::a}) {
            image->color.*channel =
                MoveTowards(image->color.*channel, to.*channel, speed * Time::Delta());
        }
        // Also awaited after the last step, so the final colour stands for a frame before done
        // runs.
        co_await NextFrame();
    }
    if (done) done();
}

} // namespace cubeburst
