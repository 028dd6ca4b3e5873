#include "editor/window/code_document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

} // namespace
} // namespace qeld
