#pragma once

#include "engine/scene/task.h"

#include <deque>
#include <memory>

// The two waits that order a cloud save service's work. Both are used on the main thread only, where the
// service's steps resume, and take no lock of their own.
namespace qeld::cloudsave {

// An asynchronous lock, handed on to its waiters in the order they came. It tracks no owner and is not
// reentrant: a holder that acquires again waits for itself.
class CloudSaveDocumentLock {
public:
    // Completes at once when the lock is free.
    engine::Task<> AcquireAsync();
    // Hands the lock to the first waiter, or frees it. Releasing a free lock leaves it free.
    void Release();

    bool IsHeld() const { return held; }

private:
    std::deque<std::shared_ptr<bool>> waiting;
    bool held = false;
};

// A latch that opens once and never closes.
class CloudSaveReadGate {
public:
    // Completes at once when open.
    engine::Task<> WaitAsync();
    // Runs `opened`, then lets every waiter through in the order it came.
    void Open(const std::function<void()>& opened = {});

    bool IsOpen() const { return open; }

private:
    std::deque<std::shared_ptr<bool>> waiting;
    bool open = false;
};

} // namespace qeld::cloudsave
