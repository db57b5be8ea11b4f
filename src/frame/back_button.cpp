#include "frame/back_button.h"

#include "engine/input/input.h"

namespace cubeburst {

void BackButton::Update() {
    if (!popup.empty() && Input::BackPressed()) popup.back()->RemovePopup();
}

} // namespace cubeburst
