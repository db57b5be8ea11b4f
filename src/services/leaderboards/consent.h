#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Image;
class Text;

/// Asks for the player's agreement before the first use of the game services, and then lets the
/// request go on to where it was headed.
class GPSChecker : public Component {
    DECLARE_COMPONENT(GPSChecker, Component);

public:
    /// Which control asked.
    enum Source { kAllLeaderboards, kWayToResults, kResultBoard };

    /// The one that was created last.
    inline static Ref<GPSChecker> instance;

    int source = kAllLeaderboards;

    void GPSCheckSource(int asker);
    void CheckGPSFlag();
    void PermissionGranted();
    void PermissionGrantedFor(int asker);
    /// Declines.
    void CloseWindow();
    void StartResultScreen();
    /// Hides what holds the result screen's sign-in button, which is `button` unless one is set.
    void HideSignInOffer(const Ref<Object>& button);

private:
    void OnCreate() override { instance = this; }
    void CarryOnWithTheEventThen();
    void OpenPanel() const;
    void ReportResult();
    Routine ResultScreenCall();

    Ref<Object> GPSWindow, AllLeaderboardPanel, RSLeaderboardButton;
};

/// Makes its button agree, on the result screen.
class GPSLeaderboardButton : public Component {
    DECLARE_COMPONENT(GPSLeaderboardButton, Component);

private:
    void OnStart() override;
};

/// The same, for a button that pulses.
class GPSPermissionGranted : public Component {
    DECLARE_COMPONENT(GPSPermissionGranted, Component);

private:
    void OnStart() override;
    void OnFrame() override;

    std::array<float, 2> PulsarValues{0.2044977f, 0.22f}; // the least and the greatest scale
};

/// Moves its object one level up the hierarchy.
class GPSPatchController : public Component {
    DECLARE_COMPONENT(GPSPatchController, Component);

private:
    void OnStart() override;
};

/// A button that signs in, or signs out and takes the agreement back.
class GoogleSignIn : public Component {
    DECLARE_COMPONENT(GoogleSignIn, Component);

public:
    void SignIn();
    /// Shows at once whether the player is signed in, which it otherwise checks every few frames.
    void start() { Refresh(); }

private:
    void OnFrame() override;
    void Refresh();

    Ref<Text> m_text;
    Color loggedIn, loggedOut;
    Ref<Image> m_image;
};

} // namespace cubeburst
