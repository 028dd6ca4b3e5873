#pragma once

#include "engine/base/event.h"
#include "engine/canvas/node.h"
#include "engine/canvas/widget.h"
#include "ui/widgets/icons.h"

#include <functional>
#include <optional>
#include <string>

namespace qeld {

class ThemedGraphic;

namespace engine {
class Image;
class Label;
} // namespace engine

// The settings screen's ways to a category: a row of the narrow frame's list, which opens the page, and a
// button of the wide frame's side list, which marks the one whose options show.
class SettingsCategoryEntry : public engine::Widget {
public:
    enum class Look { Row, SideButton };

    static SettingsCategoryEntry& Create(engine::Node node, Look look, std::optional<Icon> icon);

    engine::Event<> clicked;

    void SetText(std::u16string_view text);
    void SetDividerShown(bool shown);
    // The side button of the category whose options show.
    void SetCurrent(bool current);

private:
    Look look = Look::Row;
    engine::Ref<engine::Label> label;
    engine::Ref<ThemedGraphic> labelColor;
    engine::Ref<ThemedGraphic> iconColor;
    engine::Ref<ThemedGraphic> faceColor;
    engine::Ref<engine::Object> divider;
};

// The icon of each category; none for a category that has no icon of its own.
std::optional<Icon> CategoryIcon(std::string_view category);

// "Version 0.1.0 (build 42)", or without the build when the app has none.
namespace SettingsVersionText {
inline constexpr std::string_view WITH_BUILD_KEY = "settings_version";
inline constexpr std::string_view VERSION_ONLY_KEY = "settings_version_only";

std::u16string Compose(const std::function<std::u16string(std::string_view)>& localize,
                       std::string_view version, const std::optional<std::string>& build);
std::u16string Current();
} // namespace SettingsVersionText

} // namespace qeld
