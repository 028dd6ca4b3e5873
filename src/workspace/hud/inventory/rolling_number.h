#pragma once

#include "engine/base/math/math.h"

#include <optional>
#include <string>
#include <vector>

namespace qeld::engine {
class Label;
}

namespace qeld {

// Rolls the changed digits of a label over, like those of a counter. The label must be one line, aligned to
// the left and without blanks: the old digits are appended to its text and their quads moved over the new.
class RollingNumber {
public:
    explicit RollingNumber(engine::Label& label) : label(label) {}

    bool IsRolling() const { return startTime.has_value(); }
    void Start(std::u16string newText, bool up);
    // Each frame.
    void Advance();

private:
    void Finish();

    engine::Label& label;
    std::u16string text;
    std::optional<double> startTime;
    // By vertex of the label's mesh.
    std::vector<engine::Vec2> startPositions;
    std::vector<engine::Vec2> endPositions;
};

} // namespace qeld
