#pragma once

#include "engine/scene/world.h"
#include "support/test_farm.h"
#include "workspace/screen_metrics.h"
#include "workspace/tooltip/tooltip.h"
#include "workspace/workspace_test.h"

namespace qeld {

// The played game, with ways to read its tooltip.
template <class Game>
class TooltipGame : public EmptyWorkspace<Game> {
protected:
    static Tooltip& Tip() { return *engine::World::Inst()->ActiveScene().GetInChildren<Tooltip>(); }
    static bool Shows() { return Tip().Panel().IsVisible(); }
    static engine::Rect Bounds() { return Tip().Panel().container.WorldRect(); }

    // Empty while it is hidden.
    static std::string Text() { return Shows() ? engine::ToUtf8(Tip().Info()->text) : ""; }

    // It shows, wholly inside the safe area and with no key in place of a text.
    void ExpectReadable(std::string_view screenshot) {
        SCOPED_TRACE(screenshot);
        this->SaveScreenshot(screenshot);
        ASSERT_TRUE(Shows());
        EXPECT_EQ(ScreenSafeArea().Union(Bounds()), ScreenSafeArea());
        for (const std::string_view partOfKey : {"tooltip_", "_descr", "more_info", "itemblock"})
            EXPECT_FALSE(this->ShowsText(partOfKey)) << partOfKey;
    }

    void Turn() {
        this->Rotate();
        this->Wait(1);
    }
};

using PhoneTooltip = TooltipGame<PhoneGame>;
using TabletTooltip = TooltipGame<TabletGame>;

} // namespace qeld
