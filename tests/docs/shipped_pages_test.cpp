// Walks every page that ships, and every page that the game builds from its texts.

#include "content/catalogue/entity_so.h"
#include "content/catalogue/ground_so.h"
#include "content/catalogue/item_so.h"
#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "core/localization/localizer.h"
#include "core/options/option_holder.h"
#include "docs/markdown/enclosed.h"
#include "docs/page_contents.h"
#include "docs/window/page_source.h"
#include "driver/game_test.h"
#include "engine/base/files/assets.h"
#include "engine/base/text/unicode.h"
#include "engine/text/text_layout.h"
#include "script/builtins/builtin_functions.h"
#include "script/code_file.h"
#include "sim/research_levels.h"
#include "sim/runners/main_sim.h"
#include "sim/runners/ui_sim.h"

namespace qeld {
namespace {

using engine::Assets;
using engine::ToUtf8;

// Each word becomes a page "functions/<word>", and LinkResolves wants a tooltip text for it in
// every language tested. A word added here needs those texts too.
constexpr std::string_view KEYWORDS[] = {"if",   "elif",  "else",     "while",  "for",    "in",    "def",
                                         "and",  "or",    "not",      "True",   "False",  "None",  "pass",
                                         "from", "break", "continue", "return", "global", "import"};

// An endless example is watched for two simulated minutes.
constexpr double EXAMPLE_TIME_FACTOR = 50;
// 12 frames of 0.2 seconds at factor 50 make 120 simulated seconds. Change one of the three and
// the time an example is watched changes with it.
constexpr float EXAMPLE_FRAME_SECONDS = 0.2f;
constexpr int EXAMPLE_FRAMES = 12;

// Lists the English folder alone, so the other languages are measured by the English set of pages.
// Paths start with `folder` and leave out the language, as in "docs/inner/page.md".
std::vector<std::string> PageFiles(const std::string& folder = "docs") {
    std::vector<std::string> pages;
    for (const std::string& file : Assets::ListFiles("Languages/EN/" + folder)) {
        if (file.ends_with(".md"))
            pages.push_back(folder + "/" + file);
    }
    for (const std::string& inner : Assets::ListFolders("Languages/EN/" + folder))
        std::ranges::copy(PageFiles(folder + "/" + inner), std::back_inserter(pages));
    return pages;
}

std::vector<std::string> FunctionNames() {
    std::vector<std::string> names(std::begin(KEYWORDS), std::end(KEYWORDS));
    for (const Builtin& builtin : BuiltinFunctions::All())
        names.emplace_back(builtin.functionName);
    return names;
}

// A set, because several records may name the same page. Records without a page put in an empty
// name, which is taken out again at the end.
std::set<std::string> AllPages() {
    const std::vector<std::string> files = PageFiles();
    std::set<std::string> pages(files.begin(), files.end());
    for (const std::string& name : FunctionNames())
        pages.insert("functions/" + name);
    // Generic, because the four catalogues hold different record types that share only the `docs`
    // field used here.
    const auto addPagesOf = [&](const auto& records) {
        for (const auto* record : records)
            pages.insert(record->docs);
    };
    addPagesOf(ResourceManager::GetAllUnlocks());
    addPagesOf(ResourceManager::GetAllItems());
    addPagesOf(ResourceManager::GetAllEntitites());
    addPagesOf(ResourceManager::GetAllGrounds());
    pages.erase("");
    return pages;
}

// The result depends on the current language and on the research that MainSim holds, so both must
// be set before a scan.
PageContents Scan(std::string_view page, bool isMobile) {
    return ScanPage(PageText(page, *MainSim::Inst()), isMobile, Localizer::Localize);
}

// Links to the web and to the player's own data folder are accepted by their prefix alone; nothing
// is fetched or opened.
bool LinkResolves(std::string_view link) {
    if (link == "tech_tree" || link.starts_with("https://") || link.starts_with("persistent_data_path/"))
        return true;
    // A function page is built from its tooltip rather than read from a file: "functions/while"
    // resolves when the text "code_tooltip_while" exists.
    if (constexpr std::string_view FUNCTIONS = "functions/"; link.starts_with(FUNCTIONS))
        return Localizer::LocalizeExact(fmt::format("code_tooltip_{}", link.substr(FUNCTIONS.size())))
            .has_value();
    return !PageText(link, *MainSim::Inst()).empty();
}

bool PictureResolves(std::string_view path, const std::string& folder) {
    if (const std::optional<std::string_view> video = VideoOfPath(path)) {
        // A video may name a picture after its last bar, and then both must exist: "a|b" needs
        // Videos/a.ogv and Sprites/b.png. Without a bar `bar` is npos, so `clip` is the whole
        // path. A clip with an extension is looked for in the page's folder instead.
        const std::size_t bar = video->rfind('|');
        const std::string_view clip = video->substr(0, bar);
        const bool inOwnFolder = engine::Path(clip).has_extension();
        return (inOwnFolder ? PictureResolves(clip, folder)
                            : Assets::Exists(fmt::format("Videos/{}.ogv", clip))) &&
               (bar == video->npos || PictureResolves(video->substr(bar + 1), ""));
    }
    // A path with an extension is relative to the page's folder, and one without names a sprite.
    // Normalising below removes steps such as "../" before the file is looked up.
    const engine::Path file = engine::Path(path).has_extension()
                                  ? engine::Path(folder) / path
                                  : engine::Path(fmt::format("Sprites/{}.png", path));
    return Assets::Exists(Localizer::FindShipped(file.lexically_normal().generic_string()));
}

// Goes through the real text layout, so markup that the layout understands is gone from the result
// and only what a player would see as characters is left.
std::string ShownText(std::u16string_view markup) {
    engine::TextLayout layout;
    layout.SetText(markup);
    std::u16string shown;
    for (int i = 0; i < layout.CharacterCount(); ++i)
        engine::AppendCodePoint(shown, layout.Character(i).character);
    return ToUtf8(shown);
}

// Code may hold braces and stars, but no end of a tag either.
void ExpectNoRawMarkup(std::u16string_view markup) {
    EXPECT_THAT(ShownText(markup), testing::Not(testing::HasSubstr("</")));
    // Code is cut out before the stricter search, as braces, double stars and names with
    // underscores are ordinary there.
    const std::u16string prose = ReplaceEnclosed(
        markup, {CODE_OPEN, CODE_CLOSE, Delimiters::Reach::ManyLines}, [](auto) { return std::u16string(); });
    // Looks for an opening tag, a brace, the middle of a link, bold stars and an underscore
    // between small letters, as in "a_b", which is how a bare key or code name would show in
    // prose.
    EXPECT_THAT(ShownText(prose),
                testing::Not(testing::ContainsRegex(R"(<[a-z]|[{}]|\]\(|\*\*|[a-z]_[a-z])")));
}

// The first error or warning of a run; empty when it has none.
std::string FirstComplaint(const ExampleBlock& example) {
    // Parsing comes first, so code that does not parse never reaches the farm. The farm is a
    // shared instance, so each example sets it up anew.
    const auto file = std::make_shared<CodeFile>("example", example.code);
    if (!file->Parse())
        return "It does not parse.";

    struct Unseen : IExampleView {
        void SetExecutionVisuals() override {}
        void UnsetExecutionVisuals() override {}
        void SetExecutionColor() override {}
    } view;
    UISim& farm = *UISim::Inst();
    farm.SetupSim(example.settings.ToSetup(example.setupCode), view);

    std::string complaint;
    Logger::Listener listener;
    listener.OnEntry = [&](std::u16string_view entry, bool isWarningOrError) {
        // Keeps the first entry only, so that later messages that follow from it do not hide the
        // cause.
        if (isWarningOrError && complaint.empty())
            complaint = ToUtf8(entry);
    };
    // Subscribed before the execution starts, so that a complaint about the very first step is
    // caught. Declared after `complaint`, it is also destroyed before the string that the listener
    // writes to.
    const auto subscription = farm.GetLogger().Subscribe(std::move(listener));
    farm.StartMainExecution(file->Parse());
    farm.SetTimeFactor(EXAMPLE_TIME_FACTOR);
    // A finished example leaves the loop early; an endless one is cut off after the last frame and
    // is no complaint in itself.
    for (int frame = 0; frame < EXAMPLE_FRAMES && farm.IsExecuting(); ++frame) {
        farm.Frame(EXAMPLE_FRAME_SECONDS);
        // Waits until the stretch reports that it is done, so that neither the next frame nor the
        // returned complaint runs ahead of the simulation.
        while (!farm.FinishSimulationStretch()) {
        }
    }
    farm.DisableRendering();
    return complaint;
}

// With all research, so that no page is locked.
class ShippedPages : public DesktopGame {
protected:
    // The base class goes first, as the catalogue and MainSim are used right after it. Research
    // with several levels is saved at its highest one, so that whatever a level grants is there as
    // well.
    void SetUp() override {
        DesktopGame::SetUp();
        std::vector<std::string> research;
        for (const UnlockSO* unlock : ResourceManager::GetAllUnlocks())
            research.push_back(unlock->IsMultiUnlock()
                                   ? SavedResearch::WithLevel(unlock->unlockName, unlock->maxUnlockLevel)
                                   : unlock->unlockName);
        MainSim::Inst()->SetupSim(research, {}, false);
    }

    // Uses EXPECT throughout, so one scan reports all its faults. The messages name only the
    // piece; the caller's trace adds language and page.
    static void ExpectSound(const std::string& page, const PageContents& contents) {
        for (const std::string& link : contents.links)
            EXPECT_TRUE(LinkResolves(link)) << link;
        for (const std::string& picture : contents.pictures)
            EXPECT_TRUE(PictureResolves(picture, PageFolder(page))) << picture;
        for (const std::string& key : contents.keys)
            EXPECT_TRUE(Localizer::LocalizeExact(key)) << key;
        for (const std::string& key : contents.unlocks)
            EXPECT_TRUE(MainSim::Inst()->IsUnlocked(key)) << "No research grants " << key;
        for (const std::u16string& block : contents.brokenBlocks)
            ADD_FAILURE() << "This block shows nothing: " << ToUtf8(block);
        std::ranges::for_each(contents.texts, ExpectNoRawMarkup);
    }
};

TEST_F(ShippedPages, ExistAndReferOnlyToWhatExistsInEveryLanguage) {
    for (const std::string& language : Localizer::GetAvailableLanguages()) {
        OptionHolder::SetOptionForTheRun("language", language);
        for (const std::string& page : AllPages()) {
            SCOPED_TRACE(language + " " + page);
            EXPECT_TRUE(LinkResolves(page));
            // Both kinds of device are scanned because a page's contents can differ between them.
            for (const bool isMobile : {true, false})
                ExpectSound(page, Scan(page, isMobile));
        }
    }
}

// Only links on the home page itself count: a page that can be reached only through another page
// fails. Function pages have no file and are not asked for.
TEST_F(ShippedPages, AreAllLinkedFromTheHomePage) {
    const std::vector<std::string> links = Scan(HOME_DOC, false).links;
    EXPECT_THAT(links, testing::Contains("tech_tree"));
    for (const std::string& page : PageFiles())
        EXPECT_TRUE(page == HOME_DOC || std::ranges::count(links, page) > 0) << page;
}

TEST_F(ShippedPages, ShowInEveryLanguage) {
    // Goes by the option's own list, so each language that a player can pick must at least yield a
    // home page.
    for (const std::string& language : OptionHolder::FindAsset("language")->options) {
        // The list's gap and the heading of the unofficial translations are no languages.
        if (language.empty() || language == "unofficial_translations_separator")
            continue;
        OptionHolder::SetOptionForTheRun("language", language);
        EXPECT_NE(PageText(HOME_DOC, *MainSim::Inst()), u"") << language;
    }
}

// An example that is meant to go wrong says so in a comment, with the word "mistake", "error" or "warning".
TEST_F(ShippedPages, HaveExamplesThatRun) {
    int exampleCount = 0;
    for (const std::string& page : PageFiles()) {
        for (const ExampleBlock& example : Scan(page, true).examples) {
            const std::string code = ToUtf8(example.code);
            SCOPED_TRACE(page + ":\n" + code);
            const std::string complaint = FirstComplaint(example);
            // The word must follow a '#' on the same line, in any case, as in "# Warning: slow".
            // Such an example may complain but does not have to.
            if (!testing::Value(engine::ToLower(code),
                                testing::ContainsRegex("#[^\n]*(mistake|error|warning)")))
                EXPECT_EQ(complaint, "");
            // Checked for marked examples too: a mistake in an example may show in the farm's log,
            // but not as an error in the game's.
            EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
            ++exampleCount;
        }
    }
    // Without this the test would pass when the scan finds no examples at all.
    EXPECT_GT(exampleCount, 0);
}

} // namespace
} // namespace qeld
