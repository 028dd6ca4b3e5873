#include "workspace/hud/warning_icon.h"

#include "engine/scene/tween.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/colored_button.h"
#include "ui/widgets/templates.h"
#include "workspace/button_row.h"
#include "workspace/workspace.h"

namespace qeld {
namespace {

constexpr float POP_SECONDS = 0.3f;

// The accent sets it off from the row's other buttons.
void PaintInAccent(ColoredButton& button, const ColorTheme& theme) {
    const engine::Color accent = PortPalette::Get(theme, PortColor::Accent);
    button.SetOverrideColors(engine::StateColors{accent, accent, accent, accent, accent});
}

} // namespace

WarningIcon& WarningIcon::AddTo(ButtonRow& row, Workspace& workspace, Logger& log) {
    const engine::Node node = engine::Node(row).Child("WarningIcon");
    node.GetObject().SetAsFirstSibling();
    node.GetRect().SetLocalScale(engine::Vec3(0));

    ColoredButton& button = AddIconButton(node, Icon::Warning, "button_tooltip_warning", ButtonRow::BUTTON);
    // The mark keeps its own colour, which the button would otherwise replace.
    engine::Node(*std::exchange(button.icon, nullptr)).Add<ThemedGraphic>(PortColor::AccentInk);
    ButtonRow::ExtendReach(node);
    node.Add<RaisedColoredButton>();

    WarningIcon& icon = node.Add<WarningIcon>(workspace, log);
    icon.Keep(
        ThemeManager::OnThemeChanged([&button](const ColorTheme& theme) { PaintInAccent(button, theme); }));
    icon.Keep(button.OnClick().Subscribe([&icon] { icon.Pressed(); }));
    return icon;
}

WarningIcon::WarningIcon(Workspace& workspace, Logger& log) : workspace(workspace) {
    Logger::Listener follower;
    follower.OnWarning = [wanted = wanted] { *wanted = true; };
    follower.OnCleared = [wanted = wanted] { *wanted = false; };
    listener = log.Subscribe(std::move(follower));
}

void WarningIcon::Pressed() {
    *wanted = false;
    workspace.OpenAndGoTo("docs/output.md");
}

void WarningIcon::Update() {
    const bool up = IsUp();
    if (std::exchange(shown, up) == up)
        return;
    animation.Cancel();
    animation =
        engine::TweenScale(Owner(), engine::Vec3(up ? 1 : 0),
                           {.seconds = POP_SECONDS, .ease = up ? engine::EaseOutBack : engine::EaseInBack});
}

// The page that it opens may hide the row at once; the icon must not be seen leaving when the row is back.
void WarningIcon::OnDisable() {
    animation.Cancel();
    shown = false;
    GetRect().SetLocalScale(engine::Vec3(0));
}

} // namespace qeld
