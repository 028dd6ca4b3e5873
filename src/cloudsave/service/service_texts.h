#pragma once

#include "engine/base/utc_time.h"

#include <exception>
#include <string>
#include <string_view>

// Small helpers that the steps of the cloud save service share: its fixed texts, how it writes a failure
// into a log line, and moments a number of seconds apart.
namespace qeld::cloudsave::texts {

constexpr std::string_view DISPOSED = "This cloud save service was disposed. Disposal is the only teardown, so "
                                      "ask the factory for another one (§5.7).";

// The failure's type and message on one line.
std::string Describe(const std::exception& failure);
std::string Describe(const std::exception_ptr& failure);
// The message alone; "an exception" for a failure that is not a std::exception.
std::string MessageOf(const std::exception_ptr& failure);

engine::UtcTime Plus(engine::UtcTime time, double seconds);

} // namespace qeld::cloudsave::texts
