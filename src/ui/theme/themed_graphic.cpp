/*
 * Connects widgets to the current theme. OnEnable subscribes, which also paints at once, and
 * OnDisable ends the subscription, so a widget that was inactive during a change catches up when
 * it is enabled again.
 */
#include "ui/theme/themed_graphic.h"

#include "engine/canvas/draw/graphic.h"
#include "ui/theme/theme_manager.h"

namespace qeld {

void ThemedWidget::Repaint() {
    if (const ThemePtr theme = ThemeManager::Theme())
        ApplyTheme(*theme);
}

void ThemedWidget::OnEnable() {
    themeChanged = ThemeManager::OnThemeChanged([this](const ColorTheme& theme) { ApplyTheme(theme); });
}

void ThemedWidget::OnDisable() {
    themeChanged.Reset();
}

void ThemedGraphic::OnCreated() {
    graphic = Owner().Get<engine::Graphic>();
    authoredAlpha = graphic->GetColor().a;
}

void ThemedGraphic::SetColor(ThemeColor value) {
    color = std::move(value);
    Repaint();
}

void ThemedGraphic::ApplyTheme(const ColorTheme& theme) {
    const engine::Color plain = color.In(theme);
    const engine::Color shaded = shade == Shade::Shadow ? PortPalette::ShadowOf(plain) : plain;
    // Starts from the stored alpha, not the graphic's present one, or each repaint would fade it
    // further: 0.5 would become 0.25.
    graphic->SetColor(shaded.WithAlpha(shaded.a * authoredAlpha));
}

} // namespace qeld
