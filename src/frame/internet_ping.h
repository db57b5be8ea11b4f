#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Whether the device is on a network at all.
class InternetConnection : public Component {
    DECLARE_COMPONENT(InternetConnection, Component);

public:
    inline static Ref<InternetConnection> instance;

    bool haveInternetConnection = false; // the last answer
    /// Makes `debugInternetConnection` the answer.
    bool debugEnabled = false;
    bool debugInternetConnection = false;

    bool HasConnection();

private:
    void OnStart() override;
};

/// Reads one web page at launch, to learn whether the internet answers.
class InternetPing : public Component {
    DECLARE_COMPONENT(InternetPing, Component);

public:
    inline static Ref<InternetPing> Instance;

    /// False until the probe has succeeded.
    bool internetAvailable = false;

    bool InternetAvailable() const { return internetAvailable; }
    void InternetAvailable(bool available) { internetAvailable = available; }

private:
    void OnStart() override;
};

/// Asks for the player's country at each launch, until one is stored.
class LocationManager : public Component {
    DECLARE_COMPONENT(LocationManager, Component);

private:
    void OnStart() override;

    std::string herbyURL; // of the last lookup
};

/// Signals for the host app.
struct Interop {
    inline static Event<> CollapseAdControl;

    static void RaiseCollapsedAdControl() { CollapseAdControl(); }
};

} // namespace cubeburst
