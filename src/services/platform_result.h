#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace qeld {

enum class PlatformError {
    None,
    Unknown,      // the service failed without a usable reason
    UserCanceled, // the player closed or declined the platform's screen
    NotSupported,
    NotSignedIn,
    NetworkError, // worth trying again
    Unavailable,  // the service is there but cannot serve this request now
};

std::string_view NameOf(PlatformError error);

// What a call to a platform service answers instead of throwing.
struct PlatformResult {
    PlatformError error = PlatformError::None;
    std::string message; // for the log, never for the player

    static PlatformResult Ok(std::string message = {}) { return {PlatformError::None, std::move(message)}; }
    static PlatformResult Fail(PlatformError error, std::string message = {}) {
        return {error, std::move(message)};
    }
    static PlatformResult Canceled(std::string message = {}) {
        return {PlatformError::UserCanceled, std::move(message)};
    }
    static PlatformResult NotSupported(std::string message = {}) {
        return {PlatformError::NotSupported, std::move(message)};
    }

    bool Success() const { return error == PlatformError::None; }
    std::string ToString() const;
};

// A result with an answer, which is the type's default unless the call succeeded.
template <class T>
struct PlatformResultOf : PlatformResult {
    PlatformResultOf(PlatformResult result) : PlatformResult(std::move(result)) {}

    static PlatformResultOf Ok(T value, std::string message = {}) {
        PlatformResultOf result = PlatformResult::Ok(std::move(message));
        result.value = std::move(value);
        return result;
    }

    T value{};
};

// Misuse of a mobile service. Failures that the player can cause are results instead.
class MobilePlatformException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ServiceDisabledException : public MobilePlatformException {
public:
    ServiceDisabledException(std::string_view serviceName, std::string_view flagName);
};

class MissingPluginException : public MobilePlatformException {
public:
    MissingPluginException(std::string_view serviceName, std::string_view packageName);
};

class CloudSaveException : public MobilePlatformException {
public:
    using MobilePlatformException::MobilePlatformException;
};

} // namespace qeld
