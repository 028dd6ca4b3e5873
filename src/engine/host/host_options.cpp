/*
 * Turns the command line into the settings that the host starts with, and throws a HostError for
 * an option it does not know. Parse reads the options in one pass, then fills in what they left
 * open. That second part goes in order, as the default folder of the game service is derived from
 * the data folder. The other defaults come from the environment, and a missing home stops the
 * start only if the data folder has to be found there.
 */
#include "engine/host/host_options.h"

#include "engine/base/text/format.h"
#include "engine/base/text/strings.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cstdlib>

namespace qeld::engine {
namespace {

constexpr int MIN_SIDE = 200;
constexpr int MAX_SIDE = 8192;

Vec2i ParseSize(std::string_view text) {
    const auto sides = Split(text, "x");
    const auto width = ParseInteger(sides.front()).value_or(0);
    const auto height = ParseInteger(sides.back()).value_or(0);
    // A side that is not a number counts as 0 and so falls below MIN_SIDE. A lone "800" is both
    // front and back and passes the limits, so the count of parts is what turns it down.
    if (sides.size() != 2 || std::min(width, height) < MIN_SIDE || std::max(width, height) > MAX_SIDE)
        throw HostError(fmt::format("--size takes a width and a height from {} to {}, such as 1280x800.",
                                    MIN_SIDE, MAX_SIDE));
    return {width, height};
}

DeviceProfile ParseProfile(std::string_view name) {
    if (const auto profile = DeviceProfile::Named(name))
        return *profile;
    throw HostError("--device takes tablet, phone or desktop.");
}

Path DataHome() {
    // The variable counts only when it holds an absolute path; otherwise the folder under HOME is
    // used.
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home == '/')
        return home;
    if (const char* home = std::getenv("HOME"); home && *home)
        return Path(home) / ".local/share";
    throw HostError("There is no home folder to keep the saves in, so name a folder with --data.");
}

Path CacheHome() {
    if (const char* home = std::getenv("XDG_CACHE_HOME"); home && *home == '/')
        return home;
    if (const char* home = std::getenv("HOME"); home && *home)
        return Path(home) / ".cache";
    // Unlike DataHome, this does not throw: Parse then leaves cacheFolder empty.
    return {};
}

} // namespace

HostOptions HostOptions::Parse(std::span<const std::string_view> arguments, std::string_view appName) {
    HostOptions options;
    std::optional<Vec2i> size;
    bool noKeyboard = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        // Steps i on to the option's value, so that the loop goes on behind it: for "--size
        // 800x600" at 0 and 1, the next option read is at 2.
        const auto value = [&] {
            if (++i == arguments.size() || arguments[i].empty())
                throw HostError(fmt::format("{} needs a value.", option));
            return arguments[i];
        };
        if (option == "--device")
            options.profile = ParseProfile(value());
        else if (option == "--size")
            size = ParseSize(value());
        else if (option == "--data")
            options.dataFolder = std::filesystem::absolute(value());
        else if (option == "--service")
            options.serviceFolder = std::filesystem::absolute(value());
        else if (option == "--no-keyboard")
            noKeyboard = true;
        else if (option == "--help")
            options.showHelp = true;
        else
            throw HostError(fmt::format("There is no option {}; --help lists those that exist.", option));
    }
    // Applied after the loop, since --device replaces the whole profile and would undo a --size or
    // --no-keyboard given before it.
    options.profile.screenSize = size.value_or(options.profile.screenSize);
    options.profile.hasHardwareKeyboard = options.profile.hasHardwareKeyboard && !noKeyboard;
    if (options.dataFolder.empty()) {
        options.dataFolder = DataHome() / ToLower(appName);
        if (const Path cache = CacheHome(); !cache.empty())
            options.cacheFolder = cache / ToLower(appName);
    } else {
        // "/games/save/" has an empty file name, so the parent step drops the slash; the cache
        // then becomes "/games/save.cache" and not a ".cache" inside the saves.
        Path data = options.dataFolder.lexically_normal();
        if (data.filename().empty())
            data = data.parent_path();
        options.cacheFolder = data.parent_path() / (data.filename().string() + ".cache");
    }
    // /tmp is shared by the users of the PC, so the fallback name carries the user's id to keep
    // their folders apart.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/')
        options.companionFolder = Path(runtime) / (ToLower(appName) + "-companion");
    else
        options.companionFolder = Path("/tmp") / fmt::format("{}-companion-{}", ToLower(appName), ::getuid());
    if (options.serviceFolder.empty())
        options.serviceFolder = options.dataFolder.parent_path() / (ToLower(appName) + "-game-service");
    return options;
}

std::string_view HostOptions::Help() {
    return "  --device tablet    sideways, with a mouse and a keyboard (the default)\n"
           "  --device phone     upright, with a notch; the mouse is a finger, and Ctrl with a drag pinches\n"
           "  --device desktop   a Linux PC\n"
           "  --no-keyboard      a tablet with no keyboard plugged in, which types on the game's own\n"
           "  --size WxH         the window's size; resizing it past square turns the device\n"
           "  --data DIR         where saves and options are kept\n"
           "  --service DIR      the folder that plays the game service's accounts (service.txt, "
           "calls.log)\n"
           "While it runs, Ctrl+Alt+K plugs a keyboard into the device or out of it, and Ctrl+Alt+M a "
           "mouse.\n";
}

} // namespace qeld::engine
