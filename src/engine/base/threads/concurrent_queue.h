#pragma once

#include <deque>
#include <mutex>
#include <optional>

namespace qeld::engine {

// First in, first out, between any threads. Nothing waits on it: the reader polls once a frame.
template <class T>
class ConcurrentQueue {
public:
    void Push(T item) {
        const std::scoped_lock lock(mutex);
        items.push_back(std::move(item));
    }

    std::optional<T> TryPop() {
        const std::scoped_lock lock(mutex);
        if (items.empty())
            return std::nullopt;
        std::optional<T> first = std::move(items.front());
        items.pop_front();
        return first;
    }

    size_t Size() const {
        const std::scoped_lock lock(mutex);
        return items.size();
    }

    void Clear() {
        const std::scoped_lock lock(mutex);
        items.clear();
    }

private:
    mutable std::mutex mutex;
    std::deque<T> items;
};

} // namespace qeld::engine
