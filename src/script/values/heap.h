#pragma once

#include "script/values/small_object_pool.h"
#include "script/values/value.h"

#include <memory>
#include <vector>

namespace qeld {

// Frees the cycles among the values of one run, which reference counts alone would keep for ever.
//
// Every cycle is closed by a store into a mutable object, so the heap watches just the objects that
// were given a container to hold. A collection takes away the references that those, and all they
// reach, hold to each other; whatever is still referred to from outside is alive, with all that it
// reaches. No list of roots is needed, and no step recurses.
class Heap {
public:
    Heap() = default;
    Heap(const Heap&) = delete;
    Heap& operator=(const Heap&) = delete;

    // Empties every watched object, also one that is still held from outside.
    ~Heap();

    void NoteStore(MutableObject& container, const Value& stored) {
        if (stored.CanHoldReferences() && !container.IsTracked())
            Track(container);
    }

    // The object must not be watched yet.
    void Track(MutableObject& object);

    // Building costs a program about one operation per element, so work is a measure of new garbage.
    void NoteWork(double elements) { pressure += elements; }

    // Collects once the work since the last collection outweighs what that had to visit, or could have
    // built enough to pass the budget.
    void CollectIfDue() {
        if (IsCollectionDue())
            Collect();
    }
    // Hosts ask after every pass, so this is one comparison: the limit is set where what it depends on
    // changes, the first object watched since the last collection and the collection itself.
    bool IsCollectionDue() const { return pressure > dueAt; }

    // Whether the last collection found more alive than VALUE_BUDGET allows. Only what containers hold
    // is counted, which is where a program's values grow.
    bool IsOverBudget() const { return liveElements > VALUE_BUDGET; }

    // IsCollectionDue() || IsOverBudget(), which every pass asks, as one comparison: past the budget the
    // limit lies below any pressure.
    bool IsDueOrOverBudget() const { return pressure > attentionAt; }

    void Collect();

    std::size_t TrackedCount() const;

    // Where the run's small tuples and lists take their memory.
    SmallObjectPool& SmallObjects() const { return *smallObjects; }

private:
    struct AbandonPool {
        void operator()(SmallObjectPool* pool) const { pool->Abandon(); }
    };

    static constexpr double MIN_THRESHOLD = 200'000;

    void FindSuspects(std::vector<IPyObject*>& suspects) const;
    static void GiveBackCounts(std::span<IPyObject* const> suspects);
    static std::size_t CountStrings(std::span<IPyObject* const> suspects, std::vector<IPyObject*>& counted);
    static std::size_t MarkAlive(std::span<IPyObject* const> suspects, std::vector<IPyObject*>& pending);
    void SetDueAt(double limit);

    MutableObject* tracked = nullptr;
    double pressure = 0;
    // Work past the threshold collects only once an object has been watched since the last collection, as
    // only that can have closed a new cycle; work past the headroom always does.
    double threshold = MIN_THRESHOLD;
    double headroom = static_cast<double>(VALUE_BUDGET);
    // The pressure past which a collection is due: the lower of the two once an object is new.
    double dueAt = headroom;
    // dueAt, or minus infinity while the last collection found the values over the budget.
    double attentionAt = dueAt;
    std::size_t liveElements = 0;
    std::unique_ptr<SmallObjectPool, AbandonPool> smallObjects{&SmallObjectPool::Create()};
};

} // namespace qeld
