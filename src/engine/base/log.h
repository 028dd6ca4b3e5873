#pragma once

#include <fmt/core.h>

#include <exception>
#include <functional>
#include <string_view>

namespace qeld::engine {

// The log is for developers and never shown to a player. Any thread may write to it.
enum class LogLevel { Info, Warning, Error, Exception };

void Log(LogLevel level, std::string_view message);
void LogException(const std::exception& failure);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Runs a callback and logs what escapes it, so that one broken widget never ends the game.
template <class Callback>
void CallLogged(Callback&& callback) {
    try {
        callback();
    } catch (const std::exception& failure) {
        LogException(failure);
    }
}

// Takes the messages that would go to standard error, for as long as it lives.
class LogRedirect {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    explicit LogRedirect(Sink sink);
    LogRedirect(const LogRedirect&) = delete;
    LogRedirect& operator=(const LogRedirect&) = delete;
    ~LogRedirect();

private:
    Sink previous;
};

} // namespace qeld::engine
