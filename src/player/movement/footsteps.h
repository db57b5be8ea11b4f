#pragma once

#include "engine/audio/sound.h"
#include "engine/prelude.h"

namespace cubeburst {

/// The sounds of walking and landing on each surface.
class Footsteps : public Component {
    DECLARE_COMPONENT(Footsteps, Component);

public:
    using Clips = std::vector<Asset<Sound>>;

    /// The ground under the player.
    Tag materialType = Tag::Untagged;
    Clips dirtSteps, dirtStepsDino, woodSteps, metalSteps, stoneSteps, waterSounds, climbSounds,
        proneSteps;
    float dirtStepVol = 1, dirtStepdinoVol = 1, woodStepVol = 1, metalStepVol = 1;
    float stoneStepVol = 1, waterSoundVol = 1, climbSoundVol = 1, proneStepVol = 1;
    Asset<Sound> dirtLand, dirtLandDino, woodLand, metalLand, stoneLand, waterLand;
    // The last step
    Asset<Sound> footStepClip;
    float volumeAmt = 0;

    void FootstepSfx();
    const Asset<Sound>& LandingOn(Tag surface) const;
    /// From now on the plain ground sounds as it does under a heavy beast.
    void SetDinoSteps();

private:
    void Play(const Clips& clips, float volume);
};

} // namespace cubeburst
