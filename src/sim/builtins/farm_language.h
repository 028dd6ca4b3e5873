// The language as the farm speaks it: every builtin, and the catalogue's bags as constants.
#pragma once

#include "script/builtins/language.h"

namespace qeld {

class ItemBlock;

namespace BuiltinFunctions {

// Those that need the farm, in any order.
std::span<const Builtin> FarmBuiltins();

// The research that every simulated or leaderboard run starts with.
std::span<const std::string_view> ResetUnlocks();

// A new dict from item to count, without the items of which there are none.
Value ItemsToNewDict(const ItemBlock& items);

} // namespace BuiltinFunctions

namespace FarmLanguage {

// Every builtin, and the catalogue's constants.
const Language& Get();

// Hands the parser, the compiler and the machine the farm's builtins and the catalogue's constants.
// Loading the catalogue does it.
void Install();

// `Items`, `Entities` and the other bags, with what the catalogue shows on this platform.
std::optional<Value> CatalogueConstant(std::u16string_view name);

} // namespace FarmLanguage
} // namespace qeld
