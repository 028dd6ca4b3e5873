/*
 * Loads the themes, holds the current one and tells its subscribers about changes. At creation the
 * built-in themes are read first, then the player's files, and then the saved choice is made
 * current. A change goes through Publish, which swaps the shared pointer under a mutex, and then
 * through themeChanged, which is raised after the lock is released. While a player's theme is
 * current and hot reload is on, Update polls a folder watcher and sends a changed file back
 * through ReloadJsonTheme, AddUserTheme and SetTheme.
 */
#include "ui/theme/theme_manager.h"

#include "core/options/option_holder.h"
#include "engine/base/files/assets.h"
#include "engine/base/files/folder_watcher.h"
#include "engine/base/text/unicode.h"

#include <algorithm>
#include <mutex>

namespace qeld {
namespace {

using namespace engine;

constexpr std::string_view THEME_OPTION = "color theme";
constexpr std::string_view THEME_FILE_EXTENSION = ".qeldTheme";
constexpr std::string_view THEMES_SUBDIR = "Themes";
constexpr std::string_view DEFAULT_THEME_NAME = "Default";
constexpr std::string_view EXAMPLE_THEME_NAME = "Custom";
constexpr int THEME_VERSION = 1;

// Outside the manager, because script errors are coloured on threads that may outlive it.
std::mutex currentMutex;
// Guarded by currentMutex. Replacing it does not disturb a reader, whose own ThemePtr keeps the
// old theme alive.
ThemePtr currentTheme;
Event<const ColorTheme&> themeChanged;

// Raises no event, so that is left to the caller. A handler may call Theme(), which would lock the
// same mutex again if the event were raised in here.
void Publish(ThemePtr theme) {
    const std::scoped_lock lock(currentMutex);
    currentTheme = std::move(theme);
}

std::string Origin(const ColorTheme& theme) {
    return theme.IsBuiltin() ? "built-in theme" : fmt::format("theme at path '{}'", theme.file.string());
}

} // namespace

ThemeManager::ThemeManager(bool hotReloadCurentTheme) : hotReloadCurentTheme(hotReloadCurentTheme) {
    Register();
}

ThemeManager::~ThemeManager() {
    // Has to come before the check of Inst(), which could otherwise still find this manager and
    // leave its theme published.
    Unregister();
    // Unless another manager has taken over.
    if (!Inst())
        Publish(nullptr);
}

ThemePtr ThemeManager::Theme() {
    const std::scoped_lock lock(currentMutex);
    return currentTheme;
}

// The handler is called before it is moved into the subscription, since it could not be relied on
// afterwards. The local ThemePtr keeps the theme alive during the call.
Subscription ThemeManager::OnThemeChanged(std::function<void(const ColorTheme&)> handler) {
    if (const ThemePtr theme = Theme())
        CallLogged([&] { handler(*theme); });
    return themeChanged.Subscribe(std::move(handler));
}

Path ThemeManager::ThemesPath() {
    return FileSystem::DataFolder() / THEMES_SUBDIR;
}

void ThemeManager::OnCreated() {
    LoadBuiltinThemes();
    // Published before the folder is set up, because InitializeThemesDirectory copies the current
    // theme into the template.
    Publish(FindThemeByName(DEFAULT_THEME_NAME));
    if (!FileSystem::DataFolder().empty()) {
        // Runs before the reload, so a template written just now is already among the themes of
        // this start.
        InitializeThemesDirectory();
        CallLogged([this] { ReloadJsonThemes(); });
    }
    LogLoadedThemes();
    // The entries are filled only after both kinds of themes are loaded, or the player's own would
    // be missing from the option.
    if (OptionSO* option = OptionHolder::FindAsset(THEME_OPTION))
        FillThemeOptions(option->options);
    RestoreSavedChoice();
}

std::vector<ThemePtr> ThemeManager::ReadBuiltinThemes() {
    std::vector<ThemePtr> themes;
    for (const std::string& file : Assets::ListFiles(THEMES_SUBDIR)) {
        const std::string path = fmt::format("{}/{}", THEMES_SUBDIR, file);
        themes.push_back(std::make_shared<ColorTheme>(ColorTheme::FromJson(Assets::ReadText(path), path)));
    }
    return themes;
}

void ThemeManager::LoadBuiltinThemes() {
    availableThemes = ReadBuiltinThemes();
}

void ThemeManager::LogLoadedThemes() const {
    std::string names;
    for (const ThemePtr& theme : availableThemes)
        names += fmt::format("\n- {} ({})", theme->themeName, Origin(*theme));
    LogInfo("Loaded {} themes:{}", availableThemes.size(), names);
}

// Only a missing folder gets the template, so a player can delete it for good.
void ThemeManager::InitializeThemesDirectory() const {
    const Path folder = ThemesPath();
    try {
        if (FileSystem::FolderExists(folder))
            return;
        ColorTheme example = *Theme();
        // The copy needs a name of its own: under that of the built-in theme, AddUserTheme would
        // ignore the file as a conflict.
        example.themeName = EXAMPLE_THEME_NAME;
        example.author.clear();
        FileSystem::CreateFolders(folder);
        FileSystem::WriteAtomically(folder / (example.themeName + std::string(THEME_FILE_EXTENSION)),
                                    example.ToJson());
    } catch (const IoError& failure) {
        LogError("Error initializing themes directory '{}': {}", folder.string(), failure.what());
    }
}

// An empty or unknown name leaves the default that OnCreated published. The event is raised once
// in each case, after the choice, so widgets do not paint the default first.
void ThemeManager::RestoreSavedChoice() {
    const std::string name = OptionHolder::GetString(THEME_OPTION);
    if (name.empty()) {
        LogInfo("No 'color theme' option set, using Default theme");
    } else if (const ThemePtr theme = FindThemeByName(name)) {
        LogInfo("Restoring selected Theme from settings: {}", name);
        Publish(theme);
        WatchFileOf(*theme);
    } else {
        LogError("Could not find saved theme with name: '{}'", name);
    }
    // Widgets that outlive scenes still show the last manager's theme.
    themeChanged.Raise(*Theme());
}

void ThemeManager::SetTheme(ThemePtr theme) {
    // Compares pointers, not contents. A reloaded theme is a new object and passes even when its
    // name and colours are the same.
    if (!theme || theme == Theme())
        return;
    Publish(theme);
    LogInfo("Changed Theme to {}\n({})", theme->themeName, Origin(*theme));
    WatchFileOf(*theme);
    themeChanged.Raise(*theme);
}

ThemePtr ThemeManager::FindThemeByName(std::string_view themeName) const {
    const auto found = std::ranges::find_if(availableThemes, [&](const ThemePtr& theme) {
        return EqualsIgnoringCase(theme->themeName, themeName);
    });
    return found != availableThemes.end() ? *found : nullptr;
}

void ThemeManager::FillThemeOptions(std::vector<std::string>& entries) const {
    entries.clear();
    for (const ThemePtr& theme : availableThemes)
        entries.push_back(theme->themeName);
    // Sorted by lower-case name, so that "alpha" comes before "Beta"; a plain comparison would put
    // the capital first.
    std::ranges::sort(entries, {}, [](std::string_view name) { return ToLower(name); });
}

// Adds and replaces but never removes: a theme whose file has been deleted stays in the list.
void ThemeManager::ReloadJsonThemes() {
    if (!FileSystem::FolderExists(ThemesPath()))
        return;
    for (const Path& file : FileSystem::ListFiles(ThemesPath())) {
        if (file.extension() == THEME_FILE_EXTENSION)
            ReloadJsonTheme(file);
        else
            LogWarning("'{}' is no theme: a theme is a {} file", file.string(), THEME_FILE_EXTENSION);
    }
}

// Builds the new theme apart from the list. A missing file, a failed read or a wrong version
// returns early, and the theme loaded before stays in use.
void ThemeManager::ReloadJsonTheme(const Path& path) {
    if (!FileSystem::FileExists(path))
        return;
    auto theme = std::make_shared<ColorTheme>();
    try {
        *theme = ColorTheme::FromJson(FileSystem::ReadText(path), path.filename().string());
    } catch (const std::runtime_error& failure) {
        return LogError("Failed to load theme at '{}': {}", path.string(), failure.what());
    }
    // A file without "theme_version" keeps the default 0 and is refused here, since 0 is not 1.
    if (theme->themeVersion != THEME_VERSION)
        return LogWarning("Theme at path is not compatible (version {} is not the required version {}): {}",
                          theme->themeVersion, THEME_VERSION, path.string());
    // Set before AddUserTheme, which finds the earlier load by this path. It also makes
    // IsBuiltin() false.
    theme->file = path;
    if (theme->themeName.empty())
        theme->themeName = path.stem().string();
    AddUserTheme(std::move(theme));
}

// A theme from a known file takes the place of its earlier load, and becomes current if that one
// was. Built-in themes have an empty path, so they never match here, and a new file with one of
// their names is refused instead.
void ThemeManager::AddUserTheme(ThemePtr theme) {
    const auto sameFile = std::ranges::find(availableThemes, theme->file, &ColorTheme::file);
    if (sameFile != availableThemes.end()) {
        if (std::exchange(*sameFile, theme) == Theme())
            SetTheme(std::move(theme));
    } else if (const ThemePtr namesake = FindThemeByName(theme->themeName)) {
        LogWarning("Theme with name '{}' already exists, ignoring file at '{}'\n(conflicts with {})",
                   theme->themeName, theme->file.string(), Origin(*namesake));
    } else {
        availableThemes.push_back(std::move(theme));
    }
}

// A built-in theme has no file to read again, so its subscribers are just told to repaint. For a
// player's theme the event comes from SetTheme, and only when the reload succeeds.
void ThemeManager::ReloadCurrentTheme() {
    const ThemePtr theme = Theme();
    if (theme && theme->IsBuiltin())
        themeChanged.Raise(*theme);
    else if (theme)
        ReloadJsonTheme(theme->file);
}

void ThemeManager::WatchFileOf(const ColorTheme& theme) {
    if (!hotReloadCurentTheme || theme.IsBuiltin())
        return watcher.reset();
    try {
        // Kept across a reload, or a save that came meanwhile would be missed.
        if (!watcher)
            watcher = std::make_unique<FolderWatcher>(ThemesPath());
    } catch (const IoError& failure) {
        LogError("Theme Watching Failed: {}", failure.what());
    }
}

void ThemeManager::Update() {
    // Several changes to the file in one batch cause a single reload. Changes to other files are
    // taken from the watcher and dropped.
    if (watcher && std::ranges::count(watcher->TakeChanges(), Theme()->file) > 0)
        ReloadCurrentTheme();
}

} // namespace qeld
