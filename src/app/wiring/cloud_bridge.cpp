#include "app/wiring/cloud_bridge.h"

#include "core/options/option_holder.h"
#include "platform/platform_manager.h"
#include "saves/saver.h"

namespace qeld {

CloudSaveBridgePorts GameCloudPorts() {
    return {
        .folders = GameSaves(),
        .platform = [] { return PlatformManager::Handler(); },
        .platformKind = [] { return PlatformManager::CurrentPlatform(); },
        .activeSlot = [] { return ActiveSave(); },
        .playSlot = [](const std::string& slot) { return OptionHolder::SetOption(ACTIVE_SAVE_OPTION, slot); },
        .saved = &Saved,
        .savesAreWriting = [] { return SavesAreWriting(); },
        .waitForSaves = [] { WaitForSaves(); },
    };
}

} // namespace qeld
