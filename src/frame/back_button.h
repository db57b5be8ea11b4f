#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// A pop-up that the back key can close.
class IPopup {
public:
    virtual void RemovePopup() = 0;

protected:
    ~IPopup() = default;
};

/// The stack of open pop-ups that the back key unwinds when it comes up. A pop-up joins it when it
/// is enabled and must leave it when it is disabled.
class BackButton {
public:
    static void AddPopup(IPopup& value) { popup.push_back(&value); }
    static void RemovePopup(IPopup& value);
    /// Null when none is open.
    static IPopup* TopPopup() { return popup.empty() ? nullptr : popup.back(); }

    /// Looks at the key. The launch controller calls it in every frame.
    static void Update();
    static void Press();
    /// For whoever has done all that this press should do.
    static void IgnoreRelease();

private:
    static const ResetWithEngine reset;

    inline static std::vector<IPopup*> popup;
    inline static bool awaitingRelease = false;
};

/// Takes the back key for its own screen, ahead of the router and the stack.
class BackKeyAction : public Component {
    DECLARE_COMPONENT(BackKeyAction, Component);

public:
    Event<> onBack;

private:
    void OnFrame() override;
};

} // namespace cubeburst
