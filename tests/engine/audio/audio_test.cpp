/*
 * Follows sounds from their recipes to the device: how long they play, what reaches each ear,
 * which samples are made, how long the device keeps them and what it finally plays. Two clocks
 * matter here: Step moves the game on, but a loopback device advances just as far as Listen draws
 * samples from it. Tests that listen therefore connect the loopback first, then step and draw by
 * turns. The last test runs the program a second time to record from a real output.
 */
#include "engine/audio/audio.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include <AL/al.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/recipe.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synthesiser.h"
#include "engine/content/formats.h"
#include "engine/storage/data_folder.h"
#include "support/process.h"
#include "support/scene_test.h"

namespace cubeburst {
namespace {

// A faulty recipe throws ContentError here, which the test of wrong notes relies on.
Asset<Sound> SoundOf(std::string_view yaml) {
    return Asset<Sound>::Make(Sound::Load(ParseYaml(yaml, "sound")));
}

// One second without decay, so that its peak is the same wherever in the sound it is measured.
Asset<Sound> Beep() {
    return SoundOf("layers: [{length: 1, decay: 0}]");
}

class AudioTest : public SceneTest {
protected:
    Ref<AudioSource> NewSource() { return Object::Create("Source")->Add<AudioSource>(); }

    /// The peak in each ear, once the mixer has settled.
    Vec2 Hear() {
        // The frame hands the game's changes to the mixer. The first 0.1 seconds are then thrown
        // away, because a change of volume or place may still be on its way in them. In the result
        // x is the left ear and y the right.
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
    // At double pitch the one-second beep takes 0.5 seconds. It plays for 0.4, the paused second
    // does not count, and another 0.15 takes it past its end.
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

    // One second of delay and half a second of sound end at 1.5, so at 1.4 it is still playing.
    source->PlayDelayed(1);
    Step(1.4f);
    EXPECT_TRUE(source->IsPlaying());
    source->loop = true;
    Step(3);
    EXPECT_TRUE(source->IsPlaying());
    // A source on an inactive object must ignore Play.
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
    // A call of Hear uses up 0.12 seconds of the device's time. The five calls up to the one at
    // half volume take 0.6, so the one-second beep lasts for them.
    source->PlayClip(Beep());
    const Vec2 near = Hear();
    EXPECT_GT(near.x, 0.1f);
    EXPECT_GT(near.x, near.y * 4);

    // With the head turned round, the same source is on the right, so the levels are read from y
    // from here on.
    head.SetEulerAngles({0, 180, 0});
    EXPECT_NEAR(Hear().y, near.x, 0.01f);
    // Five times as far away, the level should be about a quarter, and from 0.2 to 0.3 of the near
    // one is accepted.
    source->transform().SetPosition({-20, 0, 0});
    EXPECT_NEAR(Hear().y, near.x / 4, near.x / 20);
    source->transform().SetPosition({-200, 0, 0});
    EXPECT_LT(Hear().y, 0.001f);
    source->transform().SetPosition({-4, 0, 0});
    Audio::SetMasterVolume(0.5f);
    EXPECT_NEAR(Hear().y, near.x / 2, 0.01f);
    source->object().Destroy();
    // Lets what is left of the destroyed source fade away before silence is measured.
    Hear();
    EXPECT_LT(Hear().y, 0.001f);
}

TEST_F(AudioTest, ACrowdOfFaintSoundsDoesNotDrownALoudOne) {
    AudioSystem::Current().Connect(AudioOutput::Loopback);
    Object::Create("Head")->Add<AudioListener>();
    // The crowd is on the right and starts first; the beep comes from the left, so the left ear
    // shows whether it still found a place in the mix.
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
    // Counts upward passes through 0.1, one for each cycle, in the half second to which the sample
    // belongs. The threshold lies above zero, so that silence counts nothing. A4 at 440 Hz makes
    // 220 passes in half a second, and A5 twice as many.
    for (std::size_t i = 1; i < samples.size(); ++i)
        cycles[i * 2 / kSampleRate] += samples[i - 1] < 0.1f && samples[i] >= 0.1f;
    const std::array expected{220, 0, 440, 440};
    for (std::size_t half = 0; half < cycles.size(); ++half)
        EXPECT_NEAR(cycles[half], expected[half], 5) << half;

    // A note that does not exist, a layer without a length, and a sound without layers.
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
        // A loop jumps from its last sample to its first, which clicks if the jump is larger than
        // the steps within the sound. A sound that plays once has to end about where it began.
        EXPECT_LE(std::abs(samples.front() - samples.back()),
                  sound->GetRecipe()->loop > 0 ? largestStep : 0.002f);
    }
}

TEST_F(AudioTest, TheSoundsComeOutAsTheyWereTuned) {
    // What the device gets, hashed (FNV-1a over the samples' bytes): a loop of patterns with every
    // kind of wave and an echo, a loop of drones, and a shot with drive.
    const std::map<std::string, std::uint64_t> tuned = {
        {"sounds/music/fortress", 0xa8d1501263e03b0b},
        {"sounds/ambience/wind", 0x0cec7619056868cc},
        {"sounds/weapons/pistol", 0x02ed6275c58dd994},
    };
    SoundBank bank;
    for (const auto& [name, expected] : tuned) {
        const SoundBank::Pcm pcm = bank.Take(Asset<Sound>::Load(name)->GetRecipe(), true);
        std::uint64_t hash = 14695981039346656037u;
        for (const std::int16_t sample : pcm) {
            // Made unsigned first, so that a negative sample gives plain bytes: -2 becomes 0xfffe,
            // hashed as 0xfe and then 0xff. The low byte goes first whatever the machine's byte
            // order.
            const auto bits = static_cast<std::uint16_t>(sample);
            for (const int byte : {bits & 0xff, bits >> 8}) hash = (hash ^ byte) * 1099511628211u;
        }
        EXPECT_EQ(hash, expected) << name;
    }
}

TEST_F(AudioTest, AScenesSoundsAreMadeAsItLoadsAndFreedOnceNoSceneNorChannelUsesThem) {
    AudioSystem& audio = AudioSystem::Current();
    audio.Connect(AudioOutput::Loopback);
    for (const char* name : {"kept", "first", "both", "second", "third"})
        Content::Provide(fmt::format("sounds/test/{}", name), "layers: [{length: 0.2}]");
    // Builds a scene with one AudioSource for each clip; none of them is told to play.
    const auto sources = [](std::initializer_list<const char*> clips) {
        std::string objects;
        for (const char* clip : clips)
            objects +=
                fmt::format("{{components: [{{AudioSource: {{clip: sounds/test/{}}}}}]}},", clip);
        return "[" + objects + "]";
    };
    const Ref<Object> keeper = Object::Create("Keeper");
    // Survives both loads, so its sound has to stay although neither scene mentions it.
    keeper->KeepAcrossLoads();
    keeper->Add<AudioSource>()->clip = Asset<Sound>::Load("sounds/test/kept");

    Load(sources({"first", "both"}), "First");
    EXPECT_EQ(audio.SoundsHeld(), 3) << "kept, first and both, before any plays";
    Load(sources({"both", "second", "third"}), "Second");
    // Sounds that have fallen out of use go as frames pass. Here first is freed, while both, which
    // the two scenes share, is kept.
    StepFrames();
    EXPECT_EQ(audio.SoundsHeld(), 4) << "kept, both, second and third";

    // A sound of nobody's rings out before it goes.
    Audio::PlayOneShot(SoundOf("layers: [{length: 0.3}]"));
    StepFrames();
    EXPECT_EQ(audio.SoundsHeld(), 5);
    // Game time runs past the sound's 0.3 seconds, but nothing has been drawn from the loopback,
    // so its channel still needs the samples.
    Step(0.5);
    EXPECT_EQ(audio.SoundsHeld(), 5) << "the device has not played it out yet";
    // Draws more than the whole sound, and the next frame can then free it.
    audio.Listen(0.5f);
    StepFrames();
    EXPECT_EQ(audio.SoundsHeld(), 4);
}

TEST_F(AudioTest, ASoundThatTheDeviceRefusesToFreeIsKeptAndFreedWhenItCanBe) {
    AudioSystem& audio = AudioSystem::Current();
    audio.Connect(AudioOutput::Loopback);
    Content::Provide("sounds/test/held", "layers: [{length: 0.2}]");
    Load("[{components: [{AudioSource: {clip: sounds/test/held}}]}]", "First");
    ASSERT_EQ(audio.SoundsHeld(), 1);

    // A source of somebody else's on the same device holds the sound, so the device refuses to
    // delete it. The device is new, so its one buffer is this sound's.
    ALuint buffer = 0;
    // OpenAL offers no list of its buffers, so low numbers are tried until one of them is a
    // buffer.
    for (ALuint id = 1; id < 100 && buffer == 0; ++id) buffer = alIsBuffer(id) ? id : 0;
    ASSERT_NE(buffer, 0U);
    ALuint outsider = 0;
    alGenSources(1, &outsider);
    alSourcei(outsider, AL_BUFFER, static_cast<ALint>(buffer));

    Load("[]", "Second");
    // Several frames, so that repeated refusals are covered too.
    StepFrames(3);
    EXPECT_EQ(audio.SoundsHeld(), 1) << "a refused sound is not forgotten";
    EXPECT_TRUE(alIsBuffer(buffer));

    // Deleting the source lets go of the buffer, and the next frame's attempt succeeds.
    alDeleteSources(1, &outsider);
    StepFrames();
    EXPECT_EQ(audio.SoundsHeld(), 0);
    EXPECT_FALSE(alIsBuffer(buffer));
}

/// The loudness of each channel of a 16-bit stereo recording.
Vec2 Loudness(const std::string& wave) {
    // Samples follow the word "data" and a four-byte size, hence the 8 below. A text without the
    // word counts as silence, and so does an empty one.
    const std::size_t data = wave.find("data");
    if (data == std::string::npos) return Vec2(0);
    Vec2 sum(0);
    std::size_t frames = 0;
    // One frame is two samples of two bytes, left and then right; an incomplete frame at the end
    // is left out.
    for (std::size_t at = data + 8; at + 4 <= wave.size(); at += 4, ++frames) {
        std::array<std::int16_t, 2> frame{};
        std::memcpy(frame.data(), wave.data() + at, sizeof(frame));
        sum += Vec2(Square(float(frame[0])), Square(float(frame[1])));
    }
    // The root of the mean square. Counting at least one frame avoids a division by zero when
    // there are no samples.
    return glm::sqrt(sum / float(std::max<std::size_t>(frames, 1)));
}

TEST_F(AudioTest, AShotOnTheLeftIsLouderInTheLeftOfWhatTheSoundDevicePlays) {
    // The audio library writes what it would play into a file, and reads how to once in a process:
    // so the game plays the shot in a process of its own.
    if (const char* recording = std::getenv("CUBEBURST_RECORDING")) {
        // This branch runs in the child process, which the variable marks; the parent skips it and
        // starts the child below.
        AudioSystem::Current().Connect(AudioOutput::Device);
        Object::Create("Head")->Add<AudioListener>()->transform().SetEulerAngles({0, 90, 0});
        // Ahead, but the head looks right. A busy machine may make the first shots late, which
        // then go unheard.
        const Asset<Sound> shot = Asset<Sound>::Load("sounds/weapons/pistol");
        // Five shots, 30 frames apart. The device plays in real time, so each frame has to last as
        // long as it does in the game.
        for (int frame = 0; frame < 150; ++frame) {
            if (frame % 30 == 0) Audio::PlayAt(shot, {0, 0, 6});
            StepFrames();
            std::this_thread::sleep_for(std::chrono::duration<double>(Driver::kFrame));
        }
        // Leaving the device closes it, so that the recording is complete before the child ends
        // and the parent reads it.
        AudioSystem::Current().Connect(AudioOutput::Silent);
        EXPECT_TRUE(std::filesystem::exists(recording));
        return;
    }
    const std::filesystem::path recording = dataFolder.path / "shot.wav";
    // The stream is a temporary and closes at the end of this statement, so the settings are on
    // disk before the child starts.
    std::ofstream(dataFolder.path / "openal.conf")
        << fmt::format("[general]\nchannels = stereo\nsample-type = int16\n[wave]\nfile = {}\n",
                       recording.string());
    // The child runs this same program, but just this one test. The shard variables are removed,
    // because a shard that does not hold the test would run nothing and record nothing.
    const ShellResult child = RunShell(fmt::format(
        "env -u GTEST_SHARD_INDEX -u GTEST_TOTAL_SHARDS ALSOFT_DRIVERS=wave ALSOFT_CONF='{}' "
        "CUBEBURST_RECORDING='{}' '{}' --gtest_filter=AudioTest.{}",
        (dataFolder.path / "openal.conf").string(), recording.string(),
        std::filesystem::read_symlink("/proc/self/exe").string(),
        testing::UnitTest::GetInstance()->current_test_info()->name()));
    ASSERT_EQ(child.status, 0) << child.output;
    // A missing recording is read as an empty text, which gives zero loudness and fails the first
    // check below.
    const Vec2 loudness = Loudness(ReadFile(recording).value_or(""));
    EXPECT_GT(loudness.x, 100) << "the shot is heard";
    // Four times the amplitude is 20 * log10(4), about 12 dB.
    EXPECT_GT(loudness.x, loudness.y * 4) << "by 12 dB";
}

} // namespace
} // namespace cubeburst
