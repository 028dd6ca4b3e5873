/*
 * Holds the language in force for the whole process, which is the pure builtins until Install
 * replaces it. Only its address is kept, so an installed language must outlive every use. The
 * release store pairs with the acquire load, so a thread that sees the new address also sees the
 * language filled in.
 */
#include "script/builtins/language.h"

#include <algorithm>
#include <atomic>
#include <functional>

namespace qeld {
namespace {

constexpr std::string_view METHOD_NAMES[] = {"append", "add", "remove", "pop", "insert"};

bool IsMethod(const Builtin& builtin) {
    return std::ranges::find(METHOD_NAMES, builtin.functionName) != std::end(METHOD_NAMES);
}

// The pure builtins, functions first.
Language Pure() {
    static const std::vector<Builtin> table = [] {
        const std::span<const Builtin> pure = BuiltinFunctions::PureBuiltins();
        std::vector<Builtin> builtins(pure.begin(), pure.end());
        // Moves methods to the back and keeps the order within both groups, so the count of
        // non-methods below is also the index where methods begin.
        std::ranges::stable_partition(builtins, std::not_fn(IsMethod));
        return builtins;
    }();
    return {table, static_cast<std::size_t>(std::ranges::count_if(table, std::not_fn(IsMethod)))};
}

std::atomic<const Language*>& Installed() {
    static const Language pure = Pure();
    static std::atomic<const Language*> installed = &pure;
    return installed;
}

} // namespace

void Languages::Install(const Language& language) {
    Installed().store(&language, std::memory_order_release);
}

const Language& Languages::Current() {
    return *Installed().load(std::memory_order_acquire);
}

} // namespace qeld
