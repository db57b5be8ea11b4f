/*
 * Defines the tutorial's component, with no fields or operations listed.
 */
#include "levels/tutorial/tutorial_manager.h"

namespace cubeburst {

COMPONENT(TutorialManager) {}

} // namespace cubeburst
