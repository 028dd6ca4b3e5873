#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qeld {

// The texts and documents of the player's language, from assets/Languages.
//
// It reads the `LocalizerTexts` of the run (localizer_texts.h), which on a phone or tablet prefer the entry
// "<key>_mobile" and count no language as disabled. The first lookup loads the language that the
// option "language" names. Lookups are safe on any thread, because script errors are worded on the
// simulation's.
class Localizer {
public:
    using CodeStyler = std::function<std::u16string(std::u16string_view)>;

    // The current language's text, else the English one, else the key itself.
    static std::u16string Localize(std::string_view key);

    // The same text with its backticks and fences as written, for a page that sets them itself; none for an
    // unknown key.
    static std::optional<std::u16string> LocalizeUnstyled(std::string_view key);

    // Without the mobile variant, and none for an unknown key.
    static std::optional<std::u16string> LocalizeExact(std::string_view key);

    // Sets the spans between backticks in the code font and colours; every text found has been
    // through it. Until a styler is set the text stays as it is. The styler runs on any thread.
    static std::u16string ApplyCodeTags(std::u16string_view text);
    // One span of code, whatever backticks it holds.
    static std::u16string CodeSpan(std::u16string_view code);
    static void SetCodeStyler(CodeStyler styler, CodeStyler spanStyler = {});

    // Empty until a language is loaded.
    static std::string Lang();

    // Falls back to English when the language has no folder.
    static void LoadLang(std::string_view code);

    // A page such as "docs/home.md" in the current language, else in English (told once per page);
    // empty when neither has it.
    static std::u16string LoadDoc(std::string_view path);

    // A file of a language's folder among the assets, such as "Languages/DE/docs/pictures/farm.png" or one
    // beside the news of "news/DE": the path itself when the language ships it, else the same file of
    // English when that one does. Pictures and films are made once, in English, for every language.
    static std::string FindShipped(std::string_view path);

    // The text of "builtins.py".
    static std::string LoadBuiltins();

    static std::vector<std::string> GetAvailableLanguages();
    static bool IsLanguageDisabled(std::string_view code);
};

} // namespace qeld
