#include "engine/base/text/unicode.h"
#include "engine/text/line_breaks.h"

#include <gtest/gtest.h>

namespace qeld::engine {
namespace {

// The text with a bar at every place where a line may end, the end of the text left out.
std::string Marked(std::u16string_view text) {
    std::u32string values;
    for (std::size_t at = 0; at < text.size();)
        values += NextCodePoint(text, at);
    const std::vector<bool> breaks = BreakOpportunities(values);
    std::u16string marked;
    for (std::size_t i = 0; i < values.size(); ++i) {
        AppendCodePoint(marked, values[i]);
        if (breaks[i] && i + 1 < values.size())
            marked += u'|';
    }
    return ToUtf8(marked);
}

TEST(LineBreaks, EachScriptBreaksWhereItsReadersExpect) {
    const std::pair<std::u16string_view, std::string_view> cases[] = {
        // Latin and Cyrillic break after spaces and hyphens, and keep a call in one piece.
        {u"Call harvest() now", "Call |harvest() |now"},
        {u"well-known drone.", "well-|known |drone."},
        {u"да нет", "да |нет"},
        // Korean breaks at spaces only, and keeps a particle with the code before it.
        {u"차례로 밝혀요.", "차례로 |밝혀요."},
        {u"harvest()를 부르세요", "harvest()를 |부르세요"},
        {u"드론이 move(East)로 가요", "드론이 |move(East)로 |가요"},
        // Japanese keeps a word of ideographs or katakana whole, with the kana that end it up to a particle
        // or punctuation, a compound that one kana joins, and a number with its counter; a run of kana breaks
        // only after a particle that ends a word, or where the text holds a zero-width space. Never before a
        // small kana or the long-vowel mark.
        {u"シュッとラーメン", "シュッと|ラーメン"},
        {u"研究を開きましょう。", "研究を|開きましょう。"},
        {u"全部のコードを実行する", "全部の|コードを|実行する"},
        {u"研究ツリーを開く", "研究ツリーを|開く"},
        {u"干し草が1個手に", "干し草が|1個手に"},
        {u"取り出すと研究を始める", "取り出すと|研究を|始める"},
        {u"畑で育つ", "畑で|育つ"},
        {u"ちょっと", "ちょっと"},
        {u"ｼｮｰﾄ", "ｼｮｰﾄ"},
        {u"ピンチでズームできます。", "ピンチで|ズームできます。"},
        {u"手入れはドローンが", "手入れは|ドローンが"},
        {u"文字の大きさです。", "文字の|大きさです。"},
        {u"動きがなめらかになり", "動きがなめらかになり"},
        {u"とおりに動きます。", "とおりに|動きます。"},
        {u"草地があなたの農場です。", "草地があなたの|農場です。"},
        {u"農場をあなたが", "農場を|あなたが"},
        {u"ドローンがひとりで働き", "ドローンがひとりで|働き"},
        {u"くり\u200bかえす", "くり\u200b|かえす"},
        {u"上がる", "上がる"},
        // Closing marks stay at the end of the line before them, opening brackets with what follows.
        {u"「ドローン」が動く。", "「ドローン」が|動く。"},
        {u"次は、耕す！（畑）です？", "次は、|耕す！|（畑）です？"},
        {u"『収穫』を", "『収穫』を"},
        // Chinese breaks between ideographs, with the same rules for punctuation.
        {u"中文，测试。好的", "中|文，|测|试。|好|的"},
        {u"调用harvest()收获", "调|用|harvest()|收|获"},
        {u"呼ぶharvest()を", "呼ぶ|harvest()を"},
    };
    for (const auto& [text, marked] : cases)
        EXPECT_EQ(Marked(text), marked) << ToUtf8(text);
}

TEST(LineBreaks, ALineFeedEndsTheLineAndEmptyTextHasNoBreaks) {
    EXPECT_EQ(Marked(u"a\nb"), "a\n|b");
    EXPECT_TRUE(BreakOpportunities(U"").empty());
}

} // namespace
} // namespace qeld::engine
