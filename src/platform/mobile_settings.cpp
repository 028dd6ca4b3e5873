/*
 * Fills a fresh struct from the JSON asset, one key for each member; the members start from their
 * own defaults, an empty id and every switch off.
 */
#include "platform/mobile_settings.h"

#include "engine/base/files/json_view.h"

namespace qeld {

MobileSettings MobileSettings::Load() {
    const auto view = engine::JsonView::LoadAsset("MobileSettings.json");
    MobileSettings settings;
    view.Read("gpgsAppId", settings.gpgsAppId);
    view.Read("enableAchievements", settings.enableAchievements);
    view.Read("enableCloudSave", settings.enableCloudSave);
    view.Read("enableReview", settings.enableReview);
    view.Read("enableVibration", settings.enableVibration);
    return settings;
}

} // namespace qeld
