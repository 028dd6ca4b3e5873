/*
 * Queues waiters as shared flags: each waiting task watches a flag of its own through
 * engine::WaitUntil, and the side that releases or opens sets that flag and drops it from the
 * queue.
 */
#include "cloudsave/device/document_lock.h"

namespace qeld::cloudsave {
namespace {

engine::Task<> Done() {
    co_return;
}

engine::Task<> WaitFor(std::shared_ptr<bool> let) {
    co_await engine::WaitUntil([let] { return *let; });
}

} // namespace

engine::Task<> CloudSaveDocumentLock::AcquireAsync() {
    if (!held) {
        held = true;
        return Done();
    }
    return WaitFor(waiting.emplace_back(std::make_shared<bool>(false)));
}

void CloudSaveDocumentLock::Release() {
    if (waiting.empty()) {
        held = false;
        return;
    }
    *waiting.front() = true;
    // `held` stays true while the lock passes on, so an AcquireAsync made before that waiter
    // resumes still queues.
    waiting.pop_front();
}

engine::Task<> CloudSaveReadGate::WaitAsync() {
    if (open)
        return Done();
    return WaitFor(waiting.emplace_back(std::make_shared<bool>(false)));
}

void CloudSaveReadGate::Open(const std::function<void()>& opened) {
    open = true;
    if (opened)
        opened();
    while (!waiting.empty()) {
        *waiting.front() = true;
        waiting.pop_front();
    }
}

} // namespace qeld::cloudsave
