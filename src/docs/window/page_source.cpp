/*
 * Turns a page name into markdown, and reads headings back out of markdown. PageText refuses names
 * that leave the folder, then gives a notice for something still to be researched, then tries the
 * prefixes of built pages, and last loads a file. Built pages take their text from tooltips, which
 * FunctionPage reshapes for functions. All kinds but unlocks may gain a closing line that names
 * the page they are unlocked in.
 */
#include "docs/window/page_source.h"

#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "core/localization/localizer.h"
#include "docs/markdown/enclosed.h"
#include "engine/base/files/assets.h"
#include "engine/base/text/format.h"
#include "script/builtins/builtin_functions.h"
#include "script/values/operations/code_utilities.h"
#include "sim/runners/main_sim.h"
#include "workspace/tooltip/tooltip_utils.h"

namespace qeld {
namespace {

std::u16string TextOf(const std::optional<TooltipInfo>& tooltip) {
    return tooltip ? tooltip->text : std::u16string();
}

constexpr std::u16string_view FENCE = u"```";

// A function's page is its tooltip set as a handbook page: the signature that the tooltip opens with (or,
// for one that takes nothing, the bare call) as its heading, and each example as one that runs, as the
// shipped pages have them. The tooltip keeps its plain form for the pointer.
std::u16string FunctionPage(std::u16string_view name, std::u16string_view tooltip) {
    if (tooltip.empty())
        return {};
    std::u16string heading(name);
    // The first line is the signature when a single pair of backticks encloses all of it. "`f(x)`"
    // gives f(x) and leaves the body, while "`a` or `b`" has backticks inside and stays there. The
    // length test keeps a lone backtick from serving as both ends.
    if (const std::size_t lineEnd = tooltip.find(u'\n');
        tooltip.starts_with(u'`') && lineEnd != std::u16string_view::npos && lineEnd > 1 &&
        tooltip[lineEnd - 1] == u'`' &&
        tooltip.substr(1, lineEnd - 2).find(u'`') == std::u16string_view::npos) {
        heading = tooltip.substr(1, lineEnd - 2);
        tooltip.remove_prefix(lineEnd + 1);
    } else if (BuiltinFunctions::Find(name)) {
        heading += u"()";
    }

    std::u16string page = u"# `" + heading + u"`\n\n";
    while (!tooltip.empty()) {
        const std::size_t open = tooltip.find(FENCE);
        // The code begins after the fence's own line, so a language tag there is dropped.
        const std::size_t codeStart = open == std::u16string_view::npos ? open : tooltip.find(u'\n', open);
        const std::size_t close =
            codeStart == std::u16string_view::npos ? codeStart : tooltip.find(FENCE, codeStart);
        // With no fence left, or one without an end, the rest goes in unchanged and the loop is
        // done.
        if (close == std::u16string_view::npos) {
            page += tooltip;
            break;
        }
        const std::u16string_view code = tooltip.substr(codeStart + 1, close - codeStart - 1);
        const bool prints = code.find(u"print(") != std::u16string_view::npos;
        page.append(TrimEnd(tooltip.substr(0, open), u" \t\r\n"))
            .append(u"\n\n{{codeexample ")
            .append(prints ? u"{\"show_output\": true, \"show_image\": false}" : u"{}")
            .append(u"\n#CODE\n")
            .append(TrimEnd(code, u" \t\r\n"))
            .append(u"\n}}\n");
        tooltip.remove_prefix(close + FENCE.size());
    }
    return page;
}

struct BuiltPage {
    std::string_view prefix;
    std::u16string (*text)(const MainSim& farm, std::string_view name);
    bool namesItsResearch = true;
};

// The prefixes are tried in order and the first match decides. The lambdas capture nothing, as
// they must to convert to plain function pointers.
constexpr BuiltPage BUILT_PAGES[] = {
    {"functions/",
     [](const MainSim&, std::string_view name) {
         const std::optional<std::u16string> tooltip =
             Localizer::LocalizeUnstyled(std::string("code_tooltip_").append(name));
         return tooltip ? FunctionPage(engine::ToUtf16(name), *tooltip) : std::u16string();
     }},
    {"unlocks/",
     [](const MainSim& farm, std::string_view name) {
         return TextOf(TooltipUtils::UnlockTooltip(farm, name));
     },
     false},
    {"items/", [](const MainSim& farm,
                  std::string_view name) { return TextOf(TooltipUtils::ItemTooltip(farm, name)); }},
    {"objects/", [](const MainSim& farm,
                    std::string_view name) { return TextOf(TooltipUtils::FarmObjectTooltip(farm, name)); }},
    {"grounds/", [](const MainSim& farm,
                    std::string_view name) { return TextOf(TooltipUtils::GroundTooltip(farm, name)); }},
};

// "docs/home.md" gives home, and "items/hay" gives hay.
std::string NameOfPage(std::string_view doc) {
    return engine::Path(doc).stem().string();
}

// Null means that no notice is needed: the farm has unlocked the key, the page is the output page,
// or no unlock goes by the key, as given or in lower case.
const UnlockSO* GetMissingUnlock(const MainSim& farm, std::string_view doc) {
    const std::string key = NameOfPage(doc);
    if (doc == OUTPUT_DOC || farm.IsUnlocked(key))
        return nullptr;
    const UnlockSO* unlock = ResourceManager::GetUnlockOf(key);
    return unlock ? unlock : ResourceManager::GetUnlockOf(engine::ToLower(key));
}

std::u16string AddUnlockedIn(std::u16string text, std::string_view name) {
    const std::string page = TooltipUtils::GetKeywordDocsPage(name);
    // Empty text must stay empty, since that is how PageText reports a page that does not exist.
    if (text.empty() || page.empty())
        return text;
    return text + u"\n\n" +
           engine::Format(Localizer::Localize("unlocked_in"), CodeUtilities::ToUpperSnake(NameOfPage(page)),
                          page);
}

} // namespace

std::u16string PageText(std::string_view doc, const MainSim& farm) {
    if (!engine::StaysInside(doc))
        return {};
    // This precedes the built pages, so a name under "items/" or "functions/" that is still to be
    // researched gives the notice too.
    if (const UnlockSO* missing = GetMissingUnlock(farm, doc)) {
        return engine::Format(Localizer::Localize("missing_unlock_page"),
                              Localizer::Localize(missing->unlockName),
                              TextOf(TooltipUtils::UnlockTooltip(farm, missing->unlockName)));
    }
    for (const BuiltPage& page : BUILT_PAGES) {
        if (!doc.starts_with(page.prefix))
            continue;
        const std::string_view name = doc.substr(page.prefix.size());
        return page.namesItsResearch ? AddUnlockedIn(page.text(farm, name), name) : page.text(farm, name);
    }
    return Localizer::LoadDoc(doc);
}

std::string PageFolder(std::string_view doc) {
    // For "docs/home.md" this is the language's folder followed by "docs".
    return (engine::Path("Languages") / Localizer::Lang() / doc).parent_path().generic_string();
}

// Scans line by line for the first heading, of any level, that has text left once its markup is
// gone. "# `f(x)`" gives f(x), and a line of nothing but # signs is passed over.
std::u16string PageHeading(std::u16string_view markdown) {
    while (!markdown.empty()) {
        const size_t end = std::min(markdown.find(u'\n'), markdown.size());
        std::u16string_view line = markdown.substr(0, end);
        // The last line may lack a newline, and then end + 1 would lie past the text, which
        // remove_prefix does not allow.
        markdown.remove_prefix(std::min(end + 1, markdown.size()));
        if (!line.starts_with(u'#'))
            continue;
        line.remove_prefix(std::min(line.find_first_not_of(u'#'), line.size()));
        std::u16string heading;
        for (size_t at = 0; at < line.size(); ++at) {
            // Tags and emphasis only change how the heading looks.
            if (const size_t tagEnd = line[at] == u'<' ? line.find(u'>', at) : line.npos; tagEnd != line.npos)
                at = tagEnd;
            else if (line[at] != u'*' && line[at] != u'`' && line[at] != u'\r')
                heading += line[at];
        }
        const size_t first = heading.find_first_not_of(u' ');
        if (first != heading.npos)
            return heading.substr(first, heading.find_last_not_of(u' ') - first + 1);
    }
    return {};
}

} // namespace qeld
