#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Image;

/// The fade with which a level begins, or ends before it is loaded again.
class LevelLoadFade : public Component {
    DECLARE_COMPONENT(LevelLoadFade, Component);

public:
    Ref<Object> LevelLoadFadeobj;
    Ref<Image> cover;

    void FadeAndLoadLevel(Color color, float length, bool fadeIn);

private:
    Routine DoFadeIn(float length);
    Routine DoFadeout(float length);
    Routine Blend(float from, float to, float length);
};

} // namespace cubeburst
