// The drones that the passes of a call run as groups leave standing, in the order in which they fall due.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

namespace qeld {

// Drones that stand at a request, or past the target, while a group's pass runs the others: by count. So the
// drones that fall due next, and the lowest count of the rest, are at the front, found without a look along
// the row of every drone's count; they are taken in drone order. A drone past the call's target is never due
// again within the call, and most drones stand there after a farm action: of those, only the lowest count is
// kept, as the bound after the row's back. The others mostly come to stand at the highest counts, where an
// insertion from the back finds their place in a few steps. The row is bounded by a count below every other
// before its front, so that neither end is looked for.
class StandingDrones {
public:
    static constexpr double NONE = std::numeric_limits<double>::infinity();

    // None stands, and that many drones may, without reallocating.
    void Clear(std::size_t room);

    // NONE where none stands.
    double From() const { return drones[front].count; }

    // A drone that stands from now on, until it is taken, at a count below NONE, in a call that runs to
    // `target`. `inGroups` tells whether its request is carried out in groups, asked only of a drone that
    // may be due again within the call: it stands at that request until it is taken.
    template <typename InGroups>
    void Add(int id, double count, double target, InGroups inGroups) {
        if (count > target) {
            Standing& beyond = drones.back();
            if (count < beyond.count)
                beyond.count = count;
            return;
        }
        // The taken drones before the front are only moved out where there is no room left after the back.
        if (drones.size() == drones.capacity()) [[unlikely]]
            MoveUp();
        drones.push_back(drones.back());
        Standing* at = &drones.back() - 1;
        for (; at[-1].count > count; --at)
            at[0] = at[-1];
        *at = {count, id, inGroups()};
    }

    // Add for each drone from `first` to `last`, with its count from `counts` and whether its request is
    // carried out in groups from `inGroups`, by drone id. Out of line, so that the loop of a group's requests
    // keeps its values in registers.
    template <typename InGroups>
    [[gnu::noinline]] void AddEach(const int* first, const int* last, const double* counts, double target,
                                   InGroups inGroups) {
        for (const int* drone = first; drone != last; ++drone)
            Add(*drone, counts[*drone], target, [&] { return inGroups(*drone); });
    }

    // Takes the drones at From() off, adding their ids to those from `first` to `last`, which are in drone
    // order and stay so, and clearing `inGroups` where the request of one is not carried out in groups. Only
    // where a drone stands. Returns the new end of the ids.
    [[gnu::always_inline]] int* TakeFirst(int* const first, int* last, bool& inGroups) {
        const double count = drones[front].count;
        do {
            // Mostly one or two drones, in which a drone is put in place from the back.
            const int id = drones[front].id;
            inGroups &= drones[front].inGroups;
            int* at = last++;
            for (; at != first && at[-1] > id; --at)
                at[0] = at[-1];
            *at = id;
        } while (drones[++front].count == count);
        drones[front - 1].count = BELOW_ALL;
        return last;
    }

private:
    static constexpr double BELOW_ALL = -std::numeric_limits<double>::infinity();

    struct Standing {
        double count;
        int id;
        bool inGroups = false;
    };

    void MoveUp();

    // Those before `front` have been taken, the one just before it counting as BELOW_ALL; the last is the
    // lowest count past the target, or NONE. The list is moved up once it has no room left.
    std::vector<Standing> drones{{BELOW_ALL, -1}, {NONE, -1}};
    std::size_t front = 1;
};

} // namespace qeld
