/*
 * Turns platform errors, results and misuse exceptions into readable text. ToString builds on
 * NameOf, and the two exception constructors format the names they are given into a message that
 * tells what to enable or install.
 */
#include "services/platform_result.h"

#include <fmt/format.h>

namespace qeld {

std::string_view NameOf(PlatformError error) {
    switch (error) {
    case PlatformError::None: return "None";
    case PlatformError::UserCanceled: return "UserCanceled";
    case PlatformError::NotSupported: return "NotSupported";
    case PlatformError::NotSignedIn: return "NotSignedIn";
    case PlatformError::NetworkError: return "NetworkError";
    case PlatformError::Unavailable: return "Unavailable";
    // Leaves the switch, so that a value outside the enum also ends up as "Unknown" instead of
    // running off the end.
    case PlatformError::Unknown: break;
    }
    return "Unknown";
}

std::string PlatformResult::ToString() const {
    // A success drops its message; a NetworkError with the message "timed out" reads
    // "NetworkError: timed out".
    return Success() ? "Success" : fmt::format("{}: {}", NameOf(error), message);
}

ServiceDisabledException::ServiceDisabledException(std::string_view serviceName, std::string_view flagName)
    : MobilePlatformException(
          fmt::format("{} was requested but '{}' is off in MobileSettings. Enable the service via the "
                      "setup window (Tools > Mobile Platform > Setup).",
                      serviceName, flagName)) {}

MissingPluginException::MissingPluginException(std::string_view serviceName, std::string_view packageName)
    : MobilePlatformException(
          fmt::format("{} requires the '{}' package, which is not installed. Install it via the setup "
                      "window (Tools > Mobile Platform > Setup).",
                      serviceName, packageName)) {}

} // namespace qeld
