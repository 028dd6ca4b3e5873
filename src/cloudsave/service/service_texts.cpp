/*
 * Turns failures into text for log lines and shifts a time by seconds.
 */
#include "cloudsave/service/service_texts.h"

#include "cloudsave/sync/sync_trace.h"

#include <cmath>

namespace qeld::cloudsave::texts {

std::string Describe(const std::exception& failure) {
    return NameOfException(failure) + ": " + failure.what();
}

std::string Describe(const std::exception_ptr& failure) {
    return NameOfFailure(failure) + ": " + MessageOf(failure);
}

std::string MessageOf(const std::exception_ptr& failure) {
    return MessageOfFailure(failure);
}

engine::UtcTime Plus(engine::UtcTime time, double seconds) {
    // Rounds to the nearest whole tick instead of cutting the fraction off; a negative number of
    // seconds moves the time back.
    time.ticks += static_cast<std::int64_t>(std::llround(seconds * engine::UtcTime::TICKS_PER_SECOND));
    return time;
}

} // namespace qeld::cloudsave::texts
