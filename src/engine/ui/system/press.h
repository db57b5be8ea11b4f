#pragma once

#include "engine/ui/pointer_event.h"

namespace cubeburst {

/// Calls a pointer hook on the object's components, unless the object is gone.
void Tell(const Ref<Object>& object, Hook hook, const PointerEvent& event);

/// A finger or a key holding an object down. It keeps the hooks in their promised order.
class Press {
public:
    /// `entered` says that the object already knows that the pointer is over it.
    void Begin(Ref<Object> pressed, const PointerEvent& event, bool entered = false);
    void SetInside(bool nowInside, const PointerEvent& event);
    /// Clicks when the pointer is still over the object.
    void Release(const PointerEvent& event);
    void Cancel(const PointerEvent& event);

    /// Empty once the press is over, or the object has been switched off.
    Ref<Object> Held() const { return object && object->IsActive() ? object : nullptr; }

private:
    Ref<Object> object;
    bool inside = false;
};

} // namespace cubeburst
