/*
 * Supplies the clock, the looking and moving lessons and the HUD switching from which a derived
 * director builds its stages. Tick advances the clock and saves the player's rotation, which the
 * look lesson later compares against, so it has to run before that lesson is judged. Each lesson
 * is one Begin call followed by repeated Passes calls until one returns true. The HUD and player
 * references are fetched at the start and tested before use, as a level may lack them.
 */
#include "levels/guided/director.h"

#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "frame/locator.h"
#include "frame/ui/hud/ui_game_play.h"
#include "frame/ui/ui_loading.h"
#include "frame/ui/ui_manager.h"
#include "levels/guided/hints.h"
#include "player/fps_player.h"
#include "player/input/joystick.h"

namespace cubeburst {
namespace {

// Must stay above kStagePause, or the capped clock would never make a stage due.
constexpr float kLongestTimer = 3.5f;
constexpr float kSettledView = 2;                   // seconds until the view is worth remembering
constexpr float kLeastYaw = 10, kLeastPitch = 1.5f; // degrees
// Squared, so about 3.2 metres from the start.
constexpr float kLeastSquaredWalk = 10;

} // namespace

COMPONENT(Director) {
    FIELDS(TutorialCanvas, OriginalDeactivate, LookTutorial, MovementTutorial, fTimer);
    FIELDS(bSavedRotation, originalrot, originalpos, bFlag1);
}

void Director::OnCreate() {
    Locator::Add(*this);
}

void Director::OnStart() {
    UI = Locator::Get<UIManager>();
    gameplay = Locator::Get<UIGamePlay>();
    player = Locator::Get<FPSPlayer>();
    Switch(OriginalDeactivate, true);
}

void Director::OnDisable() {
    RestoreControls();
}

bool Director::Tick() {
    if (UI && UI->loader) {
        if (UI->loader->object().IsActive()) return false;
        // Repeated on each tick while a loader exists; without one neither object is touched.
        Switch(gameplay, true);
        Switch(TutorialCanvas, true);
    }
    fTimer = std::min(fTimer + Time::Delta(), kLongestTimer);
    // The exchange comes last, so the one chance to save is not spent before the player exists and
    // the view has settled.
    if (player && fTimer >= kSettledView && !std::exchange(bSavedRotation, true))
        originalrot = player->transform().EulerAngles();
    return true;
}

void Director::BeginLooking() {
    Switch(LookTutorial, true);
    ShowFireControls(false);
    if (gameplay) Switch(gameplay->joystick(), false);
}

bool Director::HasLooked() const {
    const Ref<Camera> camera = Camera::Main();
    if (!player || !camera) return false;
    // DeltaAngle takes the short way round: from 355 to 6 degrees is a turn of 11, which is
    // enough.
    return std::abs(DeltaAngle(originalrot.y, player->transform().EulerAngles().y)) > kLeastYaw ||
           std::abs(DeltaAngle(originalrot.x, camera->transform().EulerAngles().x)) > kLeastPitch;
}

bool Director::PassesLook() {
    if (!LookTutorial) return HasLooked();
    // The lesson passes only after the fade has switched the hint off, and the fade starts once.
    if (LookTutorial->bFadingOut) return !LookTutorial->object().IsActiveSelf();
    if (HasLooked()) LookTutorial->FadeOut();
    return false;
}

void Director::BeginMoving() {
    ShowJoystick(kTaught);
    Switch(MovementTutorial, true);
    bFlag1 = false;
    if (player) originalpos = player->transform().Position();
}

bool Director::PassesMovement() {
    // Accumulated, so walking back does not undo it.
    bFlag1 |=
        player && SquaredDistance(player->transform().Position(), originalpos) > kLeastSquaredWalk;
    if (!MovementTutorial) return bFlag1;
    // Unlike the look lesson, this passes on the next call after the fade begins, without waiting
    // for its end.
    if (MovementTutorial->bFadingOut) return true;
    if (bFlag1) MovementTutorial->FadeOut();
    return false;
}

void Director::EndMoving() {
    bFlag1 = false;
    ShowJoystick(Color::white);
}

void Director::ShowJoystick(Color tint) const {
    if (!gameplay || !gameplay->joystick()) return;
    Switch(gameplay->joystick(), true);
    gameplay->joystick()->SetColor(tint);
}

void Director::ShowFireControls(bool on) const {
    if (!gameplay) return;
    Switch(gameplay->firePanel(), on);
    // Its object belongs to the player, who switches it by what is within reach.
    if (gameplay->crosshairs()) gameplay->crosshairs()->SetEnabled(on);
}

void Director::TintFireButton(Color color) const {
    if (gameplay && gameplay->fireButtonImage()) gameplay->fireButtonImage()->color = color;
}

void Director::RestoreControls() const {
    // Also shows a joystick that BeginLooking had hidden.
    ShowJoystick(Color::white);
    ShowFireControls(true);
    TintFireButton(Color::white);
}

} // namespace cubeburst
