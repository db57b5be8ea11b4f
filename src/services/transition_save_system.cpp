/*
 * Tells a companion provider, reached through the Java bridge, that the level is finished.
 */
#include "services/transition_save_system.h"

#include "frame/singleton_behaviour.h"
#include "platform/java_bridge.h"
#include "platform/platform.h"

namespace cubeburst {

COMPONENT(TransitionSaveSystem) {
    OPERATIONS(Level6Finished);
}

void TransitionSaveSystem::OnCreate() {
    KeepFirstCopy(instance, *this);
}

void TransitionSaveSystem::Level6Finished() {
    JavaBridge& java = *Platform::Current().java;
    const auto provider =
        JavaCast<JavaHandle>(java.FindClass(kCompanionProviderClass)->Call("instance"));
    // The provider gets the current activity as its context before the call that reports the
    // level. A false result goes to the log, and the caller gets no word of it.
    provider->Call("setContext", {java.CurrentActivity()});
    if (!JavaCast<bool>(provider->Call("Level6Finished", {std::string(kApplicationId)})))
        Log::Debug("There was a problem when saving the game");
}

} // namespace cubeburst
