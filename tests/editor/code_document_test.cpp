/*
 * Checks the editor's document without a window: which names it finds in a text, and how edits
 * group into undo steps. The tests pass the time of each edit themselves, so pauses in typing cost
 * no real time. LineNames, which keeps its state between updates, is checked against a new one
 * that reads the same text.
 */
#include "editor/window/code_document.h"
#include "engine/base/text/unicode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace qeld {
namespace {

using testing::UnorderedElementsAre;

TEST(CodeDocument, NamesEveryIdentifierOnceAndFollowsEdits) {
    CodeDocument document([](std::u16string state) { return state; });
    document.Open(u"for cell in cells:\n\tprint(\"not a name\", cell)  # nor this\n\vtotal = cell", 0);
    EXPECT_THAT(document.Identifiers(), UnorderedElementsAre(u"cell", u"cells", u"print", u"total"));

    document.Edit(u"for cell in cells:\n\tquick_print(cell)\n\vtotal = cell", 1);
    EXPECT_THAT(document.Identifiers(), UnorderedElementsAre(u"cell", u"cells", u"quick_print", u"total"));
    // The open quote hides "cells" only up to the end of its line, so the y and x after it are
    // still names.
    document.Edit(u"x = 'cells\ny = x", 2);
    EXPECT_THAT(document.Identifiers(), UnorderedElementsAre(u"x", u"y"));
    document.Edit(u"", 3);
    EXPECT_THAT(document.Identifiers(), testing::IsEmpty());
}

// Typing is one undo step until it pauses, whose first letter goes with the step before; a paste is always a
// step of its own, and so are the typing before and after it, however quick.
TEST(CodeDocument, APasteIsOneUndoStepBetweenTheTypingAroundIt) {
    // The callback needs the document that it is passed to, so it goes through this pointer, which
    // is set before the first edit. It applies the given state and returns the text that this
    // replaced.
    CodeDocument* edited = nullptr;
    double now = 0;
    CodeDocument document([&](std::u16string state) {
        std::u16string replaced = edited->Text();
        edited->Edit(state, now);
        return replaced;
    });
    edited = &document;
    document.Open(u"", 0);
    const auto type = [&](std::u16string_view typed) {
        for (const char16_t c : typed)
            document.Edit(document.Text() + c, now += 0.1);
    };
    now = 10;
    type(u"harvest()");
    now = 130;
    document.EndStep();
    // No EndStep follows the paste, yet the newline typed 0.1 seconds later must stay a separate
    // step.
    document.Edit(document.Text() + u"\nmove(North)", now);
    type(u"\nx");
    document.EndStep();
    document.Edit(document.Text() + u"_done", now += 0.1);

    const std::u16string_view expected[] = {u"harvest()\nmove(North)\nx",
                                            u"harvest()\nmove(North)\n",
                                            u"harvest()\nmove(North)",
                                            u"harvest()",
                                            u"h",
                                            u""};
    // Typing began at 10.1, long after the opening at 0, so its first letter "h" is undone apart
    // from "arvest()".
    for (const std::u16string_view text : expected) {
        document.Undo();
        EXPECT_EQ(document.Text(), text);
    }
    document.Redo();
    EXPECT_EQ(document.Text(), u"h");
}

// Names that an edit takes away must go, also when another line still spells them or a line holds one twice.
TEST(CodeDocument, NamesAfterManyEditsAreThoseOfTheTextReadAfresh) {
    constexpr std::u16string_view PIECES[] = {u"a", u"b", u"a a", u"\n", u"\v", u" ", u"#", u"'", u"(b)"};
    std::mt19937 random(3);
    std::u16string text = u"a = b\nfor b in a:\n\tc(a)";
    LineNames kept;
    for (int edit = 0; edit < 1000; ++edit) {
        // The upper bound is the size itself, so a piece can also be appended; replace cuts the
        // removed count short at the end of the text.
        const auto at = std::uniform_int_distribution<std::size_t>(0, text.size())(random);
        const auto removed = std::uniform_int_distribution<std::size_t>(0, 4)(random);
        text.replace(at, removed,
                     PIECES[std::uniform_int_distribution<std::size_t>(0, std::size(PIECES) - 1)(random)]);
        std::vector<std::u16string> names = kept.Update(text);
        std::vector<std::u16string> fresh = LineNames().Update(text);
        std::ranges::sort(names);
        std::ranges::sort(fresh);
        // Equal lists also rule out a name given twice. Stopping at the first difference shows the
        // text that caused it.
        ASSERT_EQ(names, fresh) << engine::ToUtf8(text);
    }
}

} // namespace
} // namespace qeld
