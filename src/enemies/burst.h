#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Drawable;

/// The rhythm of an enemy's gun. One pull of the trigger starts a burst, which goes on by itself
/// until enough shots have counted.
class Burst {
public:
    struct Rules {
        int burstShots = 0;
        /// The extra shots of a burst stay below this.
        int randomShots = 0;
        float fireRate = 0; // seconds between shots
    };
    /// Fires one shot, and answers whether it counts.
    using Shoot = std::function<bool()>;

    /// Shoots, unless the last shot is too recent.
    void Fire(const Rules& rules, const Shoot& shoot);
    /// For every frame.
    void Step(const Rules& rules, const Shoot& shoot);
    /// For after every frame. Each counted shot is seen for at least one frame.
    void ShowFlash(Drawable& muzzleFlash, float flashTime);

private:
    int shotsFired = 0;
    int randShotsAmt = 0;
    bool randBurstState = false; // this burst's extra shots have been drawn
    bool finishShooting = true;
    bool mFlashState = false;        // a shot has not been shown yet
    float fireCoolDown = -kInfinity; // the game time of the last shot
};

} // namespace cubeburst
