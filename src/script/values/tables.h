// Dicts and sets.
#pragma once

#include "script/values/operations/keys.h"
#include "script/values/release_queue.h"
#include "script/values/table_cells.h"

#include <boost/container/small_vector.hpp>

#include <array>
#include <optional>
#include <vector>

namespace qeld {

// A hash table that is walked in the order of its places. A new entry takes the place freed last,
// or else a new one at the end. Programs see that order, which is why this is no standard container.
//
// Beside the hash, a table keeps which small whole numbers it holds as keys, one bit each: most tests of
// membership are of such numbers (columns, diagonals, coordinates), and one bit answers them without a hash
// or a walk of a bucket. Whatever adds or removes a key keeps the bits up to date.
class KeyTable : public MutableObject {
public:
    static constexpr int NO_PLACE = -1;

    std::size_t Count() const { return count; }

    // Changes whenever an entry comes or goes, which a loop over the table must notice.
    std::uint32_t Version() const { return version; }

    // The place of a key, or NO_PLACE. Fails as HashKey does.
    int Find(const Value& key) const { return Find(key, HashKey(key)); }

    [[gnu::always_inline]] int Find(const Value& key, std::uint32_t hash) const {
        if (buckets.empty())
            return NO_PLACE;
        int place = buckets[hash & (buckets.size() - 1)];
        while (place != NO_PLACE && !(links[place].hash == hash && KeysEqual(KeyAt(place), key)))
            place = links[place].next;
        return place;
    }

    // The same without a call, or NOT_SURE where telling the key from another of its hash needs one.
    static constexpr int NOT_SURE = -2;
    [[gnu::always_inline]] int FindQuickly(const Value& key, std::uint32_t hash) const {
        if (key.Is<PyTuple>())
            return Probe(hash, [&key](const Value& stored) { return KnownEqualToTuple(stored, key); });
        if (key.Is<PyString>())
            return Probe(hash, [&key](const Value& stored) { return KnownEqualToString(stored, key); });
        return Probe(hash, [&key](const Value& stored) { return KnownKeysEqual(stored, key); });
    }

    // The same for a tuple that has been hashed.
    [[gnu::always_inline]] int FindTuple(const PyTuple& tuple) const {
        return Probe(tuple.keyFacts.hash,
                     [&tuple](const Value& stored) { return KnownEqualToTuple(stored, tuple); });
    }

    // Where a key lies, what it weighs and its hash, as the usual keys are told apart without a call:
    // numbers, words and positions each by a probe of their own. The place is NOT_SURE where telling needs a
    // call, and the weight 0 for a key that AsQuickKey does not take.
    struct QuickFind {
        int place = NOT_SURE;
        std::uint32_t weight = 0;
        std::uint32_t hash = 0;
    };
    [[gnu::always_inline]] QuickFind FindQuickKey(const Value& key) const {
        if (key.IsDouble())
            return {FindNumber(key.AsDouble()), 1, HashNumber(key.AsDouble())};
        if (key.Is<PyTuple>()) {
            const PyTuple& tuple = key.Get<PyTuple>();
            if (tuple.keyFacts.depth == 0 && !TryHashNumbers(tuple))
                return {};
            return {FindTuple(tuple), tuple.keyFacts.weight, tuple.keyFacts.hash};
        }
        if (key.Is<PyString>()) {
            const PyString& string = key.Get<PyString>();
            if (!string.hash)
                string.hash = HashText(string.str);
            const auto isEqual = [&string](const Value& stored) {
                return KnownEqualToString(stored, string);
            };
            return {Probe(*string.hash, isEqual), static_cast<std::uint32_t>(WeightOfText(string.str.size())),
                    *string.hash};
        }
        const std::optional<QuickKey> quick = AsQuickKey(key);
        return quick ? QuickFind{FindQuickly(key, quick->hash), quick->weight, quick->hash} : QuickFind{};
    }

    // Whether the table holds a key equal to the number, as FindNumber would find it.
    [[gnu::always_inline]] bool HoldsNumber(double number) const {
        if (const std::optional<bool> isHeld = HoldsSmallNumber(number))
            return *isHeld;
        return FindNumber(number) != NO_PLACE;
    }

    // The same told by the bits alone, for a small whole number; nothing for another number.
    [[gnu::always_inline]] std::optional<bool> HoldsSmallNumber(double number) const {
        if (const std::optional<SmallNumber> small = SmallNumberOf(number))
            return (smallNumbers[small->word] & small->bit) != 0;
        return std::nullopt;
    }

    // The same without a call, for a number. A boolean key hashes as its number, so every key equal to the
    // number has its hash.
    int FindNumber(double number) const {
        if (buckets.empty())
            return NO_PLACE;
        // The bits tell of a small number whether any key equals it.
        const std::optional<SmallNumber> small = SmallNumberOf(number);
        if (small && (smallNumbers[small->word] & small->bit) == 0)
            return NO_PLACE;
        const std::uint32_t hash = small ? small->hash : HashNumber(number);
        for (int place = buckets[hash & (buckets.size() - 1)]; place != NO_PLACE; place = links[place].next) {
            if (links[place].hash != hash)
                continue;
            if (IsNumberKey(KeyAt(place), number))
                return place;
        }
        return NO_PLACE;
    }

    // The place of the key, which is added when it is new.
    int Add(const Value& key) { return Add(key, HashKey(key)); }
    int Add(const Value& key, std::uint32_t hash);
    // The same for a key that Find has just not found.
    int AddNew(const Value& key, std::uint32_t hash);
    // The same where the table has room, which needs no memory; NO_PLACE where it has to grow first.
    [[gnu::always_inline]] int AddNewInRoom(const Value& key, std::uint32_t hash) {
        return cellsPerPlace == 2 ? TakePlaceInRoom(hash, key, Value::None()) : TakePlaceInRoom(hash, key);
    }

    void RemoveAt(int place);

    // The first place in use after this one, or NO_PLACE. Start a walk with NO_PLACE.
    int NextPlace(int place) const {
        const Value* key = cells.data() + static_cast<std::ptrdiff_t>((place + 1) * cellsPerPlace);
        for (const int end = static_cast<int>(links.size()); ++place < end; key += cellsPerPlace) {
            if (!key->IsUnassigned())
                return place;
        }
        return NO_PLACE;
    }

    const Value& KeyAt(int place) const { return cells[place * cellsPerPlace]; }
    std::vector<Value> Keys() const;

    std::span<Value> References() override { return {cells.data(), cells.size()}; }
    void Clear() override;

protected:
    // Only a set has these, whose places hold their keys alone.
    // What Add does for a number in a set, as one walk of its bucket that needs no memory and calls nothing:
    // true where the set holds the number or has had room for it. False, with nothing changed, where the set
    // has to grow first.
    [[gnu::always_inline]] bool AddNumberInRoom(double number) {
        // The bit of a small number tells whether the set holds it, without a walk of the bucket.
        const std::optional<SmallNumber> small = SmallNumberOf(number);
        std::uint32_t hash = 0;
        if (small) {
            std::uint64_t& bits = smallNumbers[small->word];
            if ((bits & small->bit) != 0)
                return true;
            // Set at once, so that the bits are done with before the place is taken; taken back below where
            // the set has to grow, as a set without buckets has to.
            bits |= small->bit;
            hash = small->hash;
        } else {
            if (buckets.empty())
                return false;
            hash = HashNumber(number);
            for (int place = BucketOf(hash); place != NO_PLACE; place = links[place].next) {
                if (links[place].hash == hash && IsNumberKey(KeyAt(place), number))
                    return true;
            }
        }
        int place = freePlace;
        if (place != NO_PLACE) {
            freePlace = links[place].next;
            // A free place's cell holds nothing to release.
            ReleaseQueue::OverwriteNumber(cells[place], number);
        } else {
            if (links.size() * BUCKETS_PER_PLACE == buckets.size()) {
                NoteGone(Value::Number(number));
                return false;
            }
            // Growing has made room for this.
            place = static_cast<int>(links.size());
            cells.PushIntoRoom(Value::Number(number));
            if (links.size() == links.capacity())
                __builtin_unreachable();
            links.emplace_back();
        }
        links[place] = {hash, std::exchange(BucketOf(hash), place)};
        ++count;
        ++version;
        return true;
    }

    // What RemoveAt does for a number that a set holds among other keys, as one walk of its bucket that calls
    // nothing. False, with nothing changed, where the set lacks the number or holds nothing else.
    [[gnu::always_inline]] bool RemoveNumberAmongOthers(double number) {
        // A table that holds keys has buckets.
        if (count < 2)
            return false;
        const std::optional<SmallNumber> small = SmallNumberOf(number);
        std::uint32_t hash = 0;
        if (small) {
            std::uint64_t& bits = smallNumbers[small->word];
            if ((bits & small->bit) == 0)
                return false;
            // Cleared at once, so that the bits are done with before the walk, which finds their key.
            bits &= ~small->bit;
            hash = small->hash;
        } else {
            hash = HashNumber(number);
        }
        for (int* link = &BucketOf(hash); *link != NO_PLACE; link = &links[*link].next) {
            const int place = *link;
            Value& key = cells[place];
            if (links[place].hash != hash || !IsNumberKey(key, number))
                continue;
            *link = std::exchange(links[place].next, freePlace);
            freePlace = place;
            --count;
            ++version;
            // A number or a truth, which holds nothing to release.
            ReleaseQueue::OverwriteUncounted(key, Value::Unassigned());
            return true;
        }
        // The bits never tell of a number that the walk misses, but nothing is changed here either way.
        NoteHeld(Value::Number(number));
        return false;
    }

    // A table this small lies wholly inside its object.
    static constexpr std::size_t FIRST_CAPACITY = 4;

    KeyTable(ObjectKind kind, std::size_t cellsPerPlace)
        : MutableObject(kind), cellsPerPlace(cellsPerPlace) {}

    // Each place's key, unassigned while it is free, followed in a dict by its value.
    TableCells<2 * FIRST_CAPACITY> cells;

    // A place for a new key of the hash, with the cells of the place (the key, and in a dict its value) as
    // given; NO_PLACE where the table has to grow first.
    template <typename... PlaceCells>
    [[gnu::always_inline]] int TakePlaceInRoom(std::uint32_t hash, const PlaceCells&... placeCells) {
        int place = freePlace;
        if (place != NO_PLACE) {
            freePlace = links[place].next;
            // The cells of a free place hold no object, which needs no release.
            Value* cell = &cells[place * sizeof...(PlaceCells)];
            ((new (cell++) Value(placeCells)), ...);
        } else {
            if (links.size() * BUCKETS_PER_PLACE == buckets.size())
                return NO_PLACE;
            // Growing has made room for this, so nothing below allocates.
            place = static_cast<int>(links.size());
            (cells.push_back_in_room(placeCells), ...);
            if (links.size() == links.capacity())
                __builtin_unreachable();
            links.emplace_back();
        }
        links[place] = {hash, std::exchange(BucketOf(hash), place)};
        NoteHeld(cells[place * sizeof...(PlaceCells)]);
        ++count;
        ++version;
        return place;
    }

    // The bit of a key's number among smallNumbers, where it is a whole number in their range: a number, or
    // a truth, which equals its number.
    struct SmallNumber {
        std::size_t word;
        std::uint64_t bit;
        std::uint32_t hash; // HashNumber's, looked up rather than worked out
    };
    static constexpr double LEAST_SMALL_NUMBER = -64;
    static constexpr double SMALL_NUMBER_COUNT = 128;
    static constexpr std::array<std::uint32_t, static_cast<std::size_t>(SMALL_NUMBER_COUNT)>
        SMALL_NUMBER_HASHES = [] {
            std::array<std::uint32_t, static_cast<std::size_t>(SMALL_NUMBER_COUNT)> hashes{};
            for (std::size_t index = 0; index < hashes.size(); ++index)
                hashes[index] = HashNumber(LEAST_SMALL_NUMBER + static_cast<double>(index));
            return hashes;
        }();

    [[gnu::always_inline]] static std::optional<SmallNumber> SmallNumberOf(double number) {
#if defined(__x86_64__)
        // The processor's conversion gives the least integer for NaN and for what is out of range, which the
        // range below leaves out, so the number needs no test of its own first.
        using Lanes = double __attribute__((vector_size(16)));
        const std::int32_t whole = __builtin_ia32_cvttsd2si(Lanes{number, 0});
#else
        // NaN fails the test of the range.
        if (!(number >= LEAST_SMALL_NUMBER && number < LEAST_SMALL_NUMBER + SMALL_NUMBER_COUNT))
            return std::nullopt;
        const auto whole = static_cast<std::int32_t>(number);
#endif
        const std::uint32_t index = static_cast<std::uint32_t>(whole) -
                                    static_cast<std::uint32_t>(static_cast<std::int32_t>(LEAST_SMALL_NUMBER));
        if (index >= static_cast<std::uint32_t>(SMALL_NUMBER_COUNT) || static_cast<double>(whole) != number)
            return std::nullopt;
        return SmallNumber{index / 64, std::uint64_t{1} << (index % 64), SMALL_NUMBER_HASHES[index]};
    }

    [[gnu::always_inline]] static std::optional<SmallNumber> SmallNumberOf(const Value& key) {
        return key.IsNumber() ? SmallNumberOf(key.AsNumber()) : std::nullopt;
    }

    [[gnu::always_inline]] void NoteHeld(const Value& key) {
        if (const std::optional<SmallNumber> small = SmallNumberOf(key))
            smallNumbers[small->word] |= small->bit;
    }

    [[gnu::always_inline]] void NoteGone(const Value& key) {
        if (const std::optional<SmallNumber> small = SmallNumberOf(key))
            smallNumbers[small->word] &= ~small->bit;
    }

private:
    static constexpr std::size_t BUCKETS_PER_PLACE = 4;

    struct Link {
        std::uint32_t hash = 0;
        int next = NO_PLACE; // In the same bucket, or among the free places.
    };

    // The place whose key `isEqual` to the one sought, among those of its hash.
    template <typename IsEqual>
    [[gnu::always_inline]] int Probe(std::uint32_t hash, IsEqual isEqual) const {
        if (buckets.empty())
            return NO_PLACE;
        for (int place = buckets[hash & (buckets.size() - 1)]; place != NO_PLACE; place = links[place].next) {
            if (links[place].hash != hash)
                continue;
            const std::optional<bool> isFound = isEqual(KeyAt(place));
            if (!isFound)
                return NOT_SURE;
            if (*isFound)
                return place;
        }
        return NO_PLACE;
    }

    // Whether the key is the number, or the truth that equals it.
    [[gnu::always_inline]] static bool IsNumberKey(const Value& key, double number) {
        return key.IsDouble() ? key.AsDouble() == number : key.IsBool() && key.AsNumber() == number;
    }

    void Grow();
    int& BucketOf(std::uint32_t hash) { return buckets[hash & (buckets.size() - 1)]; }

    boost::container::small_vector<int, FIRST_CAPACITY * BUCKETS_PER_PLACE> buckets;
    boost::container::small_vector<Link, FIRST_CAPACITY> links;
    std::size_t cellsPerPlace;
    std::size_t count = 0;
    int freePlace = NO_PLACE;
    std::uint32_t version = 0;
    std::array<std::uint64_t, 2> smallNumbers{};
};

class PyDict final : public KeyTable {
public:
    static constexpr ObjectKind KIND = ObjectKind::Dict;

    PyDict() : KeyTable(KIND, 2) {}

    Value& ValueAt(int place) { return cells[place * 2 + 1]; }
    const Value& ValueAt(int place) const { return cells[place * 2 + 1]; }

    // AddNewInRoom with the key's value.
    [[gnu::always_inline]] int AddEntryInRoom(const Value& key, std::uint32_t hash, const Value& value) {
        return TakePlaceInRoom(hash, key, value);
    }

    // Whoever stores into a dict that a script can already see tells Heap::NoteStore.
    void Set(const Value& key, Value value) { ValueAt(Add(key)) = std::move(value); }

    std::vector<std::pair<Value, Value>> Entries() const;
    Value ShallowCopy() const;
};

// Unlike a dict, a set forgets its freed places when its last element goes.
class PySet final : public KeyTable {
public:
    static constexpr ObjectKind KIND = ObjectKind::Set;

    PySet() : KeyTable(KIND, 1) {}

    using KeyTable::AddNumberInRoom;
    using KeyTable::RemoveNumberAmongOthers;
};

// The dict or set that a value is, else null.
inline KeyTable* AsKeyTable(const Value& value) {
    if (!value.IsObject())
        return nullptr;
    IPyObject* object = value.AsObject();
    const bool isTable = object->Kind() == PyDict::KIND || object->Kind() == PySet::KIND;
    return isTable ? static_cast<KeyTable*>(object) : nullptr;
}

} // namespace qeld
