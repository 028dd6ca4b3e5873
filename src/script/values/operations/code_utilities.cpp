/*
 * Turns script values, numbers and message keys into text for display. ToNiceString and
 * ToShortString both run a Printer, whose constructor walks the value recursively and appends to
 * one string until a limit is passed; the first then refuses an oversized text, the second cuts
 * it. Numbers go through FormatNumber, except the bounds and step of a range, which use
 * GeneralNumber. MessageArgument renders its value on construction, so LocalizeAndFormat only
 * deals with finished text.
 */
#include "script/values/operations/code_utilities.h"

#include "core/localization/localizer.h"
#include "engine/base/text/format.h"
#include "engine/base/text/unicode.h"
#include "script/values/execute_exception.h"
#include "script/values/py_const_bag.h"
#include "script/values/py_drone_handle.h"
#include "script/values/scope.h"
#include "script/values/sequences.h"
#include "script/values/stop_poll.h"
#include "script/values/tables.h"

#include <boost/unordered/unordered_flat_set.hpp>
#include <fmt/format.h>

namespace qeld {
namespace {

constexpr int MAX_PRINT_DEPTH = 100;
constexpr std::size_t SHORT_TEXT_LIMIT = 500;

// Up to 15 significant digits, with an exponent where that is shorter.
std::string GeneralNumber(double number) {
    if (!std::isfinite(number))
        return engine::ToUtf8(CodeUtilities::FormatNumber(number));
    // Adding 0.0 turns -0.0 into 0.0, so a bound never prints as "-0". 1e20 comes out as "1E+20".
    return fmt::format("{:.15G}", number + 0.0);
}

std::string RangeText(const PyRange& range) {
    const std::string bounds = GeneralNumber(range.start) + ',' + GeneralNumber(range.end);
    // A step of 1 is left out: "range(0,5)", but "range(0,5,2)".
    return range.step == 1 ? fmt::format("range({})", bounds)
                           : fmt::format("range({},{})", bounds, GeneralNumber(range.step));
}

// For a value that is neither a number nor a string and has no elements to print.
std::u16string PlainText(const Value& value) {
    if (value.IsBool())
        return value.AsNumber() != 0 ? u"True" : u"False";
    if (value.IsDirection())
        return engine::ToUtf16(GridDirectionMethods::GetName(value.AsDirection()));
    if (const PyAsset* asset = value.AsAsset())
        return engine::ToUtf16(
            fmt::format("{}.{}", BagName(asset->Kind()), CodeUtilities::ToUpperSnake(asset->ScriptName())));
    if (value.IsFunction())
        return FunctionName(value);
    if (const auto* range = value.As<PyRange>())
        return engine::ToUtf16(RangeText(*range));
    if (const auto* handle = value.As<PyDroneHandle>())
        return engine::ToUtf16(fmt::format("<drone {}>", handle->generation));
    if (const auto* module = value.As<PyModule>())
        return u"<Module " + module->moduleName + u">";
    if (const auto* bag = value.As<PyConstBag>())
        return engine::ToUtf16(BagName(bag->memberKind));
    // Whatever matched none of the tests above ends here, so a new kind of value prints as "None"
    // until it gets its own branch.
    return u"None";
}

// Prints until the text has passed its limit.
class Printer {
public:
    Printer(const Value& value, bool isSequenceElement, std::size_t limit) : limit(limit) {
        Print(value, 0, nullptr, isSequenceElement);
    }

    // A text of exactly the limit is whole. Closing quotes and brackets are still added once the
    // limit is passed, so a cut text can overshoot it.
    bool IsCut() const { return text.size() > limit; }

    std::u16string text;

private:
    // The lists and dicts met below the outermost one. They are never taken out again, so one that
    // is merely shared prints as "..." too.
    using LoopDetector = boost::unordered_flat_set<const IPyObject*>;

    void Print(const Value& value, int depth, LoopDetector* seen, bool isSequenceElement = true) {
        // Tuples never enter the loop detector, so this bounds the recursion through deeply nested
        // ones. What lies deeper is left out without a mark.
        if (depth > MAX_PRINT_DEPTH)
            return;
        if (value.IsDouble()) {
            text += CodeUtilities::FormatNumber(value.AsDouble());
        } else if (const auto* string = value.As<PyString>()) {
            const std::u16string_view quote = isSequenceElement ? u"'" : u"";
            // One unit beyond the limit is enough to make IsCut true, so a much longer string is
            // not copied whole.
            text.append(quote).append(string->str, 0, limit + 1).append(quote);
        } else if (value.Is<PyList>() || value.Is<PyDict>()) {
            // The outermost list or dict on a path keeps the detector in its own stack frame and
            // passes it down; tuples and sets pass on what they got, null included. With a = [1],
            // the list [a,a] prints "[[1],...]", but the tuple (a,a) prints "([1],[1])", because
            // there each element starts a detector of its own.
            LoopDetector outermost;
            seen = seen ? seen : &outermost;
            if (seen->insert(value.AsObject()).second)
                PrintElements(value, value.Is<PyList>() ? u"[]" : u"{}", depth, seen);
            else
                text += u"...";
        } else if (value.Is<PyTuple>() || value.Is<PySet>()) {
            PrintElements(value, value.Is<PyTuple>() ? u"()" : u"{}", depth, seen);
        } else {
            text += PlainText(value);
        }
    }

    void PrintElements(const Value& container, std::u16string_view brackets, int depth, LoopDetector* seen) {
        // A dict gives its keys and values in turn, hence the stride of 2 below. The separator
        // starts empty and turns into a comma at the first printed element, so skipped cells leave
        // no stray commas.
        const std::span<const Value> cells = container.AsObject()->References();
        const bool hasValues = container.Is<PyDict>();
        text += brackets.front();
        std::u16string_view separator;
        for (std::size_t i = 0; i < cells.size() && !IsCut(); i += hasValues ? 2 : 1) {
            if (cells[i].IsUnassigned())
                continue;
            poll.Count();
            text += std::exchange(separator, u",");
            Print(cells[i], depth + 1, seen);
            if (hasValues) {
                text += u':';
                Print(cells[i + 1], depth + 1, seen);
            }
        }
        text += brackets.back();
    }

    std::size_t limit;
    StopPoll poll;
};

// The magnitude in hundredths as decimal digits. Rounding in decimal is what makes 1.005 into 1.01.
std::string Hundredths(double magnitude) {
    constexpr int DECIMALS = 2;
    // Fifteen significant digits hide the binary error: 1.005 becomes 1.00500000000000e+00, and
    // keptDigits is 0 + 1 + 2 = 3.
    const std::string scientific = fmt::format("{:.14e}", magnitude);
    const std::size_t exponentAt = scientific.find('e');
    const int keptDigits = std::stoi(scientific.substr(exponentAt + 1)) + 1 + DECIMALS;
    // 0.0009 has exponent -4 and gives -1, too small to round up to a hundredth. 0.005 gives 0,
    // and its leading digit still decides the rounding.
    if (keptDigits < 0)
        return "0";

    // The extra leading 0 takes the last carry, so the loop below stops inside the string. 9.999
    // is cut to "09999"; its last 9 is dropped and rounds "0999" up to "1000", which is 10.00. For
    // large numbers the resize pads with zeros instead.
    std::string digits = '0' + scientific.substr(0, 1) + scientific.substr(2, exponentAt - 2);
    digits.resize(keptDigits + 2, '0');
    const bool roundsUp = digits.back() >= '5';
    digits.pop_back();
    for (auto digit = digits.rbegin(); roundsUp && ++*digit > '9'; ++digit)
        *digit = '0';
    return digits;
}

} // namespace

MessageArgument::MessageArgument(const Value& value) : text(CodeUtilities::ToShortString(value, true)) {}
MessageArgument::MessageArgument(std::string_view name) : text(engine::ToUtf16(name)) {}

std::u16string CodeUtilities::ToNiceString(const Value& value, bool isSequenceElement) {
    if (value.IsDouble())
        return FormatNumber(value.AsDouble());
    Printer printer(value, isSequenceElement, SIZE_LIMIT);
    CheckSizeLimit(printer.text.size());
    return std::move(printer.text);
}

std::u16string CodeUtilities::ToShortString(const Value& value, bool isSequenceElement) {
    const Printer printer(value, isSequenceElement, SHORT_TEXT_LIMIT);
    return printer.IsCut() ? printer.text.substr(0, SHORT_TEXT_LIMIT) + u"..." : printer.text;
}

std::u16string CodeUtilities::FormatNumber(double number) {
    constexpr double EXACT_BELOW = 1e15;
    if (std::isnan(number))
        return u"NaN";
    if (std::isinf(number))
        return number < 0 ? u"-Infinity" : u"Infinity";
    // These whole numbers convert to long long exactly and need no rounding. -0.0 takes this path
    // too and prints as "0".
    if (std::abs(number) < EXACT_BELOW && number == std::trunc(number)) {
        const fmt::format_int digits(static_cast<long long>(number));
        return {digits.data(), digits.data() + digits.size()};
    }

    // The two zeros ensure a digit before the point: 0.005 gives "1", then "001", then "0.01". For
    // 1.005, "0101" becomes "0001.01", and the erase leaves "1.01".
    std::string text = "00" + Hundredths(std::abs(number));
    text.insert(text.size() - 2, ".");
    text.erase(0, std::min(text.find_first_not_of('0'), text.find('.') - 1));
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    // -0.001 has rounded to "0" by now and gets no sign.
    return engine::ToUtf16(number < 0 && text != "0" ? '-' + text : text);
}

std::u16string CodeUtilities::LocalizeAndFormat(std::string_view key,
                                                std::initializer_list<MessageArgument> arguments) {
    if (arguments.size() == 0)
        return Localizer::Localize(key);
    std::vector<engine::FormatArgument> code;
    for (const MessageArgument& argument : arguments)
        code.emplace_back(Localizer::CodeSpan(argument.text));
    return engine::FormatList(Localizer::Localize(key), code);
}

std::string CodeUtilities::ToUpperSnake(std::string_view name) {
    // UTF-16 lets ToUpper see a code unit and not one byte of a longer UTF-8 sequence. Letters
    // inside a word keep their case.
    std::u16string text = engine::ToUtf16(name);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 0 || text[i - 1] == u'_')
            text[i] = static_cast<char16_t>(engine::ToUpper(text[i]));
    }
    return engine::ToUtf8(text);
}

} // namespace qeld
