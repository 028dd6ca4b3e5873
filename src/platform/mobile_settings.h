#pragma once

#include <string>

namespace qeld {

// Which of the mobile services the app ships with (assets/MobileSettings.json).
struct MobileSettings {
    std::string gpgsAppId;
    bool enableAchievements = false;
    bool enableCloudSave = false;
    bool enableReview = false;
    bool enableVibration = false;

    static MobileSettings Load();
};

} // namespace qeld
