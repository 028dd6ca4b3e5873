#include "devtools/keyboard_preview_switch.h"

#include "engine/base/files/json_view.h"
#include "keyboard/preview/keyboard_feedback_switcher.h"
#include "keyboard/preview/keyboard_layout_switcher.h"
#include "keyboard/preview/keyboard_preview.h"
#include "ui/scale/safe_area.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

// Above the game's own keyboard and the title, below the panels and popups that it may open.
constexpr int PREVIEW_ORDER = style::PANEL_ORDER - 5;
constexpr float PANEL_PADDING = 8;
constexpr float ROW_GAP = 6;
constexpr float ROW_HEIGHT = 44;
constexpr int ROWS = 3;

engine::JsonView Settings() {
    return engine::JsonView::LoadAsset("Dev/keyboard.json");
}

// At the top of the screen, clear of the notch: the feedback profiles, then the layouts and the modes.
void AddSwitchers(KeyboardPreview& preview, engine::Preferences* preferences) {
    const engine::Node safe = engine::Node(preview.Owner()).Child("Safe Area").Stretch().With<SafeArea>();
    const float height = ROWS * ROW_HEIGHT + (ROWS - 1) * ROW_GAP + 2 * PANEL_PADDING;
    const engine::Node panel = safe.Child("Switchers").Top(height, engine::Edges::All(ROW_GAP));
    AddCard(panel, PortColor::WindowFrame, style::CORNER);
    const engine::Node rows =
        panel.Child("Rows").Stretch(PANEL_PADDING).Column({.spacing = ROW_GAP, .expandWidth = true});
    KeyboardFeedbackSwitcher::AddTo(rows.Child("Feedback").Height(ROW_HEIGHT), preview.PreviewKeyboard(),
                                    preferences);
    KeyboardLayoutSwitcher::AddTo(rows.Child("Layouts").Height(2 * ROW_HEIGHT + ROW_GAP),
                                  preview.PreviewKeyboard());
}

} // namespace

bool KeyboardPreviewSwitch::IsOn() {
    return Settings().Get("showPreview", false);
}

void KeyboardPreviewSwitch::AddTo(engine::Object& scene, engine::Preferences& preferences) {
    if (!IsOn())
        return;
    KeyboardPreview& preview = KeyboardPreview::Create(scene, PREVIEW_ORDER);
    if (Settings().Get("showSwitchers", false))
        AddSwitchers(preview, &preferences);
    preview.Show();
}

} // namespace qeld
