/*
 * Fetches two settings records from their resource documents, falling back to the defaults written
 * in the types; the e-mail address comes from the general settings instead.
 */
#include "frame/startup/studio_settings.h"

#include "engine/content/settings.h"

namespace cubeburst {

ASSET(StudioSettings, "resources/StudioSettings");

RECORD(StudioSettings) {
    FIELDS(studio);
}

Asset<StudioSettings> StudioSettings::Instance() {
    return AdNetworkSettingsHelper::GetResourceInstance<StudioSettings>("StudioSettings");
}

const std::string& StudioSettings::Email() const {
    return Settings::Get("feedbackEmail");
}

RECORD(IOSAppSettings) {
    FIELDS(iOSStoreID);
}

Asset<IOSAppSettings> IOSAppSettings::Instance() {
    return SettingsAssetModifier::GetResourceInstance<IOSAppSettings>("iOSAppSettings");
}

} // namespace cubeburst
