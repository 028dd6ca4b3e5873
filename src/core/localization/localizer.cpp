/*
 * Finds the player's texts and pages, in the current language first and then in English. The
 * static methods share one `LocalizerTexts`: a lookup makes sure that a language is loaded,
 * searches the tables under the mutex and then passes the text through the code styler. That mutex
 * is not recursive, so a method that locks it must be called while the caller does not hold it.
 */
#include "core/localization/localizer.h"

#include "core/localization/device_language.h"
#include "core/localization/localizer_texts.h"
#include "core/localization/string_table.h"
#include "core/options/option_holder.h"
#include "engine/base/files/assets.h"
#include "engine/base/files/json_view.h"
#include "engine/base/in_force.h"
#include "engine/base/log.h"
#include "engine/base/text/unicode.h"

#include <atomic>
#include <mutex>

namespace qeld {
namespace {

using DeviceLanguage::ENGLISH;
using engine::Assets;

constexpr std::string_view LANGUAGES = "Languages";
constexpr std::string_view MOBILE_KEY_SUFFIX = "_mobile";

engine::InForce<LocalizerTexts> inForce;

// The reference is good only as long as those texts live, so callers fetch it anew instead of
// keeping it.
LocalizerTexts& Texts() {
    if (LocalizerTexts* texts = inForce.Get())
        return *texts;
    // Made on the first use without a run. It counts as not mobile, by the constructor's default.
    static LocalizerTexts withoutGame;
    return withoutGame;
}

std::string PathIn(std::string_view code, std::string_view path) {
    return fmt::format("{}/{}/{}", LANGUAGES, code, path);
}

// None when the language has no folder of tables.
std::optional<StringTable> ReadTables(std::string_view code) {
    const std::string folder = PathIn(code, "Strings");
    const std::vector<std::string> files = Assets::ListFiles(folder);
    if (files.empty()) {
        engine::LogError("Missing language directory for {}", code);
        return std::nullopt;
    }
    // All files fill this one table, so a key that stands in two of them keeps the text of the
    // file read later.
    StringTable table;
    for (const std::string& file : files) {
        if (file.ends_with(".txt"))
            engine::CallLogged([&] { ReadStringEntries(Assets::ReadText(folder + "/" + file), table); });
    }
    return table;
}

// Call this before locking the mutex, since `Lang` and `LoadLang` both lock it themselves.
void EnsureLanguage() {
    if (Localizer::Lang().empty())
        Localizer::LoadLang(OptionHolder::GetString("language", ENGLISH));
}

std::optional<std::u16string> LookUp(std::string_view key) {
    LocalizerTexts& texts = Texts();
    // The text is copied out under the lock, because `LoadLang` on another thread may replace the
    // table right afterwards.
    const std::scoped_lock lock(texts.mutex);
    if (const auto found = texts.current.find(key); found != texts.current.end())
        return found->second;
    // English is read at the first key that the current table lacks, which for English itself is
    // the first lookup, as `current` is empty then. A missing folder leaves an empty table, so the
    // reading is not tried again at every miss.
    if (!texts.english)
        texts.english = ReadTables(ENGLISH).value_or(StringTable());
    const auto found = texts.english->find(key);
    return found != texts.english->end() ? std::optional(found->second) : std::nullopt;
}

} // namespace

LocalizerTexts::LocalizerTexts(bool isMobile) : onMobile(isMobile) {
    inForce.Enter(this);
}

// Without this, `Texts` could hand out texts that are already destroyed.
LocalizerTexts::~LocalizerTexts() {
    inForce.Leave(this);
}

std::u16string Localizer::Localize(std::string_view key) {
    std::optional<std::u16string> text;
    // The suffixed key goes through both languages before the plain one is tried: an English
    // "shop_mobile" comes before a translated "shop". A key that already has the suffix does not
    // get a second one.
    if (Texts().onMobile && !key.ends_with(MOBILE_KEY_SUFFIX))
        text = LocalizeExact(std::string(key).append(MOBILE_KEY_SUFFIX));
    if (!text)
        text = LocalizeExact(key);
    // A key that stands in for its text has not been through the styler.
    return text ? std::move(*text) : engine::ToUtf16(key);
}

std::optional<std::u16string> Localizer::LocalizeUnstyled(std::string_view key) {
    EnsureLanguage();
    std::optional<std::u16string> text;
    // This goes to `LookUp` directly, because `LocalizeExact` would style the text. That is also
    // why the language has to be ensured above.
    if (Texts().onMobile && !key.ends_with(MOBILE_KEY_SUFFIX))
        text = LookUp(std::string(key).append(MOBILE_KEY_SUFFIX));
    return text ? text : LookUp(key);
}

std::optional<std::u16string> Localizer::LocalizeExact(std::string_view key) {
    EnsureLanguage();
    const std::optional<std::u16string> text = LookUp(key);
    return text ? std::optional(ApplyCodeTags(*text)) : std::nullopt;
}

std::u16string Localizer::ApplyCodeTags(std::u16string_view text) {
    LocalizerTexts& texts = Texts();
    std::unique_lock lock(texts.mutex);
    const CodeStyler styler = texts.styler;
    // The styler is copied under the lock and called outside it. So it may look up texts itself
    // without a deadlock, and `SetCodeStyler` may replace it while it runs.
    lock.unlock();
    return styler ? styler(text) : std::u16string(text);
}

std::u16string Localizer::CodeSpan(std::u16string_view code) {
    LocalizerTexts& texts = Texts();
    std::unique_lock lock(texts.mutex);
    const CodeStyler styler = texts.spanStyler;
    lock.unlock();
    // Without a span styler, the code is put between backticks and treated as ordinary text: x
    // becomes `x`. `ApplyCodeTags` locks the mutex again, so it has to be free by now.
    return styler ? styler(code) : ApplyCodeTags(u'`' + std::u16string(code) + u'`');
}

// Both stylers change together; leaving out the second one clears an earlier span styler.
void Localizer::SetCodeStyler(CodeStyler styler, CodeStyler spanStyler) {
    LocalizerTexts& texts = Texts();
    const std::scoped_lock lock(texts.mutex);
    texts.styler = std::move(styler);
    texts.spanStyler = std::move(spanStyler);
}

std::string Localizer::Lang() {
    LocalizerTexts& texts = Texts();
    const std::scoped_lock lock(texts.mutex);
    return texts.lang;
}

void Localizer::LoadLang(std::string_view code) {
    // Before the first load `Lang` is empty too, so an empty code must not pass for one that is
    // already loaded.
    if (!code.empty() && code == Lang())
        return;
    // English gets an empty table here, since `LookUp` reads its entries separately. An empty
    // optional, on the other hand, means that the folder is missing. The files are read before the
    // lock is taken, so lookups on other threads go on with the old table meanwhile.
    std::optional<StringTable> table = code == ENGLISH ? StringTable() : ReadTables(code);
    if (!table)
        engine::LogError("Attempting to load EN instead");

    LocalizerTexts& texts = Texts();
    const std::scoped_lock lock(texts.mutex);
    // Name and table change under one lock, so no lookup sees one without the other. When the
    // folder is missing this switches to English, even if another language was loaded before.
    texts.lang = table ? code : ENGLISH;
    texts.current = std::move(table).value_or(StringTable());
}

namespace {

// None when there is no such page. A link may name anything, a folder or a way out of the assets included.
std::optional<std::u16string> ReadPage(std::string_view code, std::string_view path) {
    try {
        return engine::ToUtf16(Assets::ReadText(PathIn(code, path)));
    } catch (const engine::IoError&) {
        // Only a failed read counts as a missing page; other exceptions reach the caller.
        return std::nullopt;
    }
}

} // namespace

std::u16string Localizer::LoadDoc(std::string_view path) {
    EnsureLanguage();
    const std::string lang = Lang();
    if (std::optional<std::u16string> page = ReadPage(lang, path))
        return std::move(*page);
    // The English page has just been tried, so a second read would fail the same way.
    if (lang == ENGLISH)
        return {};
    std::optional<std::u16string> english = ReadPage(ENGLISH, path);
    if (english) {
        LocalizerTexts& texts = Texts();
        const std::scoped_lock lock(texts.mutex);
        // The set holds paths without their language, so a page is told once even if the player
        // changes the language later. `second` is true only for a new path.
        if (texts.pagesMissing.emplace(path).second)
            engine::LogWarning("The page {} is missing in {}, so it shows in English", path, lang);
    }
    return std::move(english).value_or(std::u16string());
}

std::string Localizer::FindShipped(std::string_view path) {
    // In "Languages/DE/docs/a.png" the code starts at 10 and ends at 12, which leads to
    // "Languages/EN/docs/a.png". Without any slash, npos + 1 wraps to 0, the root is empty and the
    // path comes back unchanged.
    const size_t codeStart = path.find('/') + 1;
    const size_t codeEnd = path.find('/', codeStart);
    const std::string_view root = path.substr(0, codeStart);
    if ((root != "Languages/" && root != "news/") || codeEnd == path.npos || Assets::Exists(path))
        return std::string(path);
    std::string english = fmt::format("{}{}{}", root, ENGLISH, path.substr(codeEnd));
    return Assets::Exists(english) ? english : std::string(path);
}

std::string Localizer::LoadBuiltins() {
    return Assets::ReadText(fmt::format("{}/builtins.py", LANGUAGES));
}

std::vector<std::string> Localizer::GetAvailableLanguages() {
    std::vector<std::string> codes = Assets::ListFolders(LANGUAGES);
    if (codes.empty())
        engine::LogError("Missing Languages directory");
    std::erase_if(codes, [](const std::string& code) {
        // On mobile the metadata is not even read, as the check stops at `onMobile`.
        return code.starts_with('.') || (!Texts().onMobile && IsLanguageDisabled(code));
    });
    return codes;
}

bool Localizer::IsLanguageDisabled(std::string_view code) {
    const std::string path = PathIn(code, "metadata.json");
    try {
        // A language without metadata is enabled. So is one whose metadata cannot be read or
        // parsed: the handler logs it and the language stays on offer.
        const std::string text = Assets::Exists(path) ? Assets::ReadText(path) : "";
        return !text.empty() && engine::JsonView::Parse(text, path).Get("disabled", false);
    } catch (const std::runtime_error& failure) {
        engine::LogError("Could not read language metadata at {}: {}", path, failure.what());
        return false;
    }
}

} // namespace qeld
