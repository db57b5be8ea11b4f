/*
 * Keeps the list of voices, decides which of them are heard and moves their clocks on. Present
 * does the work: voices take over their sources' settings, MakeHeard places and ranks them and
 * hands the winners to the speakers, and Advance counts time for all of them. Without speakers the
 * clocks still run, so sounds end when they would have. A voice leaves the list at the end of
 * Present once it is over.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/speakers.h"
#include "engine/core/log.h"
#include "engine/scene/faults.h"
#include "engine/scene/transform.h"

namespace cubeburst {
namespace {

constexpr float kFaintest = 0.002f;
/// The other channels are left for sounds that are ringing out.
constexpr int kMostHeard = Speakers::kChannels * 3 / 4;
/// More of one sound at once is only louder, not richer.
constexpr int kMostOfOneSound = 6;

void FollowSource(Voice& voice) {
    const AudioSource* source = voice.source.Get();
    // A voice that never had a source plays on; one whose source was destroyed is stopped.
    if (!source) {
        voice.stopped |= voice.source.WasDestroyed();
        return;
    }
    voice.pitch = source->pitch;
    voice.loop = source->loop && !voice.isOneShot;
    voice.priority = source->priority;
    voice.spatialBlend = Clamp01(source->spatialBlend);
    if (voice.spatialBlend > 0) voice.position = source->transform().Position();
}

float FallOff(const AudioSource* source, float distance) {
    const float near = source ? source->minDistance : AudioSource::kUsualMinDistance;
    const float far = source ? source->maxDistance : AudioSource::kUsualMaxDistance;
    if (distance <= near) return 1;
    // With distances of 5 and 80, a sound at 20 is 0.2 of the way out. Linear gives 0.8;
    // Logarithmic gives 5 / 20 * (1 - 0.04) = 0.24, where the second factor brings the curve down
    // to 0 at the far distance. If far is not beyond near, the sound is silent past near.
    const float out = far > near ? InverseLerp(near, far, distance) : 1;
    if (source && source->rolloffMode == RolloffMode::Linear) return 1 - out;
    return Divide(near, distance) * (1 - Square(out));
}

void Place(Voice& voice, const Ref<Object>& ears, float masterVolume) {
    const AudioSource* source = voice.source.Get();
    const float sourceVolume = !source ? 1 : source->mute ? 0 : Clamp01(source->volume);
    voice.gain = Clamp01(voice.volume * sourceVolume) * masterVolume;
    voice.direction = kForward;
    // Without ears, or for a flat sound, the full gain and the forward direction stand.
    if (!ears || voice.spatialBlend == 0) return;
    const Vec3 offset =
        ears->transform().InverseTransformDirection(voice.position - ears->transform().Position());
    const float distance = Length(offset);
    // A blend of 0.5 with a fall-off of 0.24 leaves 0.62 of the gain.
    voice.gain *= Lerp(1.f, FallOff(source, distance), voice.spatialBlend);
    // Within a metre of the head a sound has no clear side.
    voice.direction = Lerp(kForward, Normalized(offset), voice.spatialBlend * Clamp01(distance));
}

} // namespace

AudioSystem::AudioSystem(AudioOutput output) {
    Connect(output);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::Connect(AudioOutput output) {
    speakers.reset();
    // The channels belonged to the speakers just closed. The voices themselves stay, so that new
    // speakers can pick them up.
    for (const auto& voice : voices) voice->channel = Voice::kUnheard;
    if (output == AudioOutput::Silent) return;
    speakers = Speakers::Open(output == AudioOutput::Loopback);
    if (!speakers)
        Log::Warning("There is no sound device: playing silently");
    else
        PrepareLoaded();
}

// Needs speakers; both callers check for them.
void AudioSystem::PrepareLoaded() {
    std::vector<Asset<Sound>> loaded = Asset<Sound>::Loaded();
    // The long loops first: the music and the ambience play from a scene's start.
    std::ranges::sort(loaded, std::greater(),
                      [](const Asset<Sound>& sound) { return sound->Length(); });
    for (const Asset<Sound>& sound : loaded) speakers->Prepare(sound->GetRecipe());
}

// The sound must not be empty, as its length is read while the voice plays. Nothing is heard
// before the next Present, which leaves the caller time to set the voice up.
std::shared_ptr<Voice> AudioSystem::Start(const Asset<Sound>& sound) {
    const auto& voice = voices.emplace_back(std::make_shared<Voice>());
    voice->sound = sound;
    return voice;
}

void AudioSystem::AddListener(AudioListener& listener) {
    // Taking out the listener's old entry before adding it at the back makes it the latest,
    // without a duplicate.
    std::erase_if(listeners,
                  [&](const Ref<AudioListener>& old) { return !old || old == &listener; });
    listeners.emplace_back(&listener);
}

// Paused voices count here, unlike in AudioSource::IsPlaying.
bool AudioSystem::IsPlaying(std::string_view soundName) const {
    return std::ranges::any_of(voices, [&](const auto& voice) {
        return voice->sound.Name() == soundName && !voice->IsOver();
    });
}

std::vector<Vec2> AudioSystem::Listen(float seconds) {
    return speakers ? speakers->Listen(seconds) : std::vector<Vec2>();
}

std::size_t AudioSystem::SoundsHeld() const {
    return speakers ? speakers->SoundsHeld() : 0;
}

void AudioSystem::LoadProgressed() {
    if (speakers) PrepareLoaded();
}

void AudioSystem::Present() {
    if (speakers) speakers->Update();
    for (const auto& voice : voices) FollowSource(*voice);
    if (speakers && !voices.empty()) MakeHeard();
    for (const auto& voice : voices) {
        Advance(*voice);
        // Must come before the voice is erased below, or its channel would not be given back.
        if (speakers && voice->IsOver()) speakers->Release(*voice, voice->stopped);
    }
    std::erase_if(voices, [](const auto& voice) { return voice->IsOver(); });
}

void AudioSystem::SceneReplaced() {
    // Ends the sounds of PlayAt, whose place belonged to the old scene. Flat one-shots play on,
    // and voices with a source follow that source.
    for (const auto& voice : voices) voice->stopped |= !voice->source && voice->spatialBlend > 0;
}

Ref<Object> AudioSystem::Ears() {
    // A listener dropped here comes back through AddListener when it is switched on again.
    while (!listeners.empty() && !(listeners.back() && listeners.back()->IsRunning()))
        listeners.pop_back();
    if (!listeners.empty()) return &listeners.back()->object();
    // The camera is kept between calls and looked up again once it is gone or inactive.
    if (!camera || !camera->IsActive()) camera = FindWithTag(Tag::MainCamera);
    return camera;
}

bool AudioSystem::IsHeld(const Voice& voice) const {
    return paused || voice.paused || voice.delay > 0 || voice.pitch <= 0;
}

void AudioSystem::MakeHeard() {
    const Ref<Object> ears = Ears();
    for (const auto& voice : voices) Place(*voice, ears, masterVolume);
    // Among equals the newest come first: their attack matters more than an old one's tail.
    std::ranges::sort(voices, {}, [](const auto& voice) {
        return std::tuple(voice->priority, -voice->gain, voice->loop ? 0 : voice->time);
    });
    int heard = 0;
    std::map<const Sound*, int> heardOfSound;
    for (const auto& voice : voices) {
        // The order of the tests matters: a stopped or faint voice uses up neither limit, and a
        // seventh voice of one sound takes no place from another sound.
        const bool audible = !voice->stopped && voice->gain > kFaintest &&
                             ++heardOfSound[voice->sound.Get()] <= kMostOfOneSound &&
                             ++heard <= kMostHeard;
        // A voice that loses its channel still has its time counted by Advance, so it can be heard
        // again later.
        if (audible)
            speakers->Play(*voice, IsHeld(*voice));
        else
            speakers->Release(*voice, true);
    }
}

// Time is counted in seconds of sound: 0.02 real seconds at a pitch of 1.5 add 0.03. A delay runs
// down while the voice is held for it, but not during a pause, and the sound's own time starts on
// the following call.
void AudioSystem::Advance(Voice& voice) const {
    if (!IsHeld(voice))
        voice.time += Time::RealDelta() * voice.pitch;
    else if (!paused && !voice.paused)
        voice.delay -= Time::RealDelta();
    // Wrapping keeps a loop from reaching its end.
    if (voice.loop) voice.time = Repeat(voice.time, voice.sound->Length());
}

} // namespace cubeburst
