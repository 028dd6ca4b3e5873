/*
 * Renders labels to a screenshot and weighs them by the red light they leave on a black canvas.
 * Most checks compare that weight before and after a change, so they need no reference picture;
 * others look at the layout or the mesh directly.
 */
#include "driver/screen_test.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/node.h"
#include "engine/text/glyph_atlas.h"

namespace qeld::engine {
namespace {

// Private use, so the icon font draws it.
constexpr char16_t PLAY_ICON = u'\uE037';

class LabelTest : public ScreenTest {
protected:
    // The black ground adds no red, so whatever Ink counts comes from the text.
    LabelTest() { root.AddFill(Color::BLACK); }

    Label& AddLabel(Vec2 corner, Vec2 size, std::u16string_view text, float fontSize) {
        return root.Child("Label")
            .At(Anchor::LowerLeft, corner, size)
            .Add<Label>(text, TextFormat{.size = fontSize});
    }

    // The red that the screen holds, in fully lit pixels.
    float Ink() {
        // Brings changes made to the label since the last frame onto the screen.
        Step();
        const Bitmap screen = Screenshot();
        float ink = 0;
        for (const Color32 pixel : screen.pixels)
            ink += pixel.r / 255.0f;
        return ink;
    }

    Node root = Node::RootCanvas(Scene(), "Canvas");
};

TEST_F(LabelTest, TextKeepsItsWeightFromATenthToTwiceItsSize) {
    Label& label = AddLabel({20, 20}, {600, 200},
                            u"The drone <b>harvests</b> <u>ripe</u> <mark=#0000FFFF>hay</mark>, "
                            u"<color=#FFC040>собирает сено</color>, "
                            u"畑の干し草を収穫します。 <font=\"FiraCode-Regular SDF\">x != 1 -> y</font> 😀",
                            36);
    label.SetText(label.Text() + PLAY_ICON);
    const float ink = Ink();
    for (const float zoom : {0.1f, 0.3f, 2.0f}) {
        label.GetRect().SetLocalScale(Vec3(zoom));
        // Area grows with the square of the zoom, so dividing by it should give back the weight at
        // full size.
        EXPECT_NEAR(Ink() / (zoom * zoom) / ink, 1, 0.15f) << zoom;
    }
    SaveScreenshot("label_zoomed");
}

TEST_F(LabelTest, ItsColourLeavesTaggedTextAloneButItsAlphaFadesAll) {
    Label& label = AddLabel({20, 20}, {600, 200}, u"<color=#FF0000>Hay</color>", 80);
    const float ink = Ink();
    // Green holds no red, so the ink would vanish if this colour reached the tagged text. Only the
    // alpha does, and it halves the red.
    label.SetColor({0, 1, 0, 0.5f});
    EXPECT_NEAR(Ink() / ink, 0.5f, 0.02f);
}

TEST_F(LabelTest, AnAutoSizeShrinksTheTextIntoItsRectangle) {
    Label& label = AddLabel({0, 0}, {100, 50}, u"Leaderboards", 40);
    label.SetWrap(false);
    label.SetAutoSize(Label::SizeRange{8, 40});
    // The text fills the width of 100 to within two units and doesn't cross it.
    EXPECT_NEAR(label.Layout().RenderedSize().x, 99, 1);
    // With room to spare, the size climbs back to the top of its range.
    label.GetRect().SetSize({900, 90});
    EXPECT_EQ(label.FontSize(), 40);
}

TEST_F(LabelTest, ALongTextIsMeshedOnlyWhereItCanBeSeen) {
    std::u16string text;
    for (int line = 0; line < 2000; ++line)
        text += u"x\n";
    Label& label = AddLabel({0, 0}, ScreenSize(), text, 20);
    const float ink = Ink();
    // Moves the text up by a thousand lines. All lines are alike, so a screen full of them weighs
    // the same as before.
    label.GetRect().SetAnchoredPosition({0, 1000 * label.Layout().Line(0).Height()});
    EXPECT_NEAR(Ink() / ink, 1, 0.05f);
    // Fewer than 400 vertices for 2000 lines: the ones out of sight have none.
    EXPECT_LT(label.CurrentMesh().vertices.size(), 4 * 100);
}

TEST_F(LabelTest, TextSurvivesTheAtlasFillingUp) {
    AddLabel({20, 20}, {600, 200}, u"Hay", 80);
    const float ink = Ink();
    int clearings = 0;
    const Subscription watching = FontLibrary::Shared().changed.Subscribe([&] { ++clearings; });
    const FaceId face = FontLibrary::Shared().FaceFor(U'畑', Font::Interface, false);
    char32_t character = U'一';
    // Asks for one ideograph after another until the atlas is full and the library reports a
    // change.
    while (clearings == 0)
        GlyphAtlas::Shared().Glyph(face, FontLibrary::Shared().Face(face).GlyphOf(character++));
    // The label must draw its old text correctly although the atlas has changed beneath it.
    EXPECT_NEAR(Ink() / ink, 1, 0.01f);
}

} // namespace
} // namespace qeld::engine
