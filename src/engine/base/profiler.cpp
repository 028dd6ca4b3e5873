#include "engine/base/profiler.h"

namespace qeld::engine {
namespace {

thread_local Profiler* activeProfiler = nullptr;

} // namespace

Profiler::Profiler() {
    activeProfiler = this;
}

Profiler::~Profiler() {
    activeProfiler = nullptr;
}

ProfileSection::ProfileSection(std::string_view name) : name(name) {
    if (activeProfiler)
        start = std::chrono::steady_clock::now();
}

ProfileSection::~ProfileSection() {
    if (activeProfiler)
        activeProfiler->totals[name] += std::chrono::steady_clock::now() - start;
}

} // namespace qeld::engine
