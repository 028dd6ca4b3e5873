#include "docs/window/page_source.h"

#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "core/localization/localizer.h"
#include "engine/base/files/assets.h"
#include "engine/base/text/format.h"
#include "script/values/operations/code_utilities.h"
#include "sim/runners/main_sim.h"
#include "workspace/tooltip/tooltip_utils.h"

namespace qeld {
namespace {

std::u16string TextOf(const std::optional<TooltipInfo>& tooltip) {
    return tooltip ? tooltip->text : std::u16string();
}

struct BuiltPage {
    std::string_view prefix;
    std::u16string (*text)(const MainSim& farm, std::string_view name);
    bool namesItsResearch = true;
};

constexpr BuiltPage BUILT_PAGES[] = {
    {"functions/",
     [](const MainSim&, std::string_view name) {
         return Localizer::Localize(std::string("code_tooltip_").append(name));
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

std::string NameOfPage(std::string_view doc) {
    return engine::Path(doc).stem().string();
}

const UnlockSO* GetMissingUnlock(const MainSim& farm, std::string_view doc) {
    const std::string key = NameOfPage(doc);
    if (doc == OUTPUT_DOC || farm.IsUnlocked(key))
        return nullptr;
    const UnlockSO* unlock = ResourceManager::GetUnlockOf(key);
    return unlock ? unlock : ResourceManager::GetUnlockOf(engine::ToLower(key));
}

std::u16string AddUnlockedIn(std::u16string text, std::string_view name) {
    const std::string page = TooltipUtils::GetKeywordDocsPage(name);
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
    return (engine::Path("Languages") / Localizer::Lang() / doc).parent_path().generic_string();
}

} // namespace qeld
