/*
 * Fills the menu's text panels with a developer message and with the privacy texts. The message
 * comes from the caller through FillData, while the privacy texts come from the game's content.
 * Both privacy components fill themselves in when they start, but the message panel waits for
 * FillData and ShowMessage.
 */
#include "frame/ui/menu/information.h"

#include "engine/ui/text.h"
#include "platform/links.h"
#include "platform/platform.h"
#include "services/analytics_manager.h"

namespace cubeburst {

namespace {

// Trimming drops blanks and line breaks around the stored text, which would otherwise show up in
// the label.
std::string BuiltInText(std::string_view name) {
    return std::string(Trim(Content::Text(name)));
}

} // namespace

COMPONENT(DevMessagePanel) {
    FIELDS(titleTxt, contentTxt, buttonText, warningText, url);
    OPERATIONS(FillData, ShowMessage, GoToURL);
}

void DevMessagePanel::FillData(std::string title, std::string content, std::string buttonTxt,
                               std::string buttonWarning, std::string link) {
    SetText(titleTxt, std::move(title));
    SetText(contentTxt, std::move(content));
    SetText(buttonText, std::move(buttonTxt));
    SetText(warningText, std::move(buttonWarning));
    // Kept for GoToURL, which opens whatever the latest FillData left here.
    url = std::move(link);
}

void DevMessagePanel::GoToURL() {
    SendAnalyticsEvent("DevMessage_ClickedLink");
    Platform::Current().links->Open(url);
}

COMPONENT(UIPrivacyPolicy) {
    FIELDS(settings, label, privacyPolicy);
}

void UIPrivacyPolicy::Set() {
    if (!settings) settings = StudioSettings::Instance();
    const std::string_view address = settings->ContactEmail();
    // With no address on record, this phrase takes its place, so the sentence in the label still
    // reads as a whole.
    Set(settings->Name(), address.empty() ? "the page where you got the game" : address);
}

void UIPrivacyPolicy::Set(std::string_view studioName, std::string_view studioContactEmail) {
    Log::Debug("<color=magenta> UIPrivacyPolicy.Set({}, {}) </color>", studioName,
               studioContactEmail);
    // The template is stored with its placeholders intact and only the label gets the filled-in
    // copy, so Set can be called again with another name.
    if (privacyPolicy.empty()) privacyPolicy = BuiltInText("PrivacyContact");
    SetText(label,
            ReplaceAll(ReplaceAll(privacyPolicy, "{0}", studioName), "{1}", studioContactEmail));
}

COMPONENT(NewPrivacyPolicyController) {
    FIELDS(privacyPolicyInfo2);
}

void NewPrivacyPolicyController::OnStart() {
    // The first text goes to the Text on this component's own object, the second to the one
    // assigned in privacyPolicyInfo2.
    privacyPolicyInfo = Get<Text>();
    info = BuiltInText("PrivacyStored");
    info2 = BuiltInText("PrivacySent");
    SetText(privacyPolicyInfo, info);
    SetText(privacyPolicyInfo2, info2);
}

} // namespace cubeburst
