#pragma once

#include "editor/markup/colored_code.h"
#include "engine/canvas/node.h"
#include "ui/theme/themed_graphic.h"

namespace qeld::engine {
class Label;
class ScrollView;
} // namespace qeld::engine

namespace qeld {

class CodeHighlightLayer;
class CodeInputField;

inline constexpr float DEFAULT_CODE_FONT = 20;

// Coloured code in a scroll view.
//
// The text lies in two layers of the same metrics: the field holds and edits it but paints it transparent,
// and a second label shows it as markup. So positions are always asked of the field, where no tags intervene.
class CodeView : public ThemedWidget {
public:
    enum class Fit {
        Window,     // The window grows with its text, up to the screen's edge; past it the caret scrolls
                    // sideways.
        Fullscreen, // Scrolls sideways, and far enough down to bring the last line to the middle.
        Page,       // Scrolls sideways only, and is as high as its text.
    };

    // Makes the scroll view's content the field. `padding` lies between the content's edges and the text.
    CodeView(engine::ScrollView& scroll, const engine::Edges& padding, Fit fit);

    CodeInputField& Field() const { return *field; }
    engine::Label& CodeText() const { return *codeText; }
    CodeHighlightLayer& Highlights() const { return *highlights; }
    engine::ScrollView& Scroller() const { return *scroll; }
    engine::RectTransform& Viewport() const;

    // Marks every occurrence of the word, and the one that starts at `selectedIndex` as the current one.
    void UpdateSearch(std::u16string_view word, int selectedIndex);

    // With the padding.
    engine::Vec2 TextSize() const;
    // A character's cell on the screen; none outside the text and the place behind it.
    std::optional<engine::Rect> CharacterScreenRect(int stringIndex) const;
    // The string index of the visible character under a screen point.
    std::optional<int> StringIndexAt(engine::Vec2 screenPoint) const;

    void SetFit(Fit value);
    void SetFontSize(float size);
    // Sizes the field to the text and the view. It follows changes of either by itself once a frame.
    void UpdateCodeInputSize();
    // After the font has changed from `previousSize`, scrolls back so that no empty view is left behind.
    void SettleAfterFontChange(float previousSize);

    // How far the text has been scrolled up, which a save keeps.
    float ScrollOffset() const;
    void SetScrollOffset(float offset);
    // How far it has been scrolled sideways, to the left of 0, which a save keeps too. The view takes back
    // what its text is too narrow for.
    float SideScrollOffset() const;
    void SetSideScrollOffset(float offset);
    void FollowCaret();
    // The position is also kept in view when the view's size changes before the player has scrolled.
    void ScrollToStringPosition(int stringPosition, bool snapLeft);
    // In the text's units; answers how far it did scroll.
    engine::Vec2 ScrollBy(engine::Vec2 delta);

    // While set, the view does not follow the caret.
    bool scrubbing = false;

    void OnRectResized() override;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void ApplyTheme(const ColorTheme& theme) override;

private:
    struct Shown {
        int position = 0;
        bool snapLeft = false;
        engine::Vec2 offset{0};
    };

    void BeforeDrawing();
    void FitToView();
    void Recolor(const SearchMarks& marks);
    engine::Vec2 Overflow() const;

    engine::Ref<engine::ScrollView> scroll;
    engine::Ref<CodeInputField> field;
    engine::Ref<engine::Label> codeText;
    engine::Ref<CodeHighlightLayer> highlights;
    engine::Edges padding;
    Fit fit;

    SyntaxPalette palette;
    SearchMarks search;
    ColoredCode colored;
    std::u16string markedMarkup; // With search marks or a composition, kept for its memory.
    bool colorsStale = true;
    engine::Vec2 fittedViewSize{0};
    std::optional<Shown> lastShown;
    std::optional<float> sideScrollKept;

    engine::Subscription willDraw;
};

} // namespace qeld
