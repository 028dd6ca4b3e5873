#pragma once

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace qeld::engine {

// Which of the living records of one kind is in force: the newest. A record that state of a whole run lives
// in enters as it is made and leaves as it goes, in any order, so a run that ends after the next began leaves
// the next in force. Reading is safe on any thread; a record must outlive every reader that found it.
template <class Record>
class InForce {
public:
    void Enter(Record* record) {
        const std::scoped_lock lock(mutex);
        living.push_back(record);
        current = record;
    }

    void Leave(const Record* record) {
        const std::scoped_lock lock(mutex);
        std::erase(living, record);
        current = living.empty() ? nullptr : living.back();
    }

    // None while no record lives.
    Record* Get() const { return current.load(); }

private:
    std::mutex mutex;
    std::vector<Record*> living;
    std::atomic<Record*> current = nullptr;
};

} // namespace qeld::engine
