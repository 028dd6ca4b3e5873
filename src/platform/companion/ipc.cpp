/*
 * Opens the companion channel when the component starts, or disables the component without a
 * channel when the folder is empty or the platform is unsupported.
 */
#include "platform/companion/ipc.h"

#include "engine/base/ranges.h"
#include "engine/scene/object.h"
#include "platform/platform_manager.h"

namespace qeld {

void Ipc::Start() {
    if (folder.empty() || engine::Contains(unsupportedPlatforms, PlatformManager::CurrentPlatform())) {
        SetEnabled(false);
        return;
    }
    channel = std::make_unique<CompanionChannel>(
        folder, std::vector<std::string>(CHANNEL_NAMES.begin(), CHANNEL_NAMES.end()), tap);
}

} // namespace qeld
