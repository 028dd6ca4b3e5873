/*
 * Runs the keyboard's edit operations on a real input field and compares text and selection
 * afterwards. SetMarkedText puts a marked string into the field, the operation works through the
 * field's IKeyboardTarget, and MarkedText reads the result back in the same notation. In it ‸ is
 * the cursor and « » enclose the selection.
 */
#include "app/run_state.h"
#include "app/wiring/interface_services.h"
#include "driver/screen_test.h"
#include "editor/field/code_input_field_target.h"
#include "editor/marked_text.h"
#include "keyboard/edit_operations.h"

namespace qeld {
namespace {

using namespace EditOperations;
class EditOperationsTest : public ScreenTest {
protected:
    RunState run;
};

TEST_F(EditOperationsTest, EachEditLeavesTheRightTextAndSelection) {
    StartInterfaceServices(runtime->world.Persistent(), runtime->preferences, run);
    const engine::Node node = engine::Node::RootCanvas(Scene(), "Canvas").Child("Field");
    CodeInputField& field = AddCodeInputField(node);
    IKeyboardTarget& target = node.Add<CodeInputFieldTarget>(field);

    const auto wrap = [](IKeyboardTarget& t) { Wrap(t, u"(", u")"); };
    const auto comment = [](IKeyboardTarget& t) { ToggleLineComment(t, u"#"); };
    const auto indent = [](IKeyboardTarget& t) { Indent(t, u"\t"); };
    const auto unindent = [](IKeyboardTarget& t) { Unindent(t, 4); };
    struct Case {
        void (*edit)(IKeyboardTarget&);
        std::string_view before;
        std::string_view after;
    };
    // The order matters at the end: the first Cut leaves "bc" on the clipboard, the second has no
    // selection and must not overwrite it, and Paste then inserts that "bc".
    const Case cases[] = {
        {Backspace, "f(‸)", "f‸"},
        {Backspace, "f(‸]", "f‸]"},
        {Backspace, "f«(»)", "f‸)"},
        {Backspace, "a😀‸", "a‸"},
        {Backspace, "‸a", "‸a"},
        {DeleteWordBackward, "foo(bar  ‸", "foo(‸"},
        {DeleteWordBackward, "x = (‸", "x = ‸"},
        {DeleteWordBackward, "a😀‸", "a‸"},
        {DeleteWordBackward, "   ‸", "‸"},
        {wrap, "«abc»", "(«abc»)"},
        {wrap, "f‸", "f(‸)"},
        {comment, "«a\n\n  b»", "«# a\n\n#   b»"},
        {comment, "«# a\n\n#   b»", "«a\n\n  b»"},
        {comment, "«# a\nb»", "«# # a\n# b»"},
        {comment, "x\n‸", "x\n# ‸"},
        {comment, "x\n‸# a", "x\n‸a"},
        {indent, "«a\n \n»b\nc", "«\ta\n \n\tb»\nc"},
        {unindent, "«\ta\n    b\n  c»", "«a\nb\n  c»"},
        {Cut, "a«bc»d", "a‸d"},
        {Cut, "a‸d", "a‸d"},
        {Paste, "«x»y", "bc‸y"},
    };
    for (const Case& test : cases) {
        SetMarkedText(field, test.before);
        test.edit(target);
        EXPECT_EQ(MarkedText(field), test.after) << test.before;
    }
}

TEST_F(EditOperationsTest, TypingAndPastingKeepTheFieldsLimit) {
    StartInterfaceServices(runtime->world.Persistent(), runtime->preferences, run);
    const engine::Node node = engine::Node::RootCanvas(Scene(), "Canvas").Child("Field");
    CodeInputField& field = AddCodeInputField(node);
    // The limit counts UTF-16 units. Replacing "bc" in "abcd" frees two, so "xyz" is cut to "xy".
    // The emoji needs two units where "abc" leaves one, so it is dropped whole and not split.
    field.options.characterLimit = 4;
    IKeyboardTarget& target = node.Add<CodeInputFieldTarget>(field);
    const struct {
        std::string_view before;
        std::u16string_view typed;
        std::string_view after;
    } cases[] = {
        {"ab‸", u"cdef", "abcd‸"},
        {"abcd‸", u"e", "abcd‸"},
        {"a«bc»d", u"xyz", "axy‸d"},
        {"abc‸", u"😀", "abc‸"},
    };
    for (const auto& test : cases) {
        // Sets text and selection anew, so no case depends on what the one before typed.
        SetMarkedText(field, test.before);
        InsertText(target, test.typed);
        EXPECT_EQ(MarkedText(field), test.after) << test.before;
    }
}

} // namespace
} // namespace qeld
