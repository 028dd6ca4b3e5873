/*
 * Reads and writes variables that live in scopes, and the members of modules and bags. Scoped
 * instructions find a slot by counting levels up, while others search by name, and a failed search
 * ends in FailUndefined, which looks through the code files for a better message. Along with most
 * values goes a static flag: Produce leaves it in the stack's isExpressionStatic, where a later
 * store or member access reads it, so the order of instructions matters.
 */
#include "script/machine/names.h"

#include "engine/base/text/unicode.h"
#include "script/code_file.h"
#include "script/syntax/nodes.h"
#include "script/values/py_const_bag.h"
#include "script/values/sequences.h"

namespace qeld {
namespace {

// A function of that name in some file makes for a more helpful message.
[[noreturn]] void FailUndefined(const Step& step, const std::u16string& name) {
    const std::shared_ptr<const CodeFiles>& files = step.machine.files;
    // The first file whose last parse has such a function decides the message. Without any files
    // the loop is empty and the plain error below is thrown.
    for (const auto& file : files ? files->All() : std::vector<std::shared_ptr<CodeFile>>()) {
        if (!file->LastParse().parsedFunctions->contains(name))
            continue;
        const std::u16string fileName = engine::ToUtf16(file->FileName());
        if (file == step.executing->owner->File())
            throw ExecuteException("error_call_before_def", {name, fileName});
        // A module bound under the file's name means that the import is there and only the access
        // through it is lacking.
        const std::optional<Binding> imported = step.frame->globals->Find(fileName);
        const bool isImported = imported && imported->value.Is<PyModule>();
        throw ExecuteException(isImported ? "error_missing_module_access" : "error_missing_import",
                               {name, fileName});
    }
    throw ExecuteException("error_name_not_defined", {name});
}

// The nearest scope in which the name has a value, else the globals.
Scope& ScopeWith(const Step& step, const std::u16string& name) {
    // The outermost scope is returned even if it lacks the name, so a load must still check its
    // Find, and a store by name lands there.
    Scope* scope = step.frame->scope;
    while (scope->Parent() && !scope->Find(name))
        scope = scope->Parent();
    return *scope;
}

void Produce(Step& step, const Instruction& in, Binding binding) {
    step.Register(in.a) = std::move(binding.value);
    step.stack.isExpressionStatic = binding.isStatic;
}

const ValueNode& MemberName(const Instruction& in) {
    return *in.owner->Slot(1).As<ValueNode>();
}

// Fails for anything but a module: bags can be read through LoadMember, but not changed.
PyModule& ModuleToChange(Step& step, const Instruction& in) {
    const Value& object = step.Operand(in.b);
    if (!object.Is<PyModule>())
        step.FailAtOwner(ExecuteException("error_attribute_on_non_module", {object}));
    return object.Get<PyModule>();
}

} // namespace

void CheckAssigned(const Value& local, const std::u16string& name) {
    if (local.IsUnassigned())
        throw ExecuteException("error_use_before_assign", {name});
}

void LoadVariable(Step& step, const Instruction& in) {
    const std::u16string& name = in.owner->As<ValueNode>()->value;
    if (in.op == Op::LoadScoped) {
        // in.c is the number of levels up and in.b the slot there. A slot exists before its
        // variable has a value, hence the check.
        const Scope& scope = ScopeAbove(*step.frame->scope, in.c);
        CheckAssigned(scope.At(in.b), name);
        return Produce(step, in, {scope.At(in.b), scope.IsStatic(in.b)});
    }
    std::optional<Binding> binding =
        (in.op == Op::LoadGlobal ? *step.frame->globals : ScopeWith(step, name)).Find(name);
    if (!binding)
        FailUndefined(step, name);
    Produce(step, in, *std::move(binding));
}

void StoreVariable(Step& step, const Instruction& in) {
    const Value& value = step.Operand(in.a);
    // AsMarked takes the flag that evaluating the right side left behind; otherwise the
    // instruction fixes it.
    const bool isStatic = in.staticness == Staticness::AsMarked ? step.stack.isExpressionStatic
                                                                : in.staticness == Staticness::Yes;
    if (in.op == Op::StoreByName) {
        const std::u16string& name = step.Operand(in.b).Get<PyString>().str;
        ScopeWith(step, name).ImportVar(name, {value, isStatic});
    } else {
        Scope& scope = in.op == Op::StoreGlobal ? *step.frame->globals : ScopeAbove(*step.frame->scope, in.c);
        scope.Set(in.b, value, isStatic);
    }
}

// For an object that is neither bag nor module it returns with nothing written, charged or jumped,
// so the instructions that follow must deal with the object. Otherwise it jumps past them by in.c.
void LoadMember(Step& step, const Instruction& in) {
    const Value& object = step.Operand(in.b);
    const auto* bag = object.As<PyConstBag>();
    if (!bag && !object.Is<PyModule>())
        return;

    // Kept in a local because Produce overwrites the mark with that of the member.
    const bool isObjectStatic = step.stack.isExpressionStatic;
    step.Charge(isObjectStatic ? 0 : 1);
    const ValueNode& name = MemberName(in);
    Binding member = bag ? Binding{bag->Evaluate(name.value, name.Span()), true}
                         : object.Get<PyModule>().Export(name.value, name.Span());
    // A member is static only if its object is too: a static export reached through a non-static
    // object is not.
    member.isStatic &= isObjectStatic;
    Produce(step, in, std::move(member));
    step.JumpBy(in.c);
}

// Unlike LoadMember, neither charges nor touches the static mark.
void PeekMember(Step& step, const Instruction& in) {
    step.Register(in.a) = ModuleToChange(step, in).Export(MemberName(in).value, MemberName(in).Span()).value;
}

void SetMember(Step& step, const Instruction& in) {
    // A member set from outside is stored as non-static, whatever the value's own mark was.
    ModuleToChange(step, in).Globals().ImportVar(MemberName(in).value, {step.Operand(in.a), false});
    step.Charge(step.stack.isExpressionStatic ? 0 : 1);
}

Value BindMethod(const Value& receiver, const Value& function) {
    if (!function.IsFunction())
        throw ExecuteException("error_unknown_method");
    return Value::Make<PyFunction>(function, receiver);
}

void ImportMember(Step& step, const Instruction& in) {
    const std::u16string& name = step.Operand(in.c).Get<PyString>().str;
    Produce(step, in, step.Operand(in.b).Get<PyModule>().Export(name, in.owner->Span()));
}

void ImportAll(Step& step, const PyModule& module) {
    const Scope& source = module.Globals();
    for (int slot = 0, count = source.SlotCount(); slot < count; ++slot) {
        const std::u16string name = source.names->NameOf(slot);
        // Slots without a value and names with a leading underscore stay behind; the others keep
        // their static flag.
        if (!source.At(slot).IsUnassigned() && !name.starts_with(u'_'))
            step.frame->globals->ImportVar(name, {source.At(slot), source.IsStatic(slot)});
    }
}

} // namespace qeld
