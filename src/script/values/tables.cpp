/*
 * Adds, removes, lists and copies the entries of dicts and sets. A hash picks a bucket, which
 * heads a chain of places running through the links; freed places are chained through the same
 * links. Adding tries for room first and grows the table only when that fails.
 */
#include "script/values/tables.h"

#include "script/values/sequences.h"

#include <algorithm>

namespace qeld {

int KeyTable::Add(const Value& key, std::uint32_t hash) {
    const int place = Find(key, hash);
    return place != NO_PLACE ? place : AddNew(key, hash);
}

int KeyTable::AddNew(const Value& key, std::uint32_t hash) {
    const int place = AddNewInRoom(key, hash);
    if (place != NO_PLACE)
        return place;
    Grow();
    return AddNewInRoom(key, hash);
}

// Only called while no place is free. All memory is taken first, so a failure changes nothing.
void KeyTable::Grow() {
    CheckSizeLimit(count + 1);
    // With 4 places, all taken, this gives 8 places and 32 buckets.
    const std::size_t capacity = std::max(FIRST_CAPACITY, 2 * links.size());
    cells.reserve(capacity * cellsPerPlace);
    links.reserve(capacity);
    buckets.reserve(capacity * BUCKETS_PER_PLACE);
    buckets.assign(capacity * BUCKETS_PER_PLACE, NO_PLACE);
    // The bucket count has changed, so every place is chained anew by its stored hash.
    for (int place = 0; place < std::ssize(links); ++place)
        links[place].next = std::exchange(BucketOf(links[place].hash), place);
}

void KeyTable::RemoveAt(int place) {
    int* link = &BucketOf(links[place].hash);
    while (*link != place)
        link = &links[*link].next;
    *link = std::exchange(links[place].next, freePlace);
    freePlace = place;
    // Reads the key, so it must precede the overwriting of the cell.
    NoteGone(KeyAt(place));
    --count;
    ++version;
    cells[place * cellsPerPlace] = Value::Unassigned();
    if (cellsPerPlace == 2)
        cells[place * 2 + 1] = Value::Unassigned();

    // The buckets need no reset, since with no key left each already holds NO_PLACE.
    if (count == 0 && Kind() == ObjectKind::Set) {
        cells.clear();
        links.clear();
        freePlace = NO_PLACE;
    }
}

std::vector<Value> KeyTable::Keys() const {
    std::vector<Value> keys;
    keys.reserve(count);
    for (int place = NextPlace(NO_PLACE); place != NO_PLACE; place = NextPlace(place))
        keys.push_back(KeyAt(place));
    return keys;
}

void KeyTable::Clear() {
    // Without buckets the table counts as full, so the next new key goes through Grow.
    buckets.clear();
    links.clear();
    count = 0;
    freePlace = NO_PLACE;
    ++version;
    smallNumbers = {};
    // Comes last, so that whatever the released values free finds the table already empty.
    cells.clear();
}

std::vector<std::pair<Value, Value>> PyDict::Entries() const {
    std::vector<std::pair<Value, Value>> entries;
    entries.reserve(Count());
    for (int place = NextPlace(NO_PLACE); place != NO_PLACE; place = NextPlace(place))
        entries.emplace_back(KeyAt(place), ValueAt(place));
    return entries;
}

Value PyDict::ShallowCopy() const {
    Value copy = Value::Make<PyDict>();
    for (int place = NextPlace(NO_PLACE); place != NO_PLACE; place = NextPlace(place))
        copy.Get<PyDict>().Set(KeyAt(place), ValueAt(place));
    return copy;
}

} // namespace qeld
