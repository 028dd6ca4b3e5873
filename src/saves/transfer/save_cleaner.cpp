/*
 * Parses the text of a record, filters it in memory and writes it out again, so that what leaves
 * Clean has passed through the game's own reader and writer. Clean takes research, items, window
 * entries and the view in turn and gathers one flag for each kind of loss. The lists of pages and
 * known keys are filled while a cleaner is built and are only read afterwards. A separate scan of
 * the top-level keys tells Clean what the text itself held, which the parsed record alone does not
 * show.
 */
#include "saves/transfer/save_cleaner.h"

#include "content/catalogue/resource_manager.h"
#include "content/catalogue/unlock_so.h"
#include "core/item_block.h"
#include "core/string_ids.h"
#include "engine/base/text/strings.h"
#include "engine/base/text/unicode.h"
#include "saves/files/save_game.h"
#include "saves/slots/unlock_catalog.h"
#include "workspace/view/workspace_view.h"

#include <cmath>

namespace qeld {
namespace {

constexpr std::string_view UNLOCK_PAGE = "unlocks/";
constexpr std::string_view ITEM_PAGE = "items/";
constexpr std::string_view FUNCTION_PAGE = "functions/";
constexpr std::string_view DOCS_PAGE = "docs/";
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Keys of older forms that go without a word.
constexpr std::string_view DROPPED_FIELDS[] = {"entities", "grounds", "docsPos", "openDocsPage"};

// Repeated marks go too, and the result is a view into the caller's text, not a copy.
std::string_view WithoutByteOrderMarks(std::string_view json) {
    while (json.starts_with(BYTE_ORDER_MARK))
        json.remove_prefix(BYTE_ORDER_MARK.size());
    return json;
}

// Empty text counts as blank, since all_of over nothing is true.
bool IsBlank(std::string_view json) {
    return std::ranges::all_of(engine::ToUtf16(json), [](char16_t c) { return engine::IsWhiteSpace(c); });
}

// Without the empty name, a page that is only the prefix "unlocks/" or "items/" finds no match in
// Opens.
std::set<std::string> NonEmpty(std::vector<std::string> names) {
    std::set<std::string> kept(std::make_move_iterator(names.begin()), std::make_move_iterator(names.end()));
    kept.erase("");
    return kept;
}

// One sum over the five lists is enough to notice a loss, because Clean only ever removes entries
// between its two calls.
size_t WindowEntries(const SaveGame& save) {
    return save.openDocPages.size() + save.openFilePositions.size() + save.openFileSizes.size() +
           save.openFileScrollPositions.size() + save.openFileSideScrollPositions.size();
}

// The first entry of an item wins; a count that is no positive number is reported unless it is 0.
std::vector<SerializableItem> CleanItems(const std::vector<SerializableItem>& items, bool& leftOut) {
    ItemBlock block;
    std::set<int> seen;
    for (const SerializableItem& item : items) {
        const int id = item.name.empty() ? -1 : StringIds::GetItemId(item.name);
        // Only an accepted entry marks its item as seen. Counts of -1 and then 4 for one item keep
        // the 4, while 5 and then 3 keep the 5; both cases report a loss.
        if (id >= 0 && !seen.contains(id) && std::isfinite(item.nr) && item.nr > 0) {
            seen.insert(id);
            block.SetNumber(id, item.nr);
        } else if (item.nr != 0) {
            // NaN lands here as well, since it compares unequal to 0.
            leftOut = true;
        }
    }
    return block.Serialize();
}

bool IsSafePage(std::string_view page) {
    if (page.empty() || page.starts_with('/') || page.find_first_of("\\:") != std::string_view::npos)
        return false;
    // The bytes are compared as unsigned, or those of non-ASCII letters could turn negative where
    // char is signed and be taken for control characters.
    if (std::ranges::any_of(page, [](unsigned char c) { return c < ' '; }))
        return false;
    // Only a whole part of ".." is refused: "docs/a..b" passes, "docs/../b" does not.
    return std::ranges::none_of(engine::Split(page, "/"), [](std::string_view part) { return part == ".."; });
}

// Every key that the game writes, also those that it writes only when they hold something.
std::set<std::string> FieldsOfTheGame() {
    // The known keys come from a record that is really written, with its optional parts filled, so
    // they follow ToJson without a second list to maintain.
    SaveGame full;
    full.view = SavedView{};
    full.minimizedWidths = {{}};
    full.minimumHeights = {{}};
    full.foldedForRoom = {{}};
    full.unfoldsAnew = {{}};
    full.foldedByPlayer = {{}};
    full.openFileSideScrollPositions = {{}};
    full.placedByPlayer = {{}};
    full.turn = SavedTurn{};
    return SaveCleaner::FieldsOf(full.ToJson()).value_or(std::set<std::string>());
}

} // namespace

// The catalogue is held by reference and must outlive the cleaner; the page names are moved into
// sets of its own.
SaveCleaner::SaveCleaner(const UnlockCatalog& unlocks, std::vector<std::string> unlockPages,
                         std::vector<std::string> itemPages)
    : unlocks(unlocks),
      unlockPages(NonEmpty(std::move(unlockPages))),
      itemPages(NonEmpty(std::move(itemPages))),
      knownFields(FieldsOfTheGame()) {
    knownFields.insert(std::begin(DROPPED_FIELDS), std::end(DROPPED_FIELDS));
}

const SaveCleaner& SaveCleaner::OfGame() {
    static const SaveCleaner cleaner = [] {
        // The resources must be loaded before the loops below ask for them, or the page lists
        // would lack their names.
        ResourceManager::LoadAll();
        std::vector<std::string> research, items;
        for (const UnlockSO* unlock : ResourceManager::GetAllUnlocks())
            research.push_back(unlock->unlockName);
        for (int id = 0; id < StringIds::NumItems(); ++id) {
            if (ResourceManager::GetItem(id))
                items.push_back(StringIds::GetItemName(id));
        }
        return SaveCleaner(UnlockCatalog::OfGame(), std::move(research), std::move(items));
    }();
    return cleaner;
}

SaveCleaner::Cleaned SaveCleaner::Clean(std::string_view saveJson) const {
    const std::string_view json = WithoutByteOrderMarks(saveJson);
    // The game reads only an empty record as a slot with no farm.
    if (IsBlank(json))
        return {std::string(), None};

    SaveGame save = SaveGame::Read(json);
    const std::optional<std::set<std::string>> keys = FieldsOf(json);
    unsigned changes = None;
    // Research is cleaned only if the text has the key, so a record without it raises no flag
    // about research.
    if (keys && keys->contains("unlocks")) {
        UnlockCatalog::Cleaned cleaned =
            unlocks.Clean(save.unlocks, save.version < SaveGame::CURRENT_VERSION);
        save.unlocks = std::move(cleaned.keys);
        changes |= (cleaned.leftOut ? UnlocksLeftOut : None) | (cleaned.lowered ? LevelsLowered : None);
    }
    bool itemsLeftOut = false;
    save.items = CleanItems(save.items, itemsLeftOut);
    changes |= itemsLeftOut ? ItemsLeftOut : None;

    const size_t before = WindowEntries(save);
    std::erase_if(save.openDocPages,
                  [&](const auto& page) { return page.key.empty() || !Opens(page.value); });
    // The cut follows the filter, so refused pages use up none of the places. Of 53 pages that
    // pass, the first 50 stay and the loss is flagged.
    if (save.openDocPages.size() > MAX_DOCS_WINDOWS)
        save.openDocPages.resize(MAX_DOCS_WINDOWS);
    std::erase_if(save.openFilePositions, [](const auto& pair) { return !Holds(pair.value); });
    std::erase_if(save.openFileSizes, [](const auto& pair) { return !Holds(pair.value); });
    std::erase_if(save.openFileScrollPositions, [](const auto& pair) { return !Holds(pair.value); });
    std::erase_if(save.openFileSideScrollPositions, [](const auto& pair) { return !Holds(pair.value); });
    changes |= WindowEntries(save) < before ? WindowsLeftOut : None;
    // The farm then comes into view as on a new start.
    if (save.view && !Holds(*save.view)) {
        // The view is not part of WindowEntries, so its loss has to set the flag here.
        save.view.reset();
        changes |= WindowsLeftOut;
    }

    // This only reports unknown keys; they vanish because ToJson writes the parsed record and not
    // the text.
    if (keys &&
        std::ranges::any_of(*keys, [&](const std::string& key) { return !knownFields.contains(key); }))
        changes |= FieldsLeftOut;
    return {save.ToJson(), changes};
}

bool SaveCleaner::Opens(std::string_view page) const {
    if (!IsSafePage(page))
        return false;
    if (page.starts_with(UNLOCK_PAGE))
        return unlockPages.contains(std::string(page.substr(UNLOCK_PAGE.size())));
    if (page.starts_with(ITEM_PAGE))
        return itemPages.contains(std::string(page.substr(ITEM_PAGE.size())));
    // Function and docs pages are accepted by their prefix alone, without a look at whether such a
    // page exists.
    return page.starts_with(FUNCTION_PAGE) || page.starts_with(DOCS_PAGE);
}

bool SaveCleaner::Holds(float value) {
    return std::isfinite(value) && std::abs(value) <= MAX_WINDOW_VALUE;
}

bool SaveCleaner::Holds(engine::Vec2 vector) {
    return Holds(vector.x) && Holds(vector.y);
}

// A zoom of NaN fails both comparisons, so it needs no test of its own.
bool SaveCleaner::Holds(const SavedView& view) {
    return view.zoom >= WorkspaceView::MIN_ZOOM && view.zoom <= WorkspaceView::MAX_ZOOM &&
           Holds(view.farmOffset) && Holds(view.screenSize);
}

} // namespace qeld
