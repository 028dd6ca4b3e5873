// Variables that outlive a call, and the values that refer to them: functions and modules.
#pragma once

#include "script/values/source_span.h"
#include "script/values/value.h"

#include <boost/container/small_vector.hpp>
#include <boost/unordered/unordered_flat_map.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace qeld {

struct CodeBlock;

// The slots of the variables of one function or file; all its scopes share them.
class VariableNames {
public:
    // A new name gets the next slot.
    int Add(const std::u16string& name) {
        const auto [entry, isNew] = slots.try_emplace(name, Count());
        if (isNew)
            names.push_back(name);
        return entry->second;
    }

    std::optional<int> Find(const std::u16string& name) const {
        const auto entry = slots.find(name);
        return entry == slots.end() ? std::nullopt : std::optional(entry->second);
    }

    const std::u16string& NameOf(int slot) const { return names[slot]; }
    int Count() const { return static_cast<int>(names.size()); }

private:
    std::vector<std::u16string> names;
    boost::unordered_flat_map<std::u16string, int> slots;
};

// A variable's value, and whether it was bound unconditionally: by the builtin table, or by a `def`
// or `import` outside any branch or loop.
struct Binding {
    Value value;
    bool isStatic = false;
};

// The globals of a file, or the locals of a call that closures may capture.
class Scope final : public MutableObject {
public:
    static constexpr ObjectKind KIND = ObjectKind::Scope;

    // Every variable starts unassigned. The parent is None for the globals of a file.
    Scope(std::shared_ptr<VariableNames> names, Value parent)
        : MutableObject(KIND),
          names(std::move(names)),
          cells(this->names->Count() + 1, Value::Unassigned()),
          staticFlags(this->names->Count()) {
        cells.front() = std::move(parent);
    }

    Scope* Parent() const { return static_cast<Scope*>(cells.front().AsObject()); }
    // For a scope that is known to have a parent, such as one that a function's code names levels above.
    Scope& KnownParent() const { return cells.front().Get<Scope>(); }
    int SlotCount() const { return static_cast<int>(staticFlags.size()); }

    const Value& At(int slot) const { return cells[slot + 1]; }
    bool IsStatic(int slot) const { return staticFlags[slot]; }

    // The cell into which the slot's new value goes.
    Value& Rebind(int slot, bool isStatic) {
        staticFlags[slot] = isStatic;
        return cells[slot + 1];
    }

    void Set(int slot, const Value& value, bool isStatic) { Rebind(slot, isStatic) = value; }

    // In this scope only; none for a variable without a value.
    std::optional<Binding> Find(const std::u16string& name) const;

    // Binds in this scope only, also a name that its code never mentions.
    void ImportVar(const std::u16string& name, const Binding& binding);

    std::size_t CountAssigned() const;

    // The same slots and flags, with every value and the parent still to be filled in.
    Value BlankCopy(std::shared_ptr<VariableNames> copyNames) const;

    std::span<Value> References() override { return {cells.data(), cells.size()}; }
    void Clear() override;

    const std::shared_ptr<VariableNames> names;

private:
    static constexpr std::size_t USUAL_SIZE = 8;

    boost::container::small_vector<Value, USUAL_SIZE> cells; // The parent, then the variables.
    boost::container::small_vector<bool, USUAL_SIZE> staticFlags;
};

// A user function, or any function with a receiver bound to it. A plain builtin needs no object.
class PyFunction final : public IPyObject {
public:
    static constexpr ObjectKind KIND = ObjectKind::Function;

    // `plainArgumentCount` is the code's own (CodeBlock::plainArgumentCount).
    PyFunction(std::shared_ptr<const std::u16string> functionName, const CodeBlock& code, Scope& parentScope,
               int plainArgumentCount);

    // A copy of a function value that passes the receiver as its first argument.
    PyFunction(const Value& function, Value receiver);

    Scope& ParentScope() const { return held[PARENT_SCOPE].Get<Scope>(); }

    // Unassigned when there is none.
    const Value& MethodObject() const { return held[METHOD_OBJECT]; }

    std::span<Value> References() override { return held; }

    // Either the builtin is set, or the name and the code are.
    const Builtin* builtin = nullptr;
    std::shared_ptr<const std::u16string> functionName;
    const CodeBlock* code = nullptr;
    // For a function of the program without a receiver, the count of arguments with which a call may lay
    // the frame of the code straight over them; NO_PLAIN_CALL for any other function. A call site tells
    // its usual callee by this one look.
    static constexpr int NO_PLAIN_CALL = -1;
    int plainArgumentCount = NO_PLAIN_CALL;

private:
    enum { PARENT_SCOPE, METHOD_OBJECT };

    std::array<Value, 2> held;
};

// The value must be a function.
std::u16string FunctionName(const Value& function);

// An imported file. Its members are the very globals that its functions use.
class PyModule final : public IPyObject {
public:
    static constexpr ObjectKind KIND = ObjectKind::Module;

    PyModule(std::u16string moduleName, Value globals)
        : IPyObject(KIND), moduleName(std::move(moduleName)), globals(std::move(globals)) {}

    Scope& Globals() const { return globals.Get<Scope>(); }

    // Fails with "error_invalid_const" at the span.
    Binding Export(const std::u16string& name, SourceSpan span) const;

    std::span<Value> References() override { return {&globals, 1}; }

    const std::u16string moduleName;
    bool fullyInitialized = false;

private:
    Value globals;
};

} // namespace qeld
