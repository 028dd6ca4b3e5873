/*
 * Keeps one Profiler pointer per thread, set on construction and cleared on destruction.
 */
#include "engine/base/profiler.h"

namespace qeld::engine {

constinit thread_local Profiler* Profiler::active = nullptr;

Profiler::Profiler() {
    active = this;
}

Profiler::~Profiler() {
    active = nullptr;
}

} // namespace qeld::engine
