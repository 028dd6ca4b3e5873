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
    document.Edit(u"x = 'cells\ny = x", 2);
    EXPECT_THAT(document.Identifiers(), UnorderedElementsAre(u"x", u"y"));
    document.Edit(u"", 3);
    EXPECT_THAT(document.Identifiers(), testing::IsEmpty());
}

// Names that an edit takes away must go, also when another line still spells them or a line holds one twice.
TEST(CodeDocument, NamesAfterManyEditsAreThoseOfTheTextReadAfresh) {
    constexpr std::u16string_view PIECES[] = {u"a", u"b", u"a a", u"\n", u"\v", u" ", u"#", u"'", u"(b)"};
    std::mt19937 random(3);
    std::u16string text = u"a = b\nfor b in a:\n\tc(a)";
    LineNames kept;
    for (int edit = 0; edit < 1000; ++edit) {
        const auto at = std::uniform_int_distribution<std::size_t>(0, text.size())(random);
        const auto removed = std::uniform_int_distribution<std::size_t>(0, 4)(random);
        text.replace(at, removed,
                     PIECES[std::uniform_int_distribution<std::size_t>(0, std::size(PIECES) - 1)(random)]);
        std::vector<std::u16string> names = kept.Update(text);
        std::vector<std::u16string> fresh = LineNames().Update(text);
        std::ranges::sort(names);
        std::ranges::sort(fresh);
        ASSERT_EQ(names, fresh) << engine::ToUtf8(text);
    }
}

} // namespace
} // namespace qeld
