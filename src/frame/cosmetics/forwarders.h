#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class AudioSource;
class Text;
class TouchLookArea;

/// Raises its event when something of a certain tag enters its trigger.
class OnTriggerEnterMessage : public Component {
    DECLARE_COMPONENT(OnTriggerEnterMessage, Component);

public:
    Tag targetTag = Tag::Player;
    Event<> action;

private:
    void OnTriggerBegin(Collider& other) override;
};

/// Turns a clip's event into any number of calls.
class DelegateDispatcher : public Component {
    DECLARE_COMPONENT(DelegateDispatcher, Component);

public:
    Event<> eventToDispatch;

    void dispatchEvent() const { eventToDispatch(); }
};

/// Finishes the tutorial when its closing clip ends.
class UIEndTutorialAnimation : public Component {
    DECLARE_COMPONENT(UIEndTutorialAnimation, Component);

public:
    void Ended() const;
};

/// Plays its object's sound whenever it is switched on.
class PlayAudio : public Component {
    DECLARE_COMPONENT(PlayAudio, Component);

private:
    void OnEnable() override;
};

/// Marks what is meant for another platform, and keeps it switched off.
class iOSGameObjectEnabler : public Component {
    DECLARE_COMPONENT(iOSGameObjectEnabler, Component);

private:
    void OnEnable() override { object().SetActive(false); }
};

/// Shows in the log that a button is wired up.
class TestButtonScript : public Component {
    DECLARE_COMPONENT(TestButtonScript, Component);

public:
    void TestButton() const { Log::Debug("BUTTON WORKS"); }
};

/// Switches the touch-look area as the older settings screen left the preference.
class toggleControls : public Component {
    DECLARE_COMPONENT(toggleControls, Component);

private:
    void OnStart() override;

    int mobileDevice = 0;
    int touchControl = 0;
    Ref<TouchLookArea> myController;
};

/// Sends "LoadNextLevel" to its object at a click or a touch anywhere.
class LoadLevelOnClick : public Component {
    DECLARE_COMPONENT(LoadLevelOnClick, Component);

private:
    void OnFrame() override;
};

/// Types its text out letter by letter.
class UITextTypeWriter : public Component {
    DECLARE_COMPONENT(UITextTypeWriter, Component);

public:
    float timeToType = 0; // seconds for each letter
    Ref<AudioSource> audio;

private:
    void OnCreate() override;
    Routine PlayText();

    Ref<Text> txt;
    std::string story;
};

} // namespace cubeburst
