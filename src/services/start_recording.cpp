/*
 * Starts the platform's screen recorder when the component starts and stops it on quit, asking for
 * the recorder's state first so that a running one isn't started again and an idle one isn't
 * stopped.
 */
#include "services/start_recording.h"

#include "engine/content/settings.h"
#include "frame/singleton_behaviour.h"
#include "platform/platform.h"
#include "platform/screen_recorder.h"

namespace cubeburst {

COMPONENT(StartRecording) {
    FIELDS(m_key);
}

void StartRecording::OnCreate() {
    KeepFirstCopy(instance, *this);
}

void StartRecording::OnStart() {
    ScreenRecorder& recorder = *Platform::Current().recorder;
    if (!recorder.IsRecording())
        recorder.Start(m_key.empty() ? Settings::Get("recordingKey") : m_key);
}

void StartRecording::OnQuit() {
    ScreenRecorder& recorder = *Platform::Current().recorder;
    if (recorder.IsRecording()) recorder.Stop();
}

} // namespace cubeburst
