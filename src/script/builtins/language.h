// What the world that runs programs adds to the language: its builtins and the names that the parser
// turns into constants, such as `Items`. The farm installs its own once, when it loads its catalogue;
// until then a program has the builtins that compute on values alone, and only the language's own
// constants.
#pragma once

#include "script/builtins/builtin_functions.h"

#include <optional>

namespace qeld {

struct Language {
    // The functions followed by the methods. The table lives as long as the game.
    std::span<const Builtin> builtins;
    std::size_t numFunctions = 0;

    // None for a name that the world does not give.
    std::optional<Value> (*constant)(std::u16string_view name) = nullptr;
};

namespace Languages {

// Any thread may parse meanwhile; a program that was parsed before keeps the builtins it saw.
void Install(const Language& language);

const Language& Current();

} // namespace Languages
} // namespace qeld
