#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Image;
class Text;

/// Fades a hint out, and then switches its object off. A hint that is shown in the meantime
/// beside it takes its place at once.
class TextOrImageFader : public Component {
    DECLARE_COMPONENT(TextOrImageFader, Component);

public:
    float FadeSpeed = 1; // alpha a second
    std::vector<Ref<Text>> m_Texts;
    std::vector<Ref<Image>> m_Images;
    /// From the start of the fade on, for good.
    bool bFadingOut = false;

    void FadeOut();

private:
    void OnEnable() override;
    void OnDisable() override { fading = false; }
    Routine Fade();

    bool fading = false; // until this fade ends
};

/// Words a hint for the device in use. A button's name in braces, such as `{Fire}`, stands for its
/// key or its controller button.
class ControlHint : public Component {
    DECLARE_COMPONENT(ControlHint, Component);

public:
    std::string keys;
    /// When empty, these read as `keys` does.
    std::string pad, touch;

private:
    void OnAfterFrame() override;
};

/// Points at the first of its targets that is left, and switches itself off after the last.
class TutorialArrow : public Component {
    DECLARE_COMPONENT(TutorialArrow, Component);

public:
    std::vector<Ref<Transform>> ObjectsToPointAt;
    int CurObj = 0;

private:
    void OnAfterFrame() override;
    void PointHead(const Transform& target);

    Ref<Transform> head; // what is drawn
    std::optional<Vec3> headScale;
};

/// A signpost above what the guide asks for, which shrinks away as the eye comes near, so that it
/// never stands in the way of what it marks.
class GuideMarker : public Component {
    DECLARE_COMPONENT(GuideMarker, Component);

public:
    float hiddenWithin = 1.5f, shownFrom = 5; // metres from the eye

private:
    void OnAfterFrame() override;

    std::optional<Vec3> fullScale;
};

/// An object, and whether it is to be seen.
struct TutorialObjContainer {
    DECLARE_RECORD(TutorialObjContainer);

    Ref<Object> Obj;
    bool bEnable = false;

    void Toggle() const { Switch(Obj, bEnable); }
};

} // namespace cubeburst
