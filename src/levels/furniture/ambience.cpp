/*
 * Small components that dress a level, each working on its own from its object's hooks. The timed
 * ones either wait inside a routine, as the flickering light and the self-deactivating object do,
 * or add up frame time, as the material changer does. The music and enemy text components act once
 * at the start and reach into the shared UI instead, doing nothing when it is absent.
 */
#include "levels/furniture/ambience.h"

#include "engine/audio/audio_source.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "frame/locator.h"
#include "frame/ui/hud/ui_information_manager.h"
#include "frame/ui/ui_manager.h"

namespace cubeburst {

COMPONENT(LightFlicker) {
    FIELDS(interval);
}

void LightFlicker::OnStart() {
    if (const Ref<Light> light = Get<Light>()) {
        Start(Flicker(light));
    } else {
        Log::Error("{} has no light to flicker", object().Path());
    }
}

Routine LightFlicker::Flicker(Ref<Light> light) {
    while (light) {
        // Ends by itself once the light is gone, since the reference is tested before each switch.
        light->SetEnabled(!light->IsEnabled());
        co_await Seconds(interval);
    }
}

COMPONENT(changeSprite) {
    FIELDS(mats, currentMat, checkTimer, timer);
}

void changeSprite::OnFrame() {
    timer += Time::Delta();
    // With no materials the timer runs on without a reset.
    if (timer < checkTimer || mats.empty()) return;
    timer = 0;
    currentMat = Random().Pick(mats);
    if (const Ref<MeshRenderer> renderer = Get<MeshRenderer>()) renderer->material = currentMat;
}

COMPONENT(assignLevelMusic) {
    FIELDS(levelTheme);
}

void assignLevelMusic::OnStart() {
    const Ref<UIManager> ui = Locator::Get<UIManager>();
    if (!ui || !ui->musicPlayer) return;
    ui->musicPlayer->Stop();
    ui->musicPlayer->PlayClip(levelTheme);
}

COMPONENT(playAudioDelayed) {
    FIELDS(timer);
}

void playAudioDelayed::OnStart() {
    if (const Ref<AudioSource> source = Get<AudioSource>()) source->PlayDelayed(timer);
}

COMPONENT(timedDeactivate) {
    FIELDS(time);
}

void timedDeactivate::OnEnable() {
    Log::Debug("Start timer");
    // Started on enabling, so switching the object on again begins a new countdown.
    Start("DeactivateCountdown", DeactivateCountdown());
}

Routine timedDeactivate::DeactivateCountdown() {
    co_await Seconds(static_cast<float>(time));
    object().SetActive(false);
}

COMPONENT(enemyTextActivate) {}

void enemyTextActivate::OnStart() {
    const Ref<UIInformationManager> information = UIInformationManager::instance;
    // The parent is switched, so whatever else sits under it appears too.
    if (information && information->m_EnemyText)
        Switch(information->m_EnemyText->object().Parent(), true);
}

} // namespace cubeburst
