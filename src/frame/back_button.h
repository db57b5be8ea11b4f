#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace cubeburst {

/// A pop-up that the back key can close.
class IPopup {
public:
    virtual void RemovePopup() = 0;

protected:
    ~IPopup() = default;
};

/// The stack of open pop-ups that the back key unwinds.
class BackButton {
public:
    static void AddPopup(IPopup& value) { popup.push_back(&value); }
    static void RemovePopup(IPopup& value) { std::erase(popup, &value); }
    /// Looks at the key. The launch controller calls it in every frame.
    static void Update();

private:
    inline static std::vector<IPopup*> popup;
};

} // namespace cubeburst
