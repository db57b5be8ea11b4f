#include "levels/guided/hints.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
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

/// The hints stand in one place, and one that pops up over another fading out would show both
/// cards at different sizes with their words over each other.
void TextOrImageFader::OnEnable() {
    const Ref<Object> parent = object().Parent();
    if (!parent) return;
    for (const Ref<Object>& other : parent->Children()) {
        const Ref<TextOrImageFader> hint = other->Get<TextOrImageFader>();
        if (hint && hint != this && hint->fading) other->SetActive(false);
    }
}

Routine TextOrImageFader::Fade() {
    fading = true;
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
        PointHead(target->Position());
    } else {
        ++CurObj;
    }
}

/// Lays the head on a dial tipped towards the eye, like a compass in the hand, and turns it there
/// to the target's bearing alone: no bearing and no height of the target shows it edge-on. It
/// shrinks away while the target stands right behind it, where it would hide it.
void TutorialArrow::PointHead(Vec3 target) {
    constexpr float kDialDegrees = 50;
    constexpr float kHiddenDegrees = 4, kShownDegrees = 9;
    constexpr float kTargetHeight = 1; // from its feet up to about its middle
    const Ref<Object> view = object().Parent();
    if (!head || !view) return;
    if (!headScale) headScale = head->LocalScale();
    const Transform& eye = view->transform();
    const Vec3 line = target - eye.Position();
    Vec3 heading = Flat(eye.Forward());
    if (Length(heading) < 0.1f) heading = Flat(eye.Up()); // looking straight down or up
    const float bearing = SignedAngle(heading, Flat(line), kUp);
    head->SetRotation(eye.Rotation() * AngleAxis(-kDialDegrees, kRight) * AngleAxis(bearing, kUp));
    const Vec3 spot = head->Position() - eye.Position();
    const float apart = std::min(Angle(spot, line), Angle(spot, line + kUp * kTargetHeight));
    head->SetLocalScale(*headScale *
                        SmoothStep(0, 1, InverseLerp(kHiddenDegrees, kShownDegrees, apart)));
}

COMPONENT(GuideMarker) {
    FIELDS(hiddenWithin, shownFrom);
}

void GuideMarker::OnAfterFrame() {
    const Ref<Camera> eye = Camera::Main();
    if (!eye) return;
    if (!fullScale) fullScale = transform().LocalScale();
    const float distance = Distance(eye->transform().Position(), transform().Position());
    transform().SetLocalScale(*fullScale *
                              SmoothStep(0, 1, InverseLerp(hiddenWithin, shownFrom, distance)));
}

RECORD(TutorialObjContainer) {
    FIELDS(Obj, bEnable);
}

} // namespace cubeburst
