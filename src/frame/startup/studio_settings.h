#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// Loads the settings assets that are built into the game.
struct SettingsAssetModifier {
    /// The document `resources/NAME`, or the type's defaults when there is none.
    template <class T>
    static Asset<T> GetResourceInstance(std::string_view name) {
        const std::string document = fmt::format("resources/{}", name);
        return Content::Exists(document) ? Asset<T>::Load(document) : Asset<T>::Make({});
    }
};

using AdNetworkSettingsHelper = SettingsAssetModifier;

/// The studio under whose name the game is published.
struct StudioSettings {
    DECLARE_RECORD(StudioSettings);

    enum class Studio { A_HalvenmoorStudio };

    Studio studio = Studio::A_HalvenmoorStudio;

    static Asset<StudioSettings> Instance();

    std::string_view Name() const { return "Halvenmoor Studio"; }
    /// Empty while the setting `feedbackEmail` is.
    const std::string& Email() const;
    const std::string& ContactEmail() const { return Email(); }
};

struct IOSAppSettings {
    DECLARE_RECORD(IOSAppSettings);

    std::string iOSStoreID = "Insert number here";

    static Asset<IOSAppSettings> Instance();
};

} // namespace cubeburst
