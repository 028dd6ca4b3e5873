// The drones that the passes of a call run as groups leave standing, in the order in which they fall due.
#pragma once

#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace qeld {

// Drones that stand at a request, or past the target, while a group's pass runs the others: by count. So the
// drones that fall due next, and the lowest count of the rest, are at the front, found without a look along
// the row of every drone's count; they are taken in drone order. Drones mostly come to stand at the highest
// counts, where an insertion from the back finds their place in a few steps.
class StandingDrones {
public:
    static constexpr double NONE = std::numeric_limits<double>::infinity();

    void Clear() {
        drones.clear();
        front = 0;
    }

    // Room for that many drones, which the passes then use without reallocating.
    void Reserve(std::size_t count);

    // Infinity where none stands.
    double From() const { return front < drones.size() ? drones[front].count : NONE; }

    // A drone that stands from now on, until it is taken.
    void Add(int id, double count) {
        drones.push_back({count, id});
        Standing* at = &drones.back();
        const Standing* const first = drones.data() + front;
        for (; at != first && at[-1].count > count; --at)
            at[0] = at[-1];
        *at = {count, id};
    }

    // Takes the drones at From() off, adding their ids to `ids`, which holds drones in drone order and
    // keeps it. Only where a drone stands.
    [[gnu::always_inline]] void TakeFirst(std::vector<int>& ids) {
        const double count = drones[front].count;
        do {
            // Mostly one or two drones, in which a drone is put in place from the back.
            const int id = drones[front].id;
            ids.push_back(id);
            for (auto at = ids.end() - 1; at != ids.begin() && at[-1] > id; --at)
                std::swap(at[-1], at[0]);
        } while (++front < drones.size() && drones[front].count == count);
        // Mostly a few taken drones stand before many that wait.
        if (front > 2 * (drones.size() - front) + FEW_TAKEN) [[unlikely]]
            MoveUp();
    }

private:
    // Taken drones that the list keeps before it moves the others up, beyond twice as many as are left.
    static constexpr std::size_t FEW_TAKEN = 4;

    struct Standing {
        double count;
        int id;
    };

    void MoveUp();

    // Those before `front` have been taken; the list is moved up once they are many.
    std::vector<Standing> drones;
    std::size_t front = 0;
};

} // namespace qeld
