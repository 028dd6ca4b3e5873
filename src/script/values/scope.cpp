/*
 * Keeps variables in numbered slots, with the numbers given by a table of names, and builds the
 * functions and module lookups that rest on them. An unassigned slot counts as a missing name
 * throughout, so Find, CountAssigned and Export agree on what exists.
 */
#include "script/values/scope.h"

#include "engine/base/text/unicode.h"
#include "script/builtins/builtin_functions.h"
#include "script/values/execute_exception.h"

#include <algorithm>

namespace qeld {

std::optional<Binding> Scope::Find(const std::u16string& name) const {
    // The table may know more names than this scope has slots, so the slot is checked before it is
    // read.
    const std::optional<int> slot = names->Find(name);
    if (!slot || *slot >= SlotCount() || At(*slot).IsUnassigned())
        return std::nullopt;
    return Binding{At(*slot), IsStatic(*slot)};
}

void Scope::ImportVar(const std::u16string& name, const Binding& binding) {
    const int slot = names->Add(name);
    if (slot >= SlotCount()) {
        // The first cell is no variable's slot, so cells is one longer than staticFlags: five
        // names need 6 cells and 5 flags.
        cells.resize(names->Count() + 1, Value::Unassigned());
        staticFlags.resize(names->Count());
    }
    Set(slot, binding.value, binding.isStatic);
}

std::size_t Scope::CountAssigned() const {
    return SlotCount() - std::count_if(cells.begin() + 1, cells.end(), std::mem_fn(&Value::IsUnassigned));
}

// Carries over the static flags but no values. The copy needs room for at least as many flags, as
// std::copy does not grow its target.
Value Scope::BlankCopy(std::shared_ptr<VariableNames> copyNames) const {
    Value copy = Value::Make<Scope>(std::move(copyNames), Value::None());
    std::copy(staticFlags.begin(), staticFlags.end(), copy.Get<Scope>().staticFlags.begin());
    return copy;
}

void Scope::Clear() {
    std::ranges::fill(cells, Value::Unassigned());
}

PyFunction::PyFunction(std::shared_ptr<const std::u16string> functionName, const CodeBlock& code,
                       Scope& parentScope, int plainArgumentCount)
    : IPyObject(KIND),
      functionName(std::move(functionName)),
      code(&code),
      plainArgumentCount(plainArgumentCount),
      held{Value::Of(parentScope), Value::Unassigned()} {}

PyFunction::PyFunction(const Value& function, Value receiver)
    : IPyObject(KIND), builtin(function.AsBuiltin()) {
    // The receiver of a function that is already bound is not taken over; the new one replaces it.
    if (const auto* original = function.As<PyFunction>()) {
        builtin = original->builtin;
        functionName = original->functionName;
        code = original->code;
        held[PARENT_SCOPE] = original->held[PARENT_SCOPE];
    }
    held[METHOD_OBJECT] = std::move(receiver);
}

std::u16string FunctionName(const Value& function) {
    const auto* object = function.As<PyFunction>();
    const Builtin* builtin = object ? object->builtin : function.AsBuiltin();
    return builtin ? engine::ToUtf16(builtin->functionName) : *object->functionName;
}

Binding PyModule::Export(const std::u16string& name, SourceSpan span) const {
    if (std::optional<Binding> member = Globals().Find(name))
        return *std::move(member);
    throw ExecuteException("error_invalid_const", {moduleName + u'.' + name}, span);
}

} // namespace qeld
