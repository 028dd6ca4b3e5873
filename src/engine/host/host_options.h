#pragma once

#include "engine/base/files/file_system.h"
#include "engine/device/device_profile.h"

#include <span>
#include <stdexcept>

namespace qeld::engine {

// Why the game cannot start, as one sentence for whoever started it.
class HostError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// The command line. It belongs to the host that stands in for the device; the game has none.
struct HostOptions {
    DeviceProfile profile = DeviceProfile::Tablet();
    Path dataFolder;
    // The folder of the stand-in game service; empty until Parse gives the default beside the data folder.
    Path serviceFolder;
    // This user's own folder of the companion apps' sockets.
    Path companionFolder;
    // The user's cache folder, or one beside a data folder that --data names.
    Path cacheFolder;
    bool showHelp = false;

    // Without the program's name. Throws HostError.
    static HostOptions Parse(std::span<const std::string_view> arguments, std::string_view appName);
    static std::string_view Help();
};

} // namespace qeld::engine
