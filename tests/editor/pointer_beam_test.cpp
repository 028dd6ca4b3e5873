// The bands over which a mouse takes the text cursor, as the device is handed them.

#include "editor/beam/pointer_beam_pump.h"
#include "editor/editor_game.h"
#include "engine/device/device.h"

namespace qeld {
namespace {

class BeamOnTablet : public TabletEditor {
protected:
    const std::vector<engine::Rect>& Published() { return engine::Device::Inst()->display.textBeamBands; }
    // The pump sits on the object that owns the workspace, so it is there only once the game is
    // set up.
    PointerBeamPump& Pump() { return *workspace->Owner().Get<PointerBeamPump>(); }

    // A screen point just inside a band's left end, from its fractions.
    engine::Vec2 PointIn(const engine::Rect& band) {
        // Bands are fractions of the screen with y from the top, while screen points are pixels
        // with y from the bottom. On a screen 1000 high, 0.25 becomes 750.
        const engine::Vec2 at(band.min.x + 0.005f, band.Center().y);
        return {at.x * ScreenSize().x, (1 - at.y) * ScreenSize().y};
    }
};

TEST_F(BeamOnTablet, CodeEditedFullscreenTakesTheBeamLineByLineAndPopupsTakeItAway) {
    CodeWindow& window = Open("main", "while True:\n    move(North)\n\nharvest()");
    Step(2);
    EXPECT_TRUE(Published().empty()) << "a window that is not being edited gives no band";

    Tap("Fullscreen");
    Step(2);
    ASSERT_TRUE(window.IsEditFullscreen());
    // The blank line has no band.
    ASSERT_EQ(Published().size(), 3u);
    // A copy, since the published list may change with later steps.
    const engine::Rect first = Published()[0];
    EXPECT_LT(first.min.y, Published()[1].min.y) << "y runs from the top";
    // Works on a copy, so that clearing the cursor leaves the device's own request as the game set
    // it.
    engine::DisplayRequest display = engine::Device::Inst()->display;
    display.cursor = {};
    EXPECT_TRUE(display.ShowsTextBeamAt(first.Center())) << "where the game asks for no cursor of its own";
    EXPECT_FALSE(display.ShowsTextBeamAt({first.min.x - 0.01f, first.Center().y}));
    const std::optional<int> under = window.View().StringIndexAt(PointIn(first));
    ASSERT_TRUE(under.has_value());
    // The first line has 11 characters, so its indexes are 0 to 10.
    EXPECT_LT(*under, 11) << "the first band lies over the first line";

    // Counted after the bands have settled, so any further push would come from the idle steps.
    const int pushes = Pump().PushCount();
    Step(3);
    EXPECT_EQ(Pump().PushCount(), pushes) << "unchanged bands are published once";
    EXPECT_EQ(Pump().Buffer()[0], first.min.x);

    Press(KeyCode::F, {.control = true});
    Step(2);
    EXPECT_TRUE(Published().empty()) << "the find box lies over the text";
}

} // namespace
} // namespace qeld
