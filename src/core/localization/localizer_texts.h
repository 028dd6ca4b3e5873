#pragma once

#include "core/localization/string_table.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace qeld {

// The texts of one run: the tables of the player's language and of English, and how code in them is styled.
//
// `Localizer` reads the newest texts that live, so a run of the game (and each test) makes its own and
// forgets them with its end. While none live, a process that plays no game reads texts of its own.
class LocalizerTexts {
public:
    using CodeStyler = std::function<std::u16string(std::u16string_view)>;

    // On a phone or tablet, lookups prefer the entry "<key>_mobile", and no language counts as disabled.
    explicit LocalizerTexts(bool isMobile = false);
    ~LocalizerTexts();
    LocalizerTexts(const LocalizerTexts&) = delete;
    LocalizerTexts& operator=(const LocalizerTexts&) = delete;

    std::atomic<bool> onMobile;

    // Guards the rest.
    std::mutex mutex;
    std::string lang;
    StringTable current; // empty for English
    std::optional<StringTable> english;
    CodeStyler styler;
    CodeStyler spanStyler;
    // The pages that the language lacks and that have been told once.
    std::set<std::string, std::less<>> pagesMissing;
};

} // namespace qeld
