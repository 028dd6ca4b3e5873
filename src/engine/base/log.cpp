/*
 * Hands each message to the one current sink, or to standard error while there is none. A single
 * mutex guards both the writing and the swapping of sinks.
 */
#include "engine/base/log.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <utility>

namespace qeld::engine {
namespace {

// Indexed by LogLevel, so the order must match the enum.
constexpr std::array LEVEL_NAMES{"info", "warning", "error", "exception"};

std::mutex logMutex;
LogRedirect::Sink currentSink;

} // namespace

void Log(LogLevel level, std::string_view message) {
    // Held while the sink runs, so a sink must not log.
    const std::scoped_lock lock(logMutex);
    if (currentSink)
        currentSink(level, message);
    else
        std::fputs(fmt::format("[{}] {}\n", LEVEL_NAMES[static_cast<size_t>(level)], message).c_str(),
                   stderr);
}

void LogException(const std::exception& failure) {
    Log(LogLevel::Exception, failure.what());
}

LogRedirect::LogRedirect(Sink sink) {
    const std::scoped_lock lock(logMutex);
    previous = std::exchange(currentSink, std::move(sink));
}

LogRedirect::~LogRedirect() {
    const std::scoped_lock lock(logMutex);
    // Redirects nest, so the newest must go first.
    currentSink = std::move(previous);
}

} // namespace qeld::engine
