#include "levels/guided/hints.h"

#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace cubeburst {
namespace {

template <class T>
void SetAlpha(const std::vector<Ref<T>>& graphics, float alpha) {
    for (const Ref<T>& graphic : graphics) {
        if (graphic) graphic->SetAlpha(alpha);
    }
}

std::string WithControlsNamed(std::string_view wording) {
    std::string text;
    for (;;) {
        const std::size_t open = wording.find('{'), close = wording.find('}', open);
        if (close == std::string_view::npos) return text.append(wording);
        text += fmt::format("{}<color=gold>{}</color>", wording.substr(0, open),
                            Input::Hint(wording.substr(open + 1, close - open - 1)));
        wording.remove_prefix(close + 1);
    }
}

} // namespace

COMPONENT(TextOrImageFader) {
    FIELDS(FadeSpeed, m_Texts, m_Images, bFadingOut);
    OPERATIONS(FadeOut);
}

void TextOrImageFader::FadeOut() {
    bFadingOut = true;
    Start(Fade());
}

Routine TextOrImageFader::Fade() {
    for (float alpha = 1;;) {
        alpha = std::max(alpha - Time::Delta() * FadeSpeed, 0.f);
        SetAlpha(m_Images, alpha);
        SetAlpha(m_Texts, alpha);
        if (alpha == 0) break;
        co_await EndOfFrame();
    }
    object().SetActive(false);
}

COMPONENT(ControlHint) {
    FIELDS(keys, pad, touch);
}

void ControlHint::OnAfterFrame() {
    const std::string& wording = Input::IsTouchMode()                        ? touch
                                 : Input::LastDevice() == Device::Controller ? pad
                                                                             : keys;
    SetText(Get<Text>(), WithControlsNamed(wording.empty() ? keys : wording));
}

COMPONENT(TutorialArrow) {
    FIELDS(ObjectsToPointAt, CurObj, head);
    // It rides on the camera, which must have moved first.
    ORDER(100);
}

void TutorialArrow::OnAfterFrame() {
    if (CurObj < 0 || CurObj >= std::ssize(ObjectsToPointAt)) return object().SetActive(false);
    if (const Ref<Transform>& target = ObjectsToPointAt[CurObj]) {
        transform().SetRotation(LookRotation(target->Position() - transform().Position()));
        LeanHead();
    } else {
        ++CurObj;
    }
}

/// Tips it towards the eye like a compass in the hand, so that no bearing shows it edge-on.
void TutorialArrow::LeanHead() const {
    constexpr float kLeanDegrees = 35;
    const Ref<Object> view = object().Parent();
    if (!head || !view) return;
    head->SetRotation(AngleAxis(-kLeanDegrees, view->transform().Right()) * transform().Rotation());
}

RECORD(TutorialObjContainer) {
    FIELDS(Obj, bEnable);
}

} // namespace cubeburst
