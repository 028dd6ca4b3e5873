// The program that the tutorial teaches: one line of harvest() that later becomes a loop.
#pragma once

#include <string_view>

namespace qeld {

struct FirstProgram {
    static constexpr std::string_view HAY = "hay";
    static constexpr std::u16string_view HARVEST_CODE = u"harvest()";
    static constexpr int HAY_GOAL = 5;

    // The finished loop, on code as Targets::Code normalises it: exactly the line "while True:" followed by
    // one line of harvest() indented by at least one space or tab.
    static bool MatchesLoopCode(std::u16string_view code);
};

// The code with carriage returns removed, white space trimmed from the end of every line, and line feeds
// trimmed from both ends.
std::u16string NormalizeCode(std::u16string_view text);

} // namespace qeld
