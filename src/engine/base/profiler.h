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

    // The profiler of this thread, if it has one.
    static Profiler* Active() { return active; }

private:
    static constinit thread_local Profiler* active;
};

// Measures a scope. Without a Profiler it costs one test, made in place, as a program slice passes
// several of these. The name must be a literal.
class ProfileSection {
public:
    explicit ProfileSection(std::string_view name) : profiler(Profiler::Active()), name(name) {
        if (profiler)
            start = std::chrono::steady_clock::now();
    }
    ProfileSection(const ProfileSection&) = delete;
    ProfileSection& operator=(const ProfileSection&) = delete;
    ~ProfileSection() {
        if (profiler)
            profiler->totals[name] += std::chrono::steady_clock::now() - start;
    }

private:
    Profiler* profiler;
    std::string_view name;
    std::chrono::steady_clock::time_point start;
};

} // namespace qeld::engine
