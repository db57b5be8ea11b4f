/*
 * Small independent components, several of which only pass an event on: a trigger contact runs an
 * action, a pointer press becomes a message to the component's own object. Two do more:
 * toggleControls applies a saved preference to the look area, and UITextTypeWriter types out a
 * text in a routine.
 */
#include "frame/cosmetics/forwarders.h"

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_look_area.h"
#include "frame/locator.h"
#include "frame/preference_keys.h"
#include "levels/guided/tutorial_manager.h"

namespace cubeburst {
namespace {

/// False for the later bytes of a UTF-8 character.
bool StartsLetter(char byte) {
    // Later bytes have the top bits 10: in "é", 0xC3 gives 0xC0 and starts a letter, while 0xA9
    // gives 0x80 and does not.
    return (static_cast<unsigned char>(byte) & 0xc0u) != 0x80u;
}

} // namespace

COMPONENT(OnTriggerEnterMessage) {
    FIELDS(targetTag, action);
}

void OnTriggerEnterMessage::OnTriggerBegin(Collider& other) {
    if (other.HasTag(targetTag)) action();
}

COMPONENT(DelegateDispatcher) {
    FIELDS(eventToDispatch);
    OPERATIONS(dispatchEvent);
}

COMPONENT(UIEndTutorialAnimation) {
    OPERATIONS(Ended);
}

void UIEndTutorialAnimation::Ended() const {
    if (const auto tutorial = Locator::Get<TutorialManager>())
        tutorial->object().Send("FinishedTutorial");
    object().SetActive(false);
}

COMPONENT(PlayAudio) {}

void PlayAudio::OnEnable() {
    if (const Ref<AudioSource> source = Get<AudioSource>()) source->Play();
}

COMPONENT(iOSGameObjectEnabler) {}

COMPONENT(TestButtonScript) {
    OPERATIONS(TestButton);
}

COMPONENT(toggleControls) {
    FIELDS(mobileDevice, touchControl, myController);
}

void toggleControls::OnStart() {
    mobileDevice = Preferences::GetInt(Pref::kMobileDevice);
    const Ref<Object> area = FindObject("Look Area");
    myController = area ? area->Get<TouchLookArea>() : nullptr;
    // Without a look area, touchControl keeps its old value, though mobileDevice has been read.
    if (!myController) return;
    touchControl = Preferences::GetInt(Pref::kTouch);
    myController->SetEnabled(touchControl != 0);
}

COMPONENT(LoadLevelOnClick) {}

void LoadLevelOnClick::OnFrame() {
    if (Input::PointerPressed()) object().Send("LoadNextLevel");
}

COMPONENT(UITextTypeWriter) {
    FIELDS(txt, story, timeToType, audio);
}

void UITextTypeWriter::OnCreate() {
    if (!txt) txt = Get<Text>();
    if (!txt) return;
    // Taking the text out also blanks the display before typing starts.
    story = std::exchange(txt->text, {});
    Start("PlayText", PlayText());
}

Routine UITextTypeWriter::PlayText() {
    // `typed` is a length, so story[typed] is the byte after the shown part, and a cut is made
    // only where a letter starts. "é!" skips 1, then shows 2 and 3 bytes; the last passes because
    // story[size()] is the null character. `txt` is tested again after each wait, as it may have
    // gone meanwhile.
    for (std::size_t typed = 1; typed <= story.size() && txt; ++typed) {
        if (!StartsLetter(story[typed])) continue;
        txt->text = story.substr(0, typed);
        if (audio) audio->Play();
        co_await Seconds(timeToType);
    }
}

} // namespace cubeburst
