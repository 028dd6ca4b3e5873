/*
 * Copies graphs of values with a worklist. Copier hands out an empty copy at the first sight of an
 * object and queues the original, then fills plain cells, and last fills dicts and sets. Within
 * one run it leaves unchangeable values shared; for another run it also rebuilds leaves, name
 * tables and programs. SealedValue builds on the second kind: it keeps such a copy with a heap of
 * its own, and makes a further one at every Open.
 */
#include "script/runtime/deep_copy.h"

#include "script/compiler/loaded_program.h"
#include "script/values/py_const_bag.h"
#include "script/values/py_drone_handle.h"
#include "script/values/sequences.h"
#include "script/values/tables.h"

#include <boost/unordered/unordered_flat_map.hpp>

#include <algorithm>
#include <map>
#include <mutex>

namespace qeld {
namespace {

enum class Destination { SameRun, OtherRun };

// One copy operation, without recursion: every object first gets an empty copy, and is filled later.
class Copier {
public:
    Copier(Heap& heap, Destination destination)
        : heap(heap), sharesNothing(destination == Destination::OtherRun) {}

    std::vector<Value> Copy(std::span<const Value> values) {
        std::vector<Value> result;
        for (const Value& value : values)
            result.push_back(CopyOf(value));
        // FillCells queues objects as it meets them, so the list grows during this loop. The index
        // and the fresh size reach the new entries, where an iterator would be invalidated.
        for (std::size_t i = 0; i < originals.size(); ++i)
            FillCells(*originals[i]);

        // Keys are hashed by their contents, so tables come when everything else is complete.
        for (IPyObject* original : originals)
            FillTable(*original);
        return result;
    }

private:
    Value CopyOf(const Value& value) {
        if (!value.CanHoldReferences())
            return sharesNothing ? CopyLeaf(value) : value;
        if (!sharesNothing && (value.Is<PyDroneHandle>() || IsFlatTuple(value)))
            return value;
        // The lookup goes by identity, which keeps sharing and ends cycles: a list that contains
        // itself finds its own copy on the second visit.
        if (const auto known = copies.find(value.AsObject()); known != copies.end())
            return known->second;
        originals.push_back(value.AsObject());
        return copies.emplace(value.AsObject(), EmptyCopy(value)).first->second;
    }

    // Such a tuple, say (1, 2), can stay shared within a run because nothing in it can change. (1,
    // [2]) reaches a list and has to be copied.
    static bool IsFlatTuple(const Value& value) {
        return value.Is<PyTuple>() && std::ranges::none_of(ArrayOf(value), &Value::CanHoldReferences);
    }

    Value EmptyCopy(const Value& value) {
        const std::size_t cellCount = value.AsObject()->References().size();
        heap.NoteWork(static_cast<double>(cellCount));
        switch (value.AsObject()->Kind()) {
        case ObjectKind::Tuple: return PyTuple::OfNones(cellCount);
        case ObjectKind::List: return Tracked(Value::Make<PyList>(std::vector<Value>(cellCount)));
        case ObjectKind::Dict: return Tracked(Value::Make<PyDict>());
        case ObjectKind::Set: return Tracked(Value::Make<PySet>());
        case ObjectKind::Scope: return Tracked(value.Get<Scope>().BlankCopy(NamesFor(value.Get<Scope>())));
        case ObjectKind::Function: return EmptyFunction(value);
        case ObjectKind::Module: return EmptyModule(value.Get<PyModule>());
        // Within one run CopyOf has already returned drone handles, so this serves copies for
        // another run. A new kind of container needs its own case above, as the value is read here
        // as a drone handle.
        default:
            return Tracked(Value::Make<PyDroneHandle>(value.Get<PyDroneHandle>().id,
                                                      value.Get<PyDroneHandle>().generation));
        }
    }

    Value Tracked(Value copy) {
        heap.Track(*static_cast<MutableObject*>(copy.AsObject()));
        return copy;
    }

    std::shared_ptr<VariableNames> NamesFor(const Scope& scope) {
        if (!sharesNothing)
            return scope.names;
        // Scopes that shared a name table share its copy too; the map gives a null pointer at the
        // first request for a table.
        std::shared_ptr<VariableNames>& copy = names[scope.names.get()];
        return copy ? copy : copy = std::make_shared<VariableNames>(*scope.names);
    }

    // Runs rewrite their code, so another run needs its own. Lowering again gives the same slots.
    Value EmptyFunction(const Value& value) {
        const PyFunction& function = value.Get<PyFunction>();
        if (!sharesNothing || !function.code)
            return Value::Make<PyFunction>(value, Value::None());
        const LoadedProgram& original = *function.code->program;
        std::shared_ptr<LoadedProgram>& program = programs[&original];
        if (!program)
            program = std::make_shared<LoadedProgram>(original.source, original.firstHandler);
        // FillCells later overwrites every reference cell of the new function with a copy.
        return program->NewFunction(function.code->number, function.ParentScope());
    }

    static Value EmptyModule(const PyModule& module) {
        Value copy = Value::Make<PyModule>(module.moduleName, Value::None());
        // The flag is no reference cell, so FillCells would not carry it over.
        copy.Get<PyModule>().fullyInitialized = module.fullyInitialized;
        return copy;
    }

    // For a table this only starts the copies of its keys and values.
    void FillCells(IPyObject& original) {
        // Held by value because CopyOf can insert into the flat map, which may move its entries.
        const Value copy = copies.at(&original);
        const std::span<const Value> cells = original.References();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            Value cell = CopyOf(cells[i]);
            if (!AsKeyTable(copy))
                copy.AsObject()->References()[i] = std::move(cell);
        }
    }

    // The objects have their copies by now, so CopyOf finds them. A key must be complete before it
    // is hashed: a copied (1, 2) set too early would be hashed as (None, None).
    void FillTable(IPyObject& original) {
        const Value copy = copies.at(&original);
        if (auto* dict = copy.As<PyDict>()) {
            for (const auto& [key, value] : static_cast<PyDict&>(original).Entries())
                dict->Set(CopyOf(key), CopyOf(value));
        } else if (auto* set = copy.As<PySet>()) {
            for (const Value& element : static_cast<PySet&>(original).Keys())
                set->Add(CopyOf(element));
        }
    }

    Heap& heap;
    const bool sharesNothing;
    std::vector<IPyObject*> originals;
    boost::unordered_flat_map<IPyObject*, Value> copies;
    std::map<const VariableNames*, std::shared_ptr<VariableNames>> names;
    std::map<const LoadedProgram*, std::shared_ptr<LoadedProgram>> programs;
};

Value CopyOne(const Value& value, Heap& heap, Destination destination) {
    return Copier(heap, destination).Copy({&value, 1}).front();
}

} // namespace

std::vector<Value> DeepCopy(std::span<const Value> values, Heap& heap) {
    return Copier(heap, Destination::SameRun).Copy(values);
}

Value DeepCopy(const Value& value, Heap& heap) {
    return CopyOne(value, heap, Destination::SameRun);
}

Value CopyLeaf(const Value& value) {
    if (const auto* string = value.As<PyString>())
        return Value::String(string->str);
    if (const auto* range = value.As<PyRange>())
        return Value::Make<PyRange>(range->start, range->end, range->step);
    if (const auto* bag = value.As<PyConstBag>())
        return Value::Make<PyConstBag>(bag->memberKind, bag->elements, bag->hiddenElements);
    return value;
}

struct SealedValue::Contents {
    mutable std::mutex lock; // Reading values changes their counts.
    // Declared before the value, so that the value is destroyed first.
    Heap heap;
    Value value;
};

SealedValue::SealedValue(const Value& value) {
    auto sealed = std::make_shared<Contents>();
    sealed->value = CopyOne(value, sealed->heap, Destination::OtherRun);
    contents = std::move(sealed);
}

Value SealedValue::Open(Heap& heap) const {
    const std::scoped_lock guard(contents->lock);
    // Copying as for the same run would hand the opener strings and other leaves that the sealed
    // value still holds.
    return CopyOne(contents->value, heap, Destination::OtherRun);
}

} // namespace qeld
