#pragma once

#include "engine/base/event.h"
#include "engine/base/singleton.h"
#include "engine/scene/component.h"
#include "ui/theme/color_theme.h"

#include <functional>
#include <span>
#include <vector>

namespace qeld {

namespace engine {
class FolderWatcher;
}

// Knows the themes, the built-in ones and the player's files, and which of them is current.
//
// A scene creates it before its widgets. The file of the current theme is watched, so an author sees
// each save at once; a broken file leaves the colours as they were.
class ThemeManager : public engine::Component, public engine::Singleton<ThemeManager> {
public:
    explicit ThemeManager(bool hotReloadCurentTheme = true);
    ~ThemeManager() override;

    // The current theme; null while there is no manager. Safe on any thread.
    static ThemePtr Theme();

    // Calls the handler at once when there is a theme, and then on every change.
    [[nodiscard]] static engine::Subscription OnThemeChanged(std::function<void(const ColorTheme&)> handler);

    void SetTheme(ThemePtr theme);

    // The built-in ones first. No two have the same name, whatever the letter case.
    std::span<const ThemePtr> AvailableThemes() const { return availableThemes; }
    ThemePtr FindThemeByName(std::string_view themeName) const;

    // Puts the names of the themes into the catalogue entry of the option "color theme".
    void FillThemeOptions(std::vector<std::string>& entries) const;

    // The themes that ship with the game, in the order of their files.
    static std::vector<ThemePtr> ReadBuiltinThemes();
    static std::filesystem::path ThemesPath();
    void ReloadJsonThemes();
    void ReloadJsonTheme(const std::filesystem::path& path);
    void ReloadCurrentTheme();

protected:
    void OnCreated() override;
    void Update() override;
    int ExecutionOrder() const override { return -100; }

private:
    void LoadBuiltinThemes();
    void LogLoadedThemes() const;
    void InitializeThemesDirectory() const;
    void RestoreSavedChoice();
    void AddUserTheme(ThemePtr theme);
    void WatchFileOf(const ColorTheme& theme);

    bool hotReloadCurentTheme;
    std::vector<ThemePtr> availableThemes;
    std::unique_ptr<engine::FolderWatcher> watcher;
};

} // namespace qeld
