// The text of the tooltip's card. The documentation's markdown lays it out; the wiring hands in the
// function that builds it.
#pragma once

#include "engine/canvas/node.h"

#include <functional>
#include <string_view>

namespace qeld {

struct TooltipInfo;

class ITooltipText {
public:
    virtual void UpdateText(std::u16string_view markdown) = 0;
    virtual void ClearText() = 0;

protected:
    ~ITooltipText() = default;
};

// Builds the text on the node, not selectable, in that size. Its item counts are those of the tooltip
// that `shownInfo` answers, which may be null.
using AddTooltipText = std::function<ITooltipText&(engine::Node node, float fontSize,
                                                   std::function<const TooltipInfo*()> shownInfo)>;

} // namespace qeld
