#include "editor/completion/completion_words.h"
#include "editor/editor_game.h"
#include "editor/window/code_document.h"

#include <random>

namespace qeld {
namespace {

using Words = DocumentWords::Words;

// A document that reads what `text` held at its last parse, and then holds `text`.
void Reopen(CodeDocument& document, std::u16string_view parsed, std::u16string_view text) {
    document.Open(parsed, 0);
    document.Parse();
    document.Edit(text, 1);
}

// Names come and go in either case, in the text, in its program and in the file it imports, while the farm's
// research changes; the list kept all along is the one sorted afresh, and a list handed out earlier stays.
TEST_F(TabletEditor, TheKeptWordListIsTheOneSortedAfresh) {
    Open("tools", "def Helper():\n\tpass\nhelper = 2");
    constexpr std::u16string_view HEADER = u"from tools import *\n";
    constexpr std::u16string_view PIECES[] = {u"a", u"A", u"b_",       u"B b",   u"\n",    u" ",
                                              u"#", u"'", u"(helper)", u"print", u"Print", u"ab = 1\n"};
    std::mt19937 random(5);
    std::u16string text = std::u16string(HEADER) + u"ab = Ab\n";
    std::u16string parsed = text;
    CodeDocument document([](std::u16string state) { return state; });
    Reopen(document, parsed, text);
    DocumentWords kept;
    std::shared_ptr<const Words> earlier = kept.Of(*MainSim::Inst(), document);
    const auto place = [&](std::u16string_view word) {
        return std::ranges::find(*earlier, word) - earlier->begin();
    };
    EXPECT_LT(place(u"ab"), place(u"Ab"));
    EXPECT_LT(place(u"Ab"), place(u"helper"));
    EXPECT_EQ(place(u"helper") + 1, place(u"Helper"));
    for (int edit = 0; edit < 300; ++edit) {
        const auto at = std::uniform_int_distribution<std::size_t>(HEADER.size(), text.size())(random);
        const auto removed = std::uniform_int_distribution<std::size_t>(0, 3)(random);
        text.replace(at, removed,
                     PIECES[std::uniform_int_distribution<std::size_t>(0, std::size(PIECES) - 1)(random)]);
        document.Edit(text, edit + 1);
        if (edit % 40 == 0) {
            document.Parse();
            parsed = text;
        }
        if (edit == 150)
            MainSim::Inst()->SetupSim({}, {}, false);

        const Words earlierWords = *earlier;
        const std::shared_ptr<const Words> words = kept.Of(*MainSim::Inst(), document);
        CodeDocument fresh([](std::u16string state) { return state; });
        Reopen(fresh, parsed, text);
        ASSERT_EQ(*words, *DocumentWords().Of(*MainSim::Inst(), fresh)) << engine::ToUtf8(text);
        ASSERT_EQ(*earlier, earlierWords);
        earlier = words;
    }
}

} // namespace
} // namespace qeld
