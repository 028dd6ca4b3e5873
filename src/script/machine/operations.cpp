/*
 * Applies operators, conditions and indexing to values, and reports with each result what it
 * costs. ApplyBinary and GetValueToAssign try numbers first and then joining, but differ on lists:
 * `+` builds a new list, while `+=` extends the one at hand. TestPair adds its steps to the
 * caller's counter, so that a chain of comparisons can sum them. Operands that do not fit throw an
 * ExecuteException, which names the operator where that helps.
 */
#include "script/machine/operations.h"

#include "script/machine/script_host.h"
#include "script/values/execute_exception.h"
#include "script/values/operations/comparison.h"
#include "script/values/operations/indexing.h"
#include "script/values/operations/iteration.h"
#include "script/values/scope.h"
#include "script/values/sequences.h"
#include "script/values/tables.h"

namespace qeld {
namespace {

// A function where a value belongs is nearly always a call without its brackets.
void RefuseFunction(Operator op, const Value& operand) {
    if (operand.IsFunction())
        throw ExecuteException("error_function_in_operator", {FunctionName(operand), TextOf(op)});
}

void RefuseZero(const Value& divisor) {
    // A divisor that is no number passes, so that the caller can report its type instead.
    if (divisor.IsNumber() && divisor.AsNumber() == 0)
        throw ExecuteException("error_division_by_zero");
}

// Returns how many elements were added.
std::size_t Extend(std::vector<Value>& elements, const Value& iterable) {
    // Collected into a vector of its own first, so a list can extend itself: [1, 2] becomes [1, 2,
    // 1, 2]. The size limit is checked before the insertion, so a refused extension leaves the
    // elements unchanged.
    std::vector<Value> added = ElementsOf(iterable);
    CheckSizeLimit(elements.size() + added.size());
    elements.insert(elements.end(), std::make_move_iterator(added.begin()),
                    std::make_move_iterator(added.end()));
    return added.size();
}

// Costs the length of the result. None unless both are strings or both are tuples.
std::optional<Outcome> Join(const Value& left, const Value& right) {
    if (left.Is<PyString>() && right.Is<PyString>()) {
        const std::u16string& head = left.Get<PyString>().str;
        const std::u16string& tail = right.Get<PyString>().str;
        CheckSizeLimit(head.size() + tail.size());
        return Outcome{Value::Make<PyString>(head, tail), static_cast<double>(head.size() + tail.size())};
    }
    if (left.Is<PyTuple>() && right.Is<PyTuple>()) {
        std::vector<Value> elements = ElementsOf(left);
        Extend(elements, right);
        return Outcome{PyTuple::From(elements), static_cast<double>(elements.size())};
    }
    return std::nullopt;
}

// A list takes any sequence on its right; all else is left to Join. Both operands stay as they
// are, and the cost is the length of the result: two elements and three cost 5.
std::optional<Outcome> Concatenate(const Value& left, const Value& right) {
    const std::optional<IPySequence> tail = IPySequence::Of(right);
    if (!left.Is<PyList>() || !tail)
        return Join(left, right);
    const auto cost = static_cast<double>(left.Get<PyList>().list.size() + tail->Count());
    std::vector<Value> elements = ElementsOf(left);
    Extend(elements, right);
    return Outcome{Value::Make<PyList>(std::move(elements)), cost};
}

// Returns the same list, so every other reference to it sees the new elements. Only those added
// are charged and reported to the heap: adding 2 to a list of 100 costs 2, where Concatenate would
// cost 102.
Outcome ExtendInPlace(const Value& list, const Value& iterable, Heap& heap) {
    PyList& target = list.Get<PyList>();
    const std::size_t added = Extend(target.list, iterable);
    for (const Value& element : std::span(target.list).last(added))
        heap.NoteStore(target, element);
    return {list, static_cast<double>(added)};
}

Outcome CalculateWith(Operator op, const Value& left, const Value& right) {
    return {Value::Number(Calculate(op, left.AsNumber(), right.AsNumber())), 1};
}

} // namespace

bool IsTrueCondition(const Value& value, const IScriptHost& host) {
    if (value.IsFunction() && host.IsForgottenCallAnError())
        throw ExecuteException("error_function_as_condition", {FunctionName(value)});
    return IsTrueValue(value);
}

Value ApplyUnary(Operator op, const Value& operand, const IScriptHost& host) {
    // Comes before the checks below because `not` takes any value that can be a condition, not
    // just numbers.
    if (op == Operator::Not)
        return Value::Bool(!IsTrueCondition(operand, host));
    RefuseFunction(op, operand);
    if (!operand.IsNumber())
        throw ExecuteException("error_bad_unary_operator", {TextOf(op), operand});
    return op == Operator::Add ? operand : Value::Number(-operand.AsNumber());
}

Outcome ApplyBinary(Operator op, const Value& left, const Value& right) {
    RefuseFunction(op, left);
    RefuseFunction(op, right);
    // Zero is refused before the types are looked at, so a string divided by 0 reports the
    // division.
    if (Divides(op))
        RefuseZero(right);
    if (left.IsNumber() && right.IsNumber())
        return CalculateWith(op, left, right);
    // Joining two empty strings would cost 0; it is raised to 1.
    if (std::optional<Outcome> joined = op == Operator::Add ? Concatenate(left, right) : std::nullopt)
        return {std::move(joined->value), std::max(1.0, joined->cost)};
    throw ExecuteException("error_bad_bin_operator", {TextOf(op), left, right});
}

Outcome GetValueToAssign(const Value& before, const Value& rhsValue, Operator op, Heap& heap) {
    if (op == Operator::Divide || op == Operator::FloorDivide)
        RefuseZero(rhsValue);
    if (before.IsNumber() && rhsValue.IsNumber())
        return CalculateWith(op, before, rhsValue);

    const std::string sign = std::string(TextOf(op)) + '=';
    if (op != Operator::Add)
        throw ExecuteException("error_arith_assign_not_used_on_number", {sign});
    // Wider than `+`, which wants a sequence: anything iterable can extend a list.
    if (before.Is<PyList>() && IsIterable(rhsValue))
        return ExtendInPlace(before, rhsValue, heap);
    if (std::optional<Outcome> joined = Join(before, rhsValue))
        return *std::move(joined);
    throw ExecuteException("error_bad_bin_operator", {sign, before, rhsValue});
}

bool TestPair(Operator op, const Value& left, const Value& right, int& steps, const IScriptHost& host) {
    // Ordering refuses functions in any case, the other operators only if the host treats a
    // forgotten call as an error. If both sides are functions, the left one is named.
    if ((left.IsFunction() || right.IsFunction()) && (IsOrdering(op) || host.IsForgottenCallAnError()))
        RefuseFunction(op, left.IsFunction() ? left : right);
    // DeepCompare reduces the pair to a number, and the operator is then applied to that number
    // and 0.
    if (IsOrdering(op))
        return CompareNumbers(op, CodeUtilities::DeepCompare(left, right, TextOf(op), steps), 0);
    // Comparing with the operator flips the answer for NotEqual: an equal pair gives true ==
    // false, so false.
    if (op == Operator::Equal || op == Operator::NotEqual)
        return PyEquals(left, right, steps) == (op == Operator::Equal);
    // What remains is membership, which needs a key table or a sequence on the right.
    if (!AsKeyTable(right) && !IPySequence::Of(right))
        throw ExecuteException("error_bad_unary_operator", {TextOf(op), right});
    return PyContains(right, left, steps) == (op == Operator::In);
}

// Takes one index for a plain lookup and several for a slice. The steps that the lookup counts
// become the cost.
Outcome ApplyIndex(const Value& container, std::span<const Value> indices) {
    RefuseFunction(Operator::Index, container);
    if (!IPyIndexable::IsIndexable(container))
        throw ExecuteException("error_index_on_non_indexable", {container});
    int steps = 0;
    Value value = IPyIndexable::At(container, indices, steps);
    return {std::move(value), static_cast<double>(steps)};
}

} // namespace qeld
