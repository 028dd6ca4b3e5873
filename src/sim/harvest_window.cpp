/*
 * Add cuts a harvest into slices dated back one second apart, and DropExpired subtracts those
 * older than a minute, so the sum is only as current as the last call of either.
 */
#include "sim/harvest_window.h"

#include <algorithm>

namespace qeld {
namespace {

constexpr Duration MEASURE_INTERVAL = Duration::FromSeconds(60);
constexpr Duration SLOT = Duration::FromSeconds(1);

} // namespace

void HarvestWindow::Add(int itemId, double number, Duration currentTime, Duration collectionDuration) {
    if (collectionDuration > MEASURE_INTERVAL) {
        // Of 100 items grown over 120 seconds, 50 count.
        number = std::max(0.0, MEASURE_INTERVAL / collectionDuration * number);
        collectionDuration = MEASURE_INTERVAL;
    }
    const int numParts = static_cast<int>(std::max(1.0, collectionDuration / SLOT));
    // A long harvest's slices can predate ones already queued, hence the heap.
    for (int part = 0; part < numParts; ++part)
        oldestFirst.push({itemId, number / numParts, currentTime - SLOT * part});
    sum.AddItem(itemId, number);
    DropExpired(currentTime);
}

void HarvestWindow::DropExpired(Duration currentTime) {
    while (!oldestFirst.empty() && currentTime - oldestFirst.top().time > MEASURE_INTERVAL) {
        const ItemAddition& oldest = oldestFirst.top();
        sum.SetNumber(oldest.itemId, sum.GetNumber(oldest.itemId) - oldest.number);
        oldestFirst.pop();
    }
}

} // namespace qeld
