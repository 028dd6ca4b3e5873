#pragma once

#include "engine/base/log.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace qeld {

// Collects the warnings, errors and exceptions that are logged while it lives, and drops the other messages.
class LogCapture {
public:
    std::vector<std::string> TakeErrors() {
        const std::scoped_lock lock(mutex);
        return std::exchange(errors, {});
    }
    std::vector<std::string> TakeWarnings() {
        const std::scoped_lock lock(mutex);
        return std::exchange(warnings, {});
    }

private:
    std::mutex mutex;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    engine::LogRedirect redirect{[this](engine::LogLevel level, std::string_view message) {
        const std::scoped_lock lock(mutex);
        if (level >= engine::LogLevel::Error)
            errors.emplace_back(message);
        else if (level == engine::LogLevel::Warning)
            warnings.emplace_back(message);
    }};
};

} // namespace qeld
