#pragma once

#include "engine/base/log.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace qeld::engine {

// Keeps one handler subscribed until it is dropped. It may outlive its event.
class [[nodiscard]] Subscription {
public:
    struct Link {
        std::atomic<bool> connected = true;
    };

    Subscription() = default;
    explicit Subscription(std::weak_ptr<Link> link) : link(std::move(link)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        Reset();
        link = std::move(other.link);
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (const auto held = link.lock())
            held->connected = false;
        link.reset();
    }

    // Leaves the handler subscribed for as long as the event lives.
    void Detach() { link.reset(); }

    explicit operator bool() const { return !link.expired(); }

private:
    std::weak_ptr<Link> link;
};

// Calls its handlers in the order they subscribed.
//
// It is raised over a snapshot, so a handler may subscribe, unsubscribe or destroy the event: one added
// meanwhile waits for the next time, and one removed is skipped. A handler's failure is logged and the rest
// still run. Any thread may use it, but unsubscribing does not wait for a call under way on another.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Subscription Subscribe(Handler handler) {
        const auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        auto grown = std::make_shared<Slots>();

        const std::scoped_lock lock(mutex);
        if (slots)
            std::ranges::copy_if(*slots, std::back_inserter(*grown),
                                 [](auto& old) { return old->connected.load(); });
        grown->push_back(slot);
        slots = std::move(grown);
        return Subscription(slot);
    }

    void Raise(Args... args) const {
        RaiseTelling([](const std::exception& failure) { LogException(failure); }, args...);
    }
    // The same, with each handler's failure handed to `failed` in place of the log's usual line.
    void RaiseTelling(const std::function<void(const std::exception&)>& failed, Args... args) const {
        const auto snapshot = Snapshot();
        if (!snapshot)
            return;
        for (const auto& slot : *snapshot) {
            if (!slot->connected)
                continue;
            try {
                slot->handler(args...);
            } catch (const std::exception& failure) {
                failed(failure);
            }
        }
    }
    // Every handler is dropped, as if its subscription had ended.
    void Clear() {
        const std::scoped_lock lock(mutex);
        if (slots)
            for (const auto& slot : *slots)
                slot->connected = false;
        slots.reset();
    }

private:
    struct Slot : Subscription::Link {
        Handler handler;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;

    std::shared_ptr<const Slots> Snapshot() const {
        const std::scoped_lock lock(mutex);
        return slots;
    }

    mutable std::mutex mutex;
    std::shared_ptr<const Slots> slots;
};

} // namespace qeld::engine
