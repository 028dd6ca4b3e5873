#pragma once

#include <chrono>
#include <map>
#include <string_view>

namespace qeld::engine {

// Sums the time of the named sections that its own thread passes while it lives.
class Profiler {
public:
    Profiler();
    Profiler(const Profiler&) = delete;
    Profiler& operator=(const Profiler&) = delete;
    ~Profiler();

    std::map<std::string_view, std::chrono::nanoseconds> totals;
};

// Measures a scope. Without a Profiler it costs one test. The name must be a literal.
class ProfileSection {
public:
    explicit ProfileSection(std::string_view name);
    ProfileSection(const ProfileSection&) = delete;
    ProfileSection& operator=(const ProfileSection&) = delete;
    ~ProfileSection();

private:
    std::string_view name;
    std::chrono::steady_clock::time_point start;
};

} // namespace qeld::engine
