#pragma once

#include "engine/scene/task.h"

namespace qeld {

// The answer of a game service client's callback, or engine::TaskCancelled once the caller's token is
// cancelled. The callback may still come afterwards, and then only fills the shared source.
template <class T>
engine::Task<T> AwaitClientAnswer(engine::CompletionSource<T> answer, engine::CancellationToken token) {
    co_await engine::WaitUntil([answer, token] { return answer.IsSettled() || token.IsCancelled(); });
    if (!answer.IsSettled())
        throw engine::TaskCancelled();
    co_return co_await answer.GetTask();
}

} // namespace qeld
