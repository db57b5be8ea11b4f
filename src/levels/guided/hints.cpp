#include "levels/guided/hints.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine.h"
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

/// The pixels that a box covers on the screen, of what lies ahead of the eye; none while it lies
/// wholly behind.
std::optional<Rect> ScreenBox(const Camera& eye, const Bounds& box) {
    std::array<Vec3, 8> corners, shown;
    for (int corner = 0; corner < 8; ++corner) {
        corners[corner] =
            glm::mix(box.min, box.max, Vec3(corner & 1, (corner >> 1) & 1, corner >> 2));
        shown[corner] = eye.WorldToScreenPoint(corners[corner]);
    }
    Vec2 low(kInfinity), high(-kInfinity);
    const auto include = [&](Vec2 point) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    };
    const float near = eye.nearClip * 1.01f;
    for (int corner = 0; corner < 8; ++corner) {
        if (shown[corner].z >= near) include(shown[corner]);
        // Where an edge passes the near plane, it is cut there.
        for (const int axis : {1, 2, 4}) {
            const int other = corner | axis;
            if (other == corner || (shown[corner].z < near) == (shown[other].z < near)) continue;
            const float t = (near - shown[corner].z) / (shown[other].z - shown[corner].z);
            include(eye.WorldToScreenPoint(glm::mix(corners[corner], corners[other], t)));
        }
    }
    if (low.x > high.x) return std::nullopt;
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

/// What is drawn of an object and its children, or about a body's height above it when nothing is.
Bounds DrawnBounds(const Object& object) {
    constexpr Vec3 kBody{0.6f, 1.8f, 0.6f};
    std::optional<Bounds> drawn;
    for (const Ref<MeshRenderer>& part : object.GetAllInChildren<MeshRenderer>()) {
        const Bounds bounds = part->WorldBounds();
        if (!drawn) drawn = bounds;
        drawn->Include(bounds);
    }
    return drawn ? *drawn
                 : Bounds::Around(object.transform().Position() + kUp * (kBody.y / 2), kBody);
}

/// How far apart two rectangles lie, along the axis on which they are furthest apart; less than
/// nothing while they overlap.
float Gap(const Rect& a, const Rect& b) {
    const Vec2 apart = glm::max(a.Min() - b.Max(), b.Min() - a.Max());
    return std::max(apart.x, apart.y);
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
        PointHead(*target);
    } else {
        ++CurObj;
    }
}

/// Lays the head on a dial tipped towards the eye, like a compass in the hand, and turns it there
/// to the target's bearing alone: no bearing and no height of the target shows it edge-on. It
/// shrinks away as it comes near the target on the screen, and is gone before it would cover any
/// of it, however close the target stands.
void TutorialArrow::PointHead(const Transform& target) {
    constexpr float kDialDegrees = 50;
    constexpr float kClearance = 0.05f; // of the screen's height, at which it is whole again
    const Ref<Object> view = object().Parent();
    const Ref<Camera> eye = view ? view->Get<Camera>() : nullptr;
    if (!head || !eye) return;
    if (!headScale) headScale = head->LocalScale();
    const Transform& seen = view->transform();
    Vec3 heading = Flat(seen.Forward());
    if (Length(heading) < 0.1f) heading = Flat(seen.Up()); // looking straight down or up
    const float bearing = SignedAngle(heading, Flat(target.Position() - seen.Position()), kUp);
    head->SetRotation(seen.Rotation() * AngleAxis(-kDialDegrees, kRight) * AngleAxis(bearing, kUp));
    head->SetLocalScale(*headScale);

    const Ref<MeshRenderer> drawn = head->object().GetInChildren<MeshRenderer>();
    const std::optional<Rect> arrow = drawn ? ScreenBox(*eye, drawn->WorldBounds()) : std::nullopt;
    const std::optional<Rect> aim = ScreenBox(*eye, DrawnBounds(target.object()));
    if (!arrow || !aim) return;
    const float clearance = kClearance * static_cast<float>(ScreenSize().y);
    head->SetLocalScale(*headScale *
                        SmoothStep(0, 1, InverseLerp(0, clearance, Gap(*arrow, *aim))));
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
