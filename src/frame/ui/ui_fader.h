#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Image;

/// Covers the screen with a colour and clears it again. It never blocks input. A fade is ignored
/// while one of its kind is running.
class UIFader : public Component {
    DECLARE_COMPONENT(UIFader, Component);

public:
    using Callback = std::function<void()>;

    inline static Ref<UIFader> instance;

    Ref<Image> image;
    float speed = 1; // of each channel, a second
    Color fadeInColor = Color::black;
    Color fadeOutColor = Color::black;

    void FadeIn(Callback fadeInAction = {});
    void FadeOut(Callback fadeOutAction = {});
    /// In, and out again.
    void Fade(Callback onEnd);
    void Fade(Callback onCovered, Callback onEnd);

private:
    void OnCreate() override;
    Routine Blend(Color from, Color to, Callback done);

    RoutineHandle fadeInCoroutine, fadeOutCoroutine;
};

} // namespace cubeburst
