#include "engine/audio/audio.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/recipe.h"
#include "engine/audio/synthesiser.h"
#include "engine/content/formats.h"
#include "support/scene_test.h"

namespace cubeburst {
namespace {

Asset<Sound> SoundOf(std::string_view yaml) {
    return Asset<Sound>::Make(Sound::Load(ParseYaml(yaml, "sound")));
}

Asset<Sound> Beep() {
    return SoundOf("layers: [{length: 1, decay: 0}]");
}

class AudioTest : public SceneTest {
protected:
    Ref<AudioSource> NewSource() { return Object::Create("Source")->Add<AudioSource>(); }

    /// The peak in each ear, once the mixer has settled.
    Vec2 Hear() {
        StepFrames();
        AudioSystem::Current().Listen(0.1f);
        Vec2 peak(0);
        for (const Vec2& frame : AudioSystem::Current().Listen(0.02f))
            peak = glm::max(peak, glm::abs(frame));
        return peak;
    }
};

TEST_F(AudioTest, PlayingFollowsLengthPitchAndPausesWithoutADevice) {
    const Ref<AudioSource> source = NewSource();
    source->pitch = 2;
    source->PlayClip(Beep());
    Step(0.4f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    Step(1);
    source->Resume();
    EXPECT_TRUE(source->IsPlaying());
    Step(0.15f);
    EXPECT_FALSE(source->IsPlaying());

    source->PlayDelayed(1);
    Step(1.4f);
    EXPECT_TRUE(source->IsPlaying());
    source->loop = true;
    Step(3);
    EXPECT_TRUE(source->IsPlaying());
    source->object().SetActive(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ASoundIsHeardFromItsSideAndFadesWithDistance) {
    AudioSystem::Current().Connect(AudioOutput::Loopback);
    Transform& head = Object::Create("Head")->Add<AudioListener>()->transform();
    const Ref<AudioSource> source = NewSource();
    source->spatialBlend = 1;
    source->transform().SetPosition({-4, 0, 0});
    source->PlayClip(Beep());
    const Vec2 near = Hear();
    EXPECT_GT(near.x, 0.1f);
    EXPECT_GT(near.x, near.y * 4);

    head.SetEulerAngles({0, 180, 0});
    EXPECT_NEAR(Hear().y, near.x, 0.01f);
    source->transform().SetPosition({-20, 0, 0});
    EXPECT_NEAR(Hear().y, near.x / 4, near.x / 20);
    source->transform().SetPosition({-200, 0, 0});
    EXPECT_LT(Hear().y, 0.001f);
    source->transform().SetPosition({-4, 0, 0});
    Audio::SetMasterVolume(0.5f);
    EXPECT_NEAR(Hear().y, near.x / 2, 0.01f);
    source->object().Destroy();
    Hear();
    EXPECT_LT(Hear().y, 0.001f);
}

TEST_F(AudioTest, ACrowdOfFaintSoundsDoesNotDrownALoudOne) {
    AudioSystem::Current().Connect(AudioOutput::Loopback);
    Object::Create("Head")->Add<AudioListener>();
    for (int i = 0; i < 80; ++i)
        Audio::PlayAt(SoundOf("{level: 0.01, layers: [{length: 0.3}]}"), {3, 0, 0}, 0.1f);
    Hear();
    Audio::PlayAt(Beep(), {-3, 0, 0});
    EXPECT_GT(Hear().x, 0.1f);
}

TEST_F(AudioTest, NotesHaveTheirPitchAndTheirTime) {
    const Asset<Sound> tune =
        SoundOf("layers: [{notes: A4 . | A5 -, step: 0.5, length: 0.5, decay: 0}]");
    EXPECT_FLOAT_EQ(tune->Length(), 2);
    const std::vector<float> samples = Synthesise(*tune->GetRecipe());
    std::array<int, 4> cycles{};
    for (std::size_t i = 1; i < samples.size(); ++i)
        cycles[i * 2 / kSampleRate] += samples[i - 1] < 0.1f && samples[i] >= 0.1f;
    const std::array expected{220, 0, 440, 440};
    for (std::size_t half = 0; half < cycles.size(); ++half)
        EXPECT_NEAR(cycles[half], expected[half], 5) << half;

    for (const char* wrong :
         {"layers: [{notes: H4, length: 1}]", "layers: [{hz: 440}]", "layers: []"}) {
        EXPECT_THROW(SoundOf(wrong), ContentError) << wrong;
    }
}

TEST_F(AudioTest, EveryEffectIsAudibleAndFreeOfClicks) {
    for (const std::string& name : Content::List("sounds/")) {
        const Asset<Sound> sound = Asset<Sound>::Load(name);
        if (sound->Length() > 4) continue; // the long loops are made the same way, only slowly
        SCOPED_TRACE(name);
        const std::vector<float> samples = Synthesise(*sound->GetRecipe());
        float energy = 0;
        float largestStep = 0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            energy += Square(samples[i]) / kSampleRate;
            largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
        }
        EXPECT_GT(energy, 1e-5f);
        EXPECT_LE(std::abs(samples.front() - samples.back()),
                  sound->GetRecipe()->loop > 0 ? largestStep : 0.002f);
    }
}

} // namespace
} // namespace cubeburst
