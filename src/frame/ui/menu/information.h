#pragma once

#include "engine/prelude.h"
#include "frame/startup/studio_settings.h"

namespace cubeburst {

class Text;

/// A message from the developers, with a link.
class DevMessagePanel : public Component {
    DECLARE_COMPONENT(DevMessagePanel, Component);

public:
    Ref<Text> titleTxt, contentTxt, buttonText, warningText;
    std::string url;

    void FillData(std::string title, std::string content, std::string buttonTxt,
                  std::string buttonWarning, std::string link);
    void ShowMessage() { object().SetActive(true); }
    void GoToURL();
};

/// Says who publishes the game and how to reach them.
class UIPrivacyPolicy : public Component {
    DECLARE_COMPONENT(UIPrivacyPolicy, Component);

public:
    Asset<StudioSettings> settings;
    Ref<Text> label;
    /// {0} is the studio's name and {1} its address. When empty, the built-in text.
    std::string privacyPolicy;

    void Set();
    void Set(std::string_view studioName, std::string_view studioContactEmail);

private:
    void OnStart() override { Set(); }
};

/// Shows the two built-in texts on what the game stores and what it sends.
class NewPrivacyPolicyController : public Component {
    DECLARE_COMPONENT(NewPrivacyPolicyController, Component);

public:
    Ref<Text> privacyPolicyInfo2;

private:
    void OnStart() override;

    Ref<Text> privacyPolicyInfo; // its own object's
    std::string info, info2;
};

} // namespace cubeburst
