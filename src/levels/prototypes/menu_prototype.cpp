/*
 * Moves a menu between its views: UIMaster keeps the current and the last view, fades one in and
 * the other out, and sends the camera along. The camera drifts while it rests, by a WiggleEffect
 * that is stopped before each move and started again after it, since both write the local
 * position. Calls to UIMaster and WiggleEffect go through their Instance and do nothing while
 * there is none. The particle spawner and the sprite animation run by themselves on timers.
 */
#include "levels/prototypes/menu_prototype.h"

#include "engine/animation/tween.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/control.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "frame/utility/index_utility.h"

namespace cubeburst {
namespace {

constexpr float kFadeTime = 0.25f;
constexpr float kCameraTime = 0.5f;
constexpr float kDrift = 0.15f;
// Counted in frames, not seconds: at 50 frames a second the drift picks a new aim once a second.
constexpr int kDriftFrames = 50;
constexpr float kDriftRate = 0.8f;

} // namespace

COMPONENT(UIView) {
    FIELDS(m_EaseType);
    OPERATIONS(TransitionIn, TransitionOut);
}

void UIView::OnCreate() {
    m_canvasGroup = Get<CanvasGroup>();
}

void UIView::Fade(bool shown) {
    Tween::Number(*m_canvasGroup, "alpha", shown ? 1 : 0, kFadeTime, m_EaseType)
        .Add(*this,
             [this, shown] { m_canvasGroup->takesPointer = m_canvasGroup->interactable = shown; });
}

COMPONENT(UICamera) {
    FIELDS(m_origialCameraPosition, m_targetCameraPosition, m_EaseType);
    OPERATIONS(TransitionIn, TransitionOut);
}

void UICamera::MoveTo(const Transform& pose) {
    // A drift still running would write the position in the same frames as the tween below.
    WiggleEffect::StopShake();
    Tween::LocalRotation(transform(), pose.LocalRotation(), kCameraTime, m_EaseType);
    // Both tweens last equally long, so the callback on this one is enough to start the drift
    // again.
    Tween::LocalPosition(transform(), pose.LocalPosition(), kCameraTime, m_EaseType).Add(*this, [] {
        WiggleEffect::Shake(kDrift, kDriftFrames, kInfinity);
    });
}

COMPONENT(UIMaster) {
    FIELDS(m_homeView, m_weaponView, m_shopView, m_PopUpFade, m_cameraUi, m_lastView, m_currentView,
           m_isOnPopUp);
    OPERATIONS(TransitionToScreen, TransitionToPopUp);
}

void UIMaster::OnCreate() {
    // The first master stays; a later one removes its own object and never fills m_views.
    if (Instance) return object().Destroy();
    Instance = this;
    m_views = {{View::Home, m_homeView}, {View::Weapon, m_weaponView}, {View::Shop, m_shopView}};
}

void UIMaster::TransitionToScreen(View id) {
    // The current view may be asked for again while a pop-up is open. m_lastView then equals id as
    // well, and as the first branch below wins, the view is faded in and none is faded out.
    if (!Instance || (id == Instance->m_currentView && !Instance->m_isOnPopUp)) return;
    UIMaster& master = *Instance;
    master.m_lastView = std::exchange(master.m_currentView, id);
    for (const auto& [key, view] : master.m_views) {
        if (key == id) {
            view->TransitionIn();
        } else if (key == master.m_lastView) {
            view->TransitionOut();
        }
    }
    if (id == View::Home) {
        master.m_cameraUi->TransitionIn();
    } else {
        master.m_cameraUi->TransitionOut();
    }
}

void UIMaster::TransitionToPopUp() {
    if (!Instance) return;
    // One call does both: it opens the pop-up's fade when it is off and closes it when it is on.
    Instance->m_isOnPopUp = !Instance->m_isOnPopUp;
    if (Instance->m_isOnPopUp) {
        Instance->m_PopUpFade->TransitionIn();
    } else {
        Instance->m_PopUpFade->TransitionOut();
    }
}

COMPONENT(UIViewButton) {
    FIELDS(m_viewToCall);
}

void UIViewButton::OnCreate() {
    Get<Button>()->onClick.Add(*this, [this] { UIMaster::TransitionToScreen(m_viewToCall); });
}

COMPONENT(RotateCharacterInteractionZone) {
    FIELDS(m_isOnZone, m_speed, m_target);
}

void RotateCharacterInteractionZone::OnPointerDown(const PointerEvent& event) {
    // Decided at the press and kept until the next one, so a drag may leave the zone and still
    // turn the target.
    m_isOnZone = event.target && event.target->HasTag(Tag::InteractionZone);
}

void RotateCharacterInteractionZone::OnFrame() {
    // A second finger stops the turning. With a speed of 0.5, a drag of 10 to the right turns y by
    // -5.
    if (m_isOnZone && m_target && Input::Touches().size() == 1)
        m_target->transform().Rotate({0, -m_speed * Input::Touches().front().delta.x, 0});
}

COMPONENT(WiggleEffect) {
    OPERATIONS(Shake, StopShake);
}

void WiggleEffect::Shake(float amount, int frequency, float duration) {
    if (!Instance) return;
    // Where the object stands now becomes the centre of the drift, which is why the camera calls
    // this only after its move.
    Instance->m_originalPos = Instance->transform().LocalPosition();
    StopShake();
    // Wiggle takes its step modulo the frequency, so that must not be 0.
    Instance->Start(Instance->Wiggle(amount, std::max(frequency, 1), duration));
}

void WiggleEffect::StopShake() {
    if (Instance) Instance->StopAllRoutines();
}

Routine WiggleEffect::Wiggle(float amount, int frequency, float duration) {
    Vec3 offset;
    // An infinite duration stays infinite however much is taken off, so such a drift lasts until
    // StopShake.
    for (int step = 0; duration > 0; step = (step + 1) % frequency) {
        // A new aim is picked each time step comes round to 0. The zero in the product keeps the
        // depth unchanged.
        if (step == 0) offset = Random().InsideUnitSphere() * Vec3(amount, amount, 0);
        // Covers a part of the remaining way each frame: 0.02 seconds at a rate of 0.8 is 1.6
        // percent.
        transform().SetLocalPosition(Lerp(transform().LocalPosition(), m_originalPos + offset,
                                          Time::RealDelta() * kDriftRate));
        duration -= Time::RealDelta();
        co_await NextFrame();
    }
    // Reached only when the duration runs out; StopShake ends the routine earlier and leaves the
    // object where it drifted to.
    transform().SetLocalPosition(m_originalPos);
}

COMPONENT(_UIParticleSpawner) {
    FIELDS(particleList, particleInternalList, particleSpawnTime, particleDestroyTime,
           customPositions, currentObj, timer);
}

void _UIParticleSpawner::OnStart() {
    // Gives every particle a place up front, since Spawn writes by index.
    particleInternalList.resize(particleList.size());
    Start(Spawn());
}

Routine _UIParticleSpawner::Spawn() {
    // The shortest of the four lists sets the end, so that no index runs past any of them.
    const auto count =
        static_cast<int>(std::min({particleList.size(), particleSpawnTime.size(),
                                   particleDestroyTime.size(), customPositions.size()}));
    while (currentObj >= 0 && currentObj < count) {
        timer += Time::Delta();
        // The timer is not set back, so the times count from the start and should rise. With 1, 3
        // and 2, the third particle comes one frame after the second, as each frame spawns at most
        // one.
        if (timer >= particleSpawnTime[currentObj]) {
            const Transform& place = *customPositions[currentObj];
            particleInternalList[currentObj] =
                Instantiate(*particleList[currentObj], place.Position(), place.Rotation());
            particleInternalList[currentObj]->DestroyAfter(particleDestroyTime[currentObj]);
            ++currentObj;
        }
        co_await NextFrame();
    }
}

COMPONENT(SolarSystemAnimController) {
    FIELDS(sprites, timeBetweenFrames, timer, active, image, index);
}

void SolarSystemAnimController::OnFrame() {
    // An empty list has no valid index for the lookup below.
    if (!active || sprites.empty()) return;
    timer += Time::Delta();
    if (timer < timeBetweenFrames) return;
    // Starts from zero and drops the overshoot, so a frame moves on by one sprite at most, however
    // long it took.
    timer = 0;
    index = IndexUtility::Clamp(sprites, IndexUtility::Add(index, sprites));
    if (image) image->sprite = sprites[index];
}

} // namespace cubeburst
