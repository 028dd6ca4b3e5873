/*
 * Drives a code field inside a scroll view with simulated keys, clicks, touches and composed text,
 * then compares the outcome with marked strings, where ‸ stands for the caret and « » enclose the
 * selection. The fixture builds the scene and the field, Edit focuses the field and sets its
 * marked state, and At turns an index into a screen point for pointer input. The later tests
 * repeat this on a phone profile. Options changed in one test don't reach the next, since gtest
 * constructs a new fixture for each.
 */
#include "app/run_state.h"
#include "app/wiring/interface_services.h"
#include "driver/screen_test.h"
#include "editor/field/code_input_field.h"
#include "editor/field/field_pointer.h"
#include "editor/marked_text.h"
#include "engine/canvas/widgets/scroll_view.h"

namespace qeld {
namespace {

using engine::KeyModifiers;

constexpr KeyModifiers SHIFT{.shift = true};
constexpr KeyModifiers CONTROL{.control = true};

class FieldTest : public ScreenTest {
protected:
    explicit FieldTest(engine::DeviceProfile profile = engine::DeviceProfile::Desktop())
        : ScreenTest(profile) {
        StartInterfaceServices(runtime->world.Persistent(), runtime->preferences, run);
        AddSceneInterface(Scene());
        scroll = &engine::Node::RootCanvas(Scene(), "Canvas")
                      .Child("Scroll")
                      .Size({400, 300})
                      .AddScrollView(false, true);
        // Three times the view's height of 300, so that the outer scroll view has room to move
        // when a finger drags it.
        scroll->Content()->SetSize(engine::Y, 900);
        field = &AddCodeInputField(*scroll->Content(),
                                   {.format = {.font = engine::Font::Code, .size = 30, .richText = false},
                                    .alignment = engine::TextAlignment::TopLeft});
        field->options.lineType = LineType::MultiLineNewline;
        // Selecting all on focus would let the next typed character replace the whole text.
        field->options.onFocusSelectAll = false;
    }

    // Focuses first and applies the marks last, so that they decide where the caret ends up.
    void Edit(std::string_view marked) {
        field->StartEditing();
        SetMarkedText(*field, marked);
    }
    Vec2 At(int index) const { return PointOfCharacter(*field, index); }

    RunState run;
    engine::ScrollView* scroll;
    CodeInputField* field;
};

TEST_F(FieldTest, KeysMoveSelectAndDeleteExactly) {
    struct Case {
        std::string_view before;
        KeyCode key;
        KeyModifiers modifiers;
        std::string_view after;
    };
    // Surrogate pairs and "\r\n" go with one key press. Control+Backspace takes trailing spaces
    // plus one run of word characters or of operators: "a.b_1  " keeps "a.", and "a += " keeps "a
    // ". Up keeps the column, Down on the last line runs to its end, and an arrow without Shift
    // collapses a selection to its side.
    const Case cases[] = {
        {"a😀‸", KeyCode::Backspace, {}, "a‸"},
        {"‸😀a", KeyCode::Delete, {}, "‸a"},
        {"a\r\n‸b", KeyCode::Backspace, {}, "a‸b"},
        {"‸a", KeyCode::Backspace, CONTROL, "‸a"},
        {"a.b_1  ‸", KeyCode::Backspace, CONTROL, "a.‸"},
        {"a += ‸", KeyCode::Backspace, CONTROL, "a ‸"},
        {"‸😀a", KeyCode::RightArrow, SHIFT, "«😀»a"},
        {"a«bc»d", KeyCode::LeftArrow, {}, "a‸bcd"},
        {"‸ab cd", KeyCode::RightArrow, CONTROL, "ab ‸cd"},
        {"ab cd‸", KeyCode::LeftArrow, CONTROL, "ab ‸cd"},
        {"abc\nd‸e", KeyCode::UpArrow, {}, "a‸bc\nde"},
        {"a‸b", KeyCode::DownArrow, SHIFT, "a«b»"},
        {"x\na‸b\ny", KeyCode::End, {}, "x\nab‸\ny"},
        {"x\na‸b", KeyCode::Home, SHIFT, "x\n«a»b"},
        {"x\na‸b", KeyCode::PageUp, {}, "x\na‸b"},
        {"a‸b", KeyCode::A, CONTROL, "«ab»"},
    };
    for (const Case& test : cases) {
        Edit(test.before);
        Press(test.key, test.modifiers);
        EXPECT_EQ(MarkedText(*field), test.after) << test.before;
    }
}

TEST_F(FieldTest, TagsAreTextAndCutAndPasteKeepThem) {
    Edit("‸");
    Type("if a <color_max and <b> 😀:");
    // Had <b> been read as markup, its three characters would be missing from this count.
    EXPECT_EQ(field->TextComponent().Layout().CharacterCount(), 27);
    Press(KeyCode::A, CONTROL);
    Press(KeyCode::X, CONTROL);
    EXPECT_EQ(MarkedText(*field), "‸");

    int changes = 0;
    const auto counting = field->onValueChanged.Subscribe([&](const std::u16string&) { ++changes; });
    // The clipboard holds the cut text. The control character added here must not survive the
    // paste, and the rest must arrive as a single change.
    services.clipboard += u"\x01";
    Press(KeyCode::V, CONTROL);
    EXPECT_EQ(MarkedText(*field), "if a <color_max and <b> 😀:‸");
    EXPECT_EQ(changes, 1);
}

TEST_F(FieldTest, ASingleLineIsLimitedSubmittedAndCanceled) {
    field->options.lineType = LineType::SingleLine;
    field->options.characterLimit = 3;
    std::u16string submitted;
    const auto listening = field->onSubmit.Subscribe([&](const std::u16string& text) { submitted = text; });
    Edit("‸");
    // The tab is dropped. The emoji needs two UTF-16 units, which would make four with "ab", so it
    // is refused whole rather than split. The line feed submits and ends the editing, so "c"
    // reaches no field.
    Type("a\tb😀\nc");
    EXPECT_EQ(submitted, u"ab");
    EXPECT_FALSE(field->IsFocused());

    field->StartEditing();
    Type("x");
    // Escape brings back the text from before this round of editing.
    Press(KeyCode::Escape);
    EXPECT_EQ(field->Text(), u"ab");
}

TEST_F(FieldTest, TheLineLimitCutsWhatIsPasted) {
    field->options.lineLimit = 2;
    Edit("‸");
    field->InsertString(u"a\nb\nc");
    EXPECT_EQ(field->Text(), u"a\nb");
}

TEST_F(FieldTest, TheTextShiftsAfterTheCaretAndByTheWheel) {
    const engine::RectTransform& text = field->TextComponent().GetRect();
    // 40 line feeds and 40 letters put the caret at index 80, far below the first line, so the
    // text has to shift to show it.
    Edit(std::string(40, '\n') + std::string(40, 'x') + "‸");
    Step();
    EXPECT_TRUE(field->TextViewport().Contains(At(80)));
    const float atTheEnd = text.AnchoredPosition().y;
    Wheel(scroll->GetRect().WorldRect().Center(), 2);
    EXPECT_LT(text.AnchoredPosition().y, atTheEnd);

    // A text that fits again must lose the shift left over from the long one.
    Edit("x‸");
    Step();
    EXPECT_EQ(text.AnchoredPosition(), Vec2(0));
}

TEST_F(FieldTest, ACompositionShowsAtTheCaretUntilItIsAccepted) {
    Edit("a«x»b");
    runtime->input.Report(engine::report::Composition{u"はたけ"});
    Step();
    // While a composition is open, Backspace must not delete the "a" before the caret.
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->TextWithComposition(), u"aはたけb");
    // The three composed characters stand between "a" and "b", so source index 1 shows at 1 + 3 =
    // 4, while a character inside the composition maps back to the caret at 1.
    EXPECT_EQ(field->SourceToCharacterIndex(1), 4);
    EXPECT_EQ(field->CharacterToSourceIndex(2), 1);

    runtime->input.Report(engine::report::Composition{});
    Type("畑");
    EXPECT_EQ(MarkedText(*field), "a畑‸b");
}

TEST_F(FieldTest, ClicksSelectACaretAWordALineAndEverything) {
    field->SetText(u"go(my_1)\nnext");
    // Four taps on one spot in quick succession: the caret, the word, the line without its line
    // feed, then everything.
    for (const std::string_view expected :
         {"go(m‸y_1)\nnext", "go(«my_1»)\nnext", "«go(my_1)»\nnext", "«go(my_1)\nnext»"}) {
        Tap(At(4));
        EXPECT_EQ(MarkedText(*field), expected);
    }
    // The pause ends the click series; otherwise this press would count as a further click.
    Wait(1);
    Drag(At(3), At(11) - At(3));
    EXPECT_EQ(MarkedText(*field), "go(«my_1)\nne»xt");
}

TEST_F(FieldTest, RichTextMapsAndCopiesWithoutItsTags) {
    field->TextComponent().SetRichText(true);
    field->options.readOnly = true;
    Edit("«a<b>c</b>d»");
    // Typing into a read-only field must change nothing, or the indices below would shift.
    Type("x");
    EXPECT_EQ(field->SelectedPlainText(), u"acd");
    // Index 2 lies inside <b> and maps to the "a" before the tag; index 5, where </b> begins, maps
    // to "c". A character index past the end gives the source length, 10.
    EXPECT_EQ(field->SourceToCharacterIndex(2), 0);
    EXPECT_EQ(field->SourceToCharacterIndex(5), 1);
    EXPECT_EQ(field->CharacterToSourceIndex(99), 10);
}

class TouchFieldTest : public FieldTest {
protected:
    TouchFieldTest() : FieldTest(engine::DeviceProfile::Phone()) {
        field->EnableTouchScrollForwarding();
        // "two_2" spans indices 4 to 8, "three" starts at 10, and "four" at 19, behind four line
        // feeds.
        field->SetText(u"one two_2 three\n\n\n\nfour");
    }
};

TEST_F(TouchFieldTest, AFingerThatScrollsLeavesTheTextAlone) {
    Drag(At(20), {0, 120});
    EXPECT_GT(scroll->ContentPosition().y, 50);
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(TouchFieldTest, ATapPlacesTheCaretAndATapOnItOffersTheMenu) {
    // The first tap moves the caret to 5, the second finds it there and offers the menu, and the
    // third takes the offer back. The wait keeps two taps from counting as a double tap.
    for (const bool menu : {false, true, false}) {
        Tap(At(5));
        Wait(0.5f);
        EXPECT_TRUE(field->IsFocused());
        EXPECT_EQ(field->Selection(), (TextSpan{5, 0}));
        EXPECT_EQ(field->Pointer().CaretMenuPending(), menu);
    }
}

TEST_F(TouchFieldTest, HoldingSelectsWordByWordAndHandlesNeverCross) {
    PointerDown(At(6));
    Wait(0.7f);
    EXPECT_EQ(field->SelectedPlainText(), u"two_2");
    // Index 1 is in the middle of "one", yet the selection grows by the whole word.
    PointerMove(At(1));
    EXPECT_EQ(field->SelectedPlainText(), u"one two_2");
    PointerUp();

    ASSERT_TRUE(field->Pointer().BeginHandleDrag(true, {0, 0}));
    // The start handle is dragged to 13, past the selection's end at 9. It stops at 8, so one
    // character stays selected.
    field->Pointer().DragHandle({.kind = engine::PointerKind::Touch, .position = At(13)});
    EXPECT_EQ(field->SelectedPlainText(), u"2");
}

} // namespace
} // namespace qeld
