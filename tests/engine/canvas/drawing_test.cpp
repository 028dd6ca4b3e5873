/*
 * Draws small canvases and checks them as pixels, draw commands, canvas counters, shown text and
 * mesh vertices. The tests hang boxes on the root that the base fixture supplies, and those that
 * read pixels or counters call Step first, because both come from a finished frame. The tests of
 * cut labels and sliced sprites read the text or mesh straight after a change, with no Step
 * between. The last test builds no canvas and swaps the asset folder instead.
 */
#include "canvas_test.h"
#include "engine/base/files/assets.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/rect_clip.h"
#include "engine/canvas/widgets/scroll_view.h"

#include <fstream>

namespace qeld::engine {
namespace {

constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};

class DrawingTest : public CanvasTest {
protected:
    // The black ground leaves red, green and blue at 0 where nothing else is drawn, so a test can
    // judge a pixel by one channel.
    DrawingTest() { root.AddFill(Color::BLACK); }

    Color32 PixelAt(int x, int y) { return Screenshot().At(x, y); }
    size_t DrawCount() const { return runtime->graphics.overlay.Commands().size(); }
};

TEST_F(DrawingTest, LayersFadesAndClipsShowInThePixels) {
    const Node frame = Box(root, "Frame", Vec2(100), Vec2(100)).Clip();
    // Red spans 150 to 350 on the screen, but the clip of its parent ends at 200, so 199 is its
    // last visible pixel.
    const Node red = Box(frame, "Red", Vec2(50), Vec2(200));
    red.AddFill(RED);
    const Node green = Box(root, "Green", Vec2(180), Vec2(10));
    green.AddFill(GREEN);
    Step();
    EXPECT_EQ(PixelAt(199, 199).r, 255);
    EXPECT_EQ(PixelAt(200, 199).r, 0);
    EXPECT_EQ(PixelAt(185, 185).g, 255);

    // Once lifted, the red is no longer cut by the frame and lies over the green, yet it still
    // fades with the group. At (185, 185) half of the green shows through: 255 * 0.5 rounds to
    // 128.
    red.Lift(1);
    frame.Add<CanvasGroup>().SetAlpha(0.5f);
    Step();
    EXPECT_NEAR(PixelAt(250, 250).r, 128, 1);
    EXPECT_NEAR(PixelAt(185, 185).g, 128, 1);

    frame.GetObject().Destroy();
    Step();
    EXPECT_EQ(PixelAt(250, 250).r, 0);
}

TEST_F(DrawingTest, OnlyWhatChangedIsRedone) {
    const Node column = Box(root, "Column", Vec2(0), Vec2(300)).Column();
    Image& first = column.Child("First").Fixed(Vec2(50)).AddImage("Sprites/Panel");
    column.Child("Second").Add<Label>(u"text");
    Step(2);
    // The reference follows the live counters, while the copy below keeps their values to compare
    // with.
    const CanvasStats& stats = runtime->canvases.stats;
    const CanvasStats before = stats;

    // These are the values already in force, so setting them again must not cost a batch.
    first.SetColor(Color::WHITE);
    column.Position(Vec2(0));
    Step(3);
    EXPECT_EQ(stats.batchesBuilt, before.batchesBuilt);

    // A new colour and a move rebuild the single batch out of meshes that are already filled. The
    // column moves as a whole, so the layout inside it stands.
    first.SetColor(RED);
    column.Position(Vec2(20));
    Step(3);
    EXPECT_EQ(stats.batchesBuilt, before.batchesBuilt + 1);
    EXPECT_EQ(stats.meshesFilled, before.meshesFilled);
    EXPECT_EQ(stats.layoutPasses, before.layoutPasses);
}

TEST_F(DrawingTest, SpritesTextAndClipsShareOneDraw) {
    for (int i = 0; i < 20; ++i) {
        // Neighbouring cells differ in clip and sprite, and each adds text, so a draw broken by
        // any of these would push the count above 1.
        const Node cell = Box(root, "Cell", {i * 30, 0}, Vec2(30)).Clip();
        cell.AddImage(i % 2 ? "Sprites/Panel" : "Sprites/Circle");
        cell.Child("Text").Stretch().Add<Label>(u"a");
    }
    Step();
    EXPECT_EQ(DrawCount(), 1);
    // A raw image brings a texture of its own, which the shared draw cannot include.
    root.Child("Picture").Add<RawImage>(Texture::FromBitmap(Bitmap({2, 2})));
    Step();
    EXPECT_EQ(DrawCount(), 2);
}

// Lines of a page set in columns land a fraction of a pixel apart, and small text has an underline thinner
// than a pixel.
TEST_F(DrawingTest, AnUnderlineShowsWhereverItsLineLands) {
    constexpr int OFFSETS = 10;
    constexpr float SIZE = 12;
    for (int i = 0; i < OFFSETS; ++i) {
        const float bottom = 20 + i * (30 + 1.0f / OFFSETS);
        Label& label = Box(root, "Link", {0, bottom}, {200, 30}).Add<Label>(u"<u>mmmmmmmm</u>");
        label.SetRichText(true);
        label.SetFontSize(SIZE);
    }
    Step(2);
    const Bitmap picture = Screenshot();
    for (int i = 0; i < OFFSETS; ++i) {
        // The fractions reach 0.9 at most, so this whole number is the pixel row in which the
        // line's box starts.
        const int bottom = 20 + i * 30;
        int lit = 0;
        for (int y = bottom; y < bottom + 30; ++y)
            lit += picture.At(20, y).r > 128;
        EXPECT_GT(lit, 0) << "the line " << i << " has no underline";
    }
}

// At every width short of the whole line the label draws a start of it, ending on a letter, and an ellipsis,
// all within its rectangle; the text and the room that it asks stay those of the whole line.
TEST_F(DrawingTest, ALineCutByItsRectangleEndsWithAnEllipsis) {
    const std::u16string text = u"How programs run";
    Label& label =
        Box(root, "Title", Vec2(0), {1000, 30}).Add<Label>(text, TextFormat{.size = 22, .richText = false});
    label.SetWrap(false);
    label.SetEllipsis(true);
    // Measured while the rectangle is 1000 wide and cuts nothing, this is the reference for the
    // widths below.
    const float whole = label.PreferredWidth();
    EXPECT_EQ(label.ShownText(), text);
    // What is drawn, set alone.
    Label& drawn = Box(root, "Drawn", Vec2(0), {1000, 30}).Add<Label>(u"", label.Format());
    drawn.SetWrap(false);
    // The loop stops short of the whole width, because from there on the text fits and has no
    // ellipsis to look for.
    for (float width = 30; width < whole - 1; width += 3) {
        label.GetRect().SetSize({width, 30});
        const std::u16string shown = label.ShownText();
        ASSERT_TRUE(shown.ends_with(u"\u2026")) << width;
        // The ellipsis is a single UTF-16 unit, so dropping one unit leaves the start of the text.
        const std::u16string start = shown.substr(0, shown.size() - 1);
        EXPECT_TRUE(text.starts_with(start)) << width;
        EXPECT_FALSE(start.ends_with(u" ")) << width;
        drawn.SetText(shown);
        EXPECT_LE(drawn.PreferredWidth(), width + 0.01f) << width;
        // Equal vertex counts show that the mesh was built from the cut text and not from the
        // whole line.
        EXPECT_EQ(label.CurrentMesh().vertices.size(), drawn.CurrentMesh().vertices.size()) << width;
        EXPECT_EQ(label.Text(), text);
        EXPECT_EQ(label.PreferredWidth(), whole);
    }
    label.GetRect().SetSize({whole + 1, 30});
    EXPECT_EQ(label.ShownText(), text);
    label.GetRect().SetSize({whole / 2, 30});
    label.SetEllipsis(false);
    EXPECT_EQ(label.ShownText(), text);
}

// Where not one letter fits beside the ellipsis, as in a folded header that a turn narrows, the label draws
// the first letter alone, faded, and nothing where even that does not fit: never an ellipsis alone.
TEST_F(DrawingTest, ALineCutToNoLetterShowsItsFirstLetterFaded) {
    const TextFormat format{.size = 22, .bold = true, .richText = false};
    Label& label = Box(root, "Name", Vec2(0), {1000, 30}).Add<Label>(u"f0", format);
    label.SetWrap(false);
    label.SetEllipsis(true);
    Label& ellipsis = Box(root, "Ellipsis", Vec2(0), {1000, 30}).Add<Label>(u"\u2026", format);
    Label& letter = Box(root, "Letter", Vec2(0), {1000, 30}).Add<Label>(u"f", format);
    // The case exists only if the ellipsis is the wider of the two: a rectangle of its width then
    // has room for the letter alone, but not for a letter beside the ellipsis.
    ASSERT_GT(ellipsis.PreferredWidth(), letter.PreferredWidth());
    label.GetRect().SetSize({ellipsis.PreferredWidth(), 30});
    EXPECT_EQ(label.ShownText(), u"f");
    const std::vector<CanvasVertex>& faded = label.CurrentMesh().vertices;
    ASSERT_FALSE(faded.empty());
    // The fade is carried by the alpha of the vertices, so it can be read without drawing a frame.
    EXPECT_LT(faded.front().color.a, 255);
    label.GetRect().SetSize({letter.PreferredWidth() - 1, 30});
    EXPECT_EQ(label.ShownText(), u"");
    label.GetRect().SetSize({label.PreferredWidth(), 30});
    EXPECT_EQ(label.ShownText(), u"f0");
    EXPECT_EQ(label.CurrentMesh().vertices.front().color.a, 255);
}

TEST_F(DrawingTest, SlicedCornersKeepTheirSizeUntilTheyMustShrink) {
    Image& panel = Box(root, "Panel", Vec2(0), {400, 200}).AddImage("Sprites/Panel");
    // A border is drawn at its own size divided by the multiplier, so this choice makes the left
    // corner 20 wide whatever the sprite measures.
    panel.SetPixelsPerUnitMultiplier(panel.GetSprite()->border.left / 20);
    // Vertex 2 is the inner point of the first corner, so its position equals the size of that
    // corner.
    const auto firstCorner = [&] { return panel.CurrentMesh().vertices.at(2).position; };
    EXPECT_EQ(firstCorner(), Vec2(20));
    // Two corners of 20 need 40 in height and only 10 is there, so they shrink to a quarter. The
    // width shrinks with them, to 5, which keeps the corner's shape.
    panel.GetRect().SetSize({400, 10});
    EXPECT_EQ(firstCorner(), Vec2(5));
}

TEST_F(DrawingTest, AMissingOrDamagedSpriteIsLoggedOnce) {
    const Path shipped = Assets::Root();
    const Path folder = FileSystem::DataFolder();
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before the
    // first load.
    std::ofstream(folder / "Damaged.png") << "\x89PNG and no more";
    Assets::SetRoot(folder);
    for (const char* path : {"Damaged", "Missing", "Damaged"})
        EXPECT_EQ(LoadSprite(path), nullptr);
    // The root is shared by the whole process, so it goes back before the check and later tests
    // find their assets.
    Assets::SetRoot(shipped);
    EXPECT_EQ(log.TakeErrors().size(), 2);
}

} // namespace
} // namespace qeld::engine
