/*
 * Owns the crowd that Crowd::Current hands out and advances it each frame, except when no time has
 * passed.
 */
#include "engine/navigation/navigation_world.h"

#include "engine/navigation/detail/crowd.h"

namespace cubeburst {

Crowd& Crowd::Current() {
    return *NavigationWorld::Current().crowd;
}

NavigationWorld::NavigationWorld() : crowd(std::make_unique<Crowd>()) {}

NavigationWorld::~NavigationWorld() = default;

void NavigationWorld::Animate() {
    if (Time::Delta() > 0) crowd->Advance(Time::Delta());
}

} // namespace cubeburst
