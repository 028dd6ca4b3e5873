#pragma once

#include "engine/base/math/math.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qeld {

class UnlockCatalog;
struct SavedView;

// Makes a "save.json" from outside safe to play: research the game does not know goes and levels come down
// to their maximum, unknown items and bad counts go, docs windows keep only pages that exist (at most 50),
// and window values that are not finite or lie far out go. The record is written anew, so keys it does not
// know disappear. What changed comes back as flags, for the player to be told.
//
// It only reads what it was built with, so any thread may use it.
class SaveCleaner {
public:
    enum EChange : unsigned {
        None = 0,
        UnlocksLeftOut = 1,
        LevelsLowered = 2,
        ItemsLeftOut = 4,
        WindowsLeftOut = 8,
        FieldsLeftOut = 16,
    };

    struct Cleaned {
        // None when the text holds no record.
        std::optional<std::string> Text;
        unsigned Changes = None;
    };

    static constexpr float MAX_WINDOW_VALUE = 100000;
    static constexpr size_t MAX_DOCS_WINDOWS = 50;

    SaveCleaner(const UnlockCatalog& unlocks, std::vector<std::string> unlockPages,
                std::vector<std::string> itemPages);
    // Built on first use, on the main thread.
    static const SaveCleaner& OfGame();

    // Throws engine::JsonError for a text that is no JSON object. A blank one becomes an empty file.
    Cleaned Clean(std::string_view saveJson) const;

    // Whether a docs window may show this page.
    bool Opens(std::string_view page) const;
    static bool Holds(float value);
    static bool Holds(engine::Vec2 vector);
    static bool Holds(const SavedView& view);

    // The top-level keys of a JSON object, read without building it; none for anything else.
    static std::optional<std::set<std::string>> FieldsOf(std::string_view json);

private:
    const UnlockCatalog& unlocks;
    std::set<std::string> unlockPages;
    std::set<std::string> itemPages;
    std::set<std::string> knownFields;
};

} // namespace qeld
