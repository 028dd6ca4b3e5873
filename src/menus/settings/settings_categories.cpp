/*
 * Builds the entries that lead to the settings categories and composes the version text. Create
 * makes either a full-width row or a side button from the same parts, and raises the entry's own
 * `clicked` event when its button is pressed. It also stores the themed colours that SetCurrent
 * later changes and the divider that SetDividerShown toggles. Parts that a look or a missing icon
 * leaves out stay unset, so the later methods check for them. The version text takes its pattern
 * from the localization and its numbers from BuildNumber.
 */
#include "menus/settings/settings_categories.h"

#include "content/catalogue/build_number.h"
#include "core/localization/localizer.h"
#include "engine/base/text/format.h"
#include "engine/canvas/draw/image.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/widgets/button.h"
#include "ui/layout/layout_elements.h"
#include "ui/sound/ui_sounds.h"
#include "ui/widgets/hover_tint.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

using namespace engine;

constexpr float ROW_HEIGHT = 76;
constexpr float BUTTON_HEIGHT = 64;
constexpr float ICON_SIZE = 34;
constexpr TextFormat ROW_FORMAT{.size = 23, .bold = true};

constexpr std::pair<std::string_view, Icon> ICONS[] = {{"general", Icon::General},
                                                       {"keyboard", Icon::Keyboard},
                                                       {"audio", Icon::Sound},
                                                       {"visuals", Icon::Graphics},
                                                       {"controls", Icon::Controls}};

} // namespace

// A category that is not in the table gives nullopt, which Create accepts as an entry without a
// picture.
std::optional<Icon> CategoryIcon(std::string_view category) {
    for (const auto& [key, icon] : ICONS) {
        if (key == category)
            return icon;
    }
    return std::nullopt;
}

SettingsCategoryEntry& SettingsCategoryEntry::Create(Node node, Look look, std::optional<Icon> icon) {
    const bool row = look == Look::Row;
    node.Height(row ? ROW_HEIGHT : BUTTON_HEIGHT).CatchRays();
    node.Row({.spacing = style::GAP,
              .padding = Edges::Symmetric(row ? style::PADDING : style::GAP, 0),
              .alignment = Anchor::MiddleLeft,
              .expandHeight = false});
    SettingsCategoryEntry& entry = node.Add<SettingsCategoryEntry>();
    entry.look = look;
    // The face ignores the row layout and stretches over the whole entry, so it takes no space
    // beside the icon and label. It is added first, ahead of the other children.
    Image& face =
        AddPanel(node.Child("Face").IgnoreLayout().Stretch(), row ? PortColor::Content : PortColor::Raised);
    // A row's face is invisible at rest but must exist, since the HoverTint added below works on
    // it.
    if (row)
        face.SetAlpha(0);
    // The themed component is kept rather than the image, so SetCurrent can choose a PortColor
    // role instead of a fixed colour.
    entry.faceColor = face.Owner().Get<ThemedGraphic>();
    if (icon) {
        const Node picture = node.Child("Icon").Fixed(Vec2(ICON_SIZE));
        AddIcon(picture, *icon, PortColor::Text);
        entry.iconColor = picture.GetObject().Get<ThemedGraphic>();
    }
    const Node text = node.Child("Label").Flexible(X);
    entry.label = &AddPlainLabel(text, ROW_FORMAT);
    OneLineLabel::Apply(*entry.label);
    entry.labelColor = text.GetObject().Get<ThemedGraphic>();
    if (row) {
        AddIcon(node.Child("Chevron").Fixed(Vec2(ICON_SIZE)), Icon::Right, PortColor::MutedText);
        // Anchored along the bottom edge at full width; the negative size delta then takes one
        // padding off each side. With a padding of 16, a row 400 wide gets a line of 368, 2 high.
        const Node divider = node.Child("Divider").IgnoreLayout().Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0});
        divider.GetRect().SetSizeDelta({-2 * style::PADDING, 2});
        AddPanel(divider, PortColor::Divider, 1);
        entry.divider = &divider.GetObject();
        // A mouse over a row washes it; a finger only presses it.
        node.Add<HoverTint>(&face);
    }
    Button& button = node.Add<Button>();
    // The press sound comes before the event, so it is requested before a subscriber changes the
    // screen.
    entry.Keep(button.clicked.Subscribe([&entry] {
        UISounds::Press();
        entry.clicked.Raise();
    }));
    return entry;
}

void SettingsCategoryEntry::SetText(std::u16string_view text) {
    label->SetText(text);
}

void SettingsCategoryEntry::SetDividerShown(bool shown) {
    if (divider)
        divider->SetActive(shown);
}

void SettingsCategoryEntry::SetCurrent(bool current) {
    // Rows do not mark the current category, so for them this call does nothing.
    if (look != Look::SideButton)
        return;
    faceColor->SetColor(current ? PortColor::Button : PortColor::Raised);
    // Label and icon change together with the face, to keep the ink paired with its background.
    const PortColor ink = current ? PortColor::ButtonText : PortColor::Text;
    labelColor->SetColor(ink);
    if (iconColor)
        iconColor->SetColor(ink);
}

// The lookup is passed in, so the text can be composed without the Localizer.
std::u16string SettingsVersionText::Compose(const std::function<std::u16string(std::string_view)>& localize,
                                            std::string_view version,
                                            const std::optional<std::string>& build) {
    // An empty build counts as none; otherwise the longer pattern would be filled with a blank.
    if (!build || build->empty())
        return Format(localize(VERSION_ONLY_KEY), version);
    return Format(localize(WITH_BUILD_KEY), version, *build);
}

std::u16string SettingsVersionText::Current() {
    return Compose(Localizer::Localize, BuildNumber::VERSION, BuildNumber::Current());
}

} // namespace qeld
