/*
 * Tells web links from data folder links by their prefix, passing the first whole to the device
 * and the second to the platform as a full path.
 */
#include "docs/window/external_links.h"

#include "engine/base/files/assets.h"
#include "engine/base/files/file_system.h"
#include "engine/device/device.h"
#include "platform/platform_handler.h"
#include "platform/platform_manager.h"

namespace qeld {
namespace {

constexpr std::string_view WEB_PREFIX = "https://";
constexpr std::string_view DATA_FOLDER_PREFIX = "persistent_data_path/";

} // namespace

bool OpenExternalLink(std::string_view link) {
    if (link.starts_with(WEB_PREFIX)) {
        engine::Device::Inst()->services.Open(std::string(link));
        return true;
    }
    if (!link.starts_with(DATA_FOLDER_PREFIX))
        return false;
    const std::string_view place = link.substr(DATA_FOLDER_PREFIX.size());
    PlatformHandler* platform = PlatformManager::Handler();
    // An empty place is the data folder itself and needs no check. A refused place still counts as
    // handled, so the result is true.
    if (platform && (place.empty() || engine::StaysInside(place)))
        platform->OpenExternalPath((engine::FileSystem::DataFolder() / place).string());
    return true;
}

} // namespace qeld
