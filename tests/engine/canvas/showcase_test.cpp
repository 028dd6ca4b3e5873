/*
 * Runs the showcase scene and checks that each input changes its own part of the picture. Look
 * compares a new screenshot with the last one and counts the changed pixels inside and outside the
 * list, so every call also sets the base for the next.
 */
#include "driver/screen_test.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "showcase/showcase.h"

namespace qeld::engine {
namespace {

class ShowcaseTest : public ScreenTest {
protected:
    struct Changes {
        int inList = 0;
        int elsewhere = 0;
    };

    ShowcaseTest() {
        Step(2);
        shown = SaveScreenshot("showcase");
    }

    // Counts the pixels that differ from the last look.
    Changes Look() {
        const Bitmap before = std::exchange(shown, Screenshot());
        // One pixel more on each side counts the blended edge of the list as part of it.
        const Rect viewport = showcase.list->Viewport().WorldRect().Expanded(1);
        Changes changes;
        for (int y = 0; y < shown.size.y; ++y) {
            for (int x = 0; x < shown.size.x; ++x)
                (viewport.Contains(Vec2(x, y)) ? changes.inList : changes.elsewhere) +=
                    before.At(x, y) != shown.At(x, y);
        }
        return changes;
    }

    // Built before the constructor's body runs, so the first picture already shows the scene.
    Showcase& showcase = Scene().Add<Showcase>();
    Bitmap shown;
};

TEST_F(ShowcaseTest, KeysDragsAndTapsEachChangeTheirOwnPartOfThePicture) {
    // A single command draws all 2500 instances.
    EXPECT_EQ(runtime->graphics.world.Commands().size(), 1);
    EXPECT_EQ(runtime->graphics.world.Instances().size(), 2500);

    Press(KeyCode::Space);
    const Changes turned = Look();
    EXPECT_EQ(turned.inList, 0);
    EXPECT_GT(turned.elsewhere, 0);

    Drag(*showcase.list, {0, 60});
    const Changes scrolled = Look();
    EXPECT_GT(scrolled.inList, 0);
    EXPECT_EQ(scrolled.elsewhere, 0);

    Tap("Count");
    EXPECT_TRUE(ShowsText("Clicks: 1"));
}

} // namespace
} // namespace qeld::engine
