/*
 * Times an enemy's shots: Fire opens a burst and Step, called each frame, keeps firing until the
 * quota is met.
 */
#include "enemies/burst.h"

#include "engine/render/drawable.h"

namespace cubeburst {

void Burst::Fire(const Rules& rules, const Shoot& shoot) {
    if (Time::Now() - fireCoolDown < rules.fireRate) return;
    fireCoolDown = Time::Now();
    finishShooting = false;
    // A shot that does not count has still started the cooldown.
    if (!shoot()) return;
    ++shotsFired;
    mFlashState = true;
}

void Burst::Step(const Rules& rules, const Shoot& shoot) {
    if (finishShooting || shotsFired >= rules.burstShots + randShotsAmt) {
        finishShooting = true;
        randBurstState = false;
        shotsFired = 0;
        return;
    }
    Fire(rules, shoot);
    // Drawn once a burst. With burstShots and randomShots both 3, the quota is 3 to 5.
    if (!std::exchange(randBurstState, true)) randShotsAmt = Random().Range(0, rules.randomShots);
}

void Burst::ShowFlash(Drawable& muzzleFlash, float flashTime) {
    if (std::exchange(mFlashState, false)) {
        muzzleFlash.SetEnabled(true);
    } else if (Time::Now() - fireCoolDown > flashTime) {
        muzzleFlash.SetEnabled(false);
    }
}

} // namespace cubeburst
