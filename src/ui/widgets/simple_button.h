#pragma once

#include "engine/base/ref.h"
#include "engine/canvas/events/handlers.h"
#include "ui/theme/themed_graphic.h"

#include <limits>
#include <vector>

namespace qeld {

namespace engine {
class Graphic;
class Label;
} // namespace engine

// The button of menus and popups: a face on a darker lip, into which a press sinks it. Without a lip a
// press darkens the face instead. The whole rectangle is the target, and only a mouse or pen hovers.
class SimpleButton : public ThemedWidget,
                     public engine::IHoverHandler,
                     public engine::IPressHandler,
                     public engine::IClickHandler {
public:
    enum class ColorSource {
        ThemeButton,      // with the theme's own hover and press colours
        OwnFace,          // the colour that the face was built with
        ThemeWindowFrame, // for a secondary button
        None,             // nothing is painted
        Palette,
    };
    enum class Depth { Large, Regular };

    // The graphics are children of the button; any may be missing.
    struct Parts {
        engine::Ref<engine::Graphic> face;
        engine::Ref<engine::Graphic> shadow;
        engine::Ref<engine::Graphic> label;
        ColorSource colorSource = ColorSource::ThemeButton;
        Depth depth = Depth::Regular;
        bool labelUsesShadowColor = false;
        bool labelOnOneLine = true;
        float pushFraction = 0.7f; // 1 sinks the face flush with the lip's bottom
        std::vector<engine::Ref<engine::Graphic>> hoverTargets;
    };

    explicit SimpleButton(Parts parts) : parts(std::move(parts)) {}

    engine::Event<> onClick;

    // Real time in seconds before which presses do nothing.
    double ignoresPressesUntil = -std::numeric_limits<double>::infinity();

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);

    bool LabelFaded() const;
    void SetLabelFaded(bool faded);

    // Multiplies how far the lip sticks out. A value that is not positive is ignored.
    void SetDepthScale(float scale);

    void SetFaceColor(const engine::Color& color);
    void SetFaceColor(PortColor faceColor, PortColor labelColor);
    void SetOwnColors(const engine::Color& faceColor, const engine::Color& labelColor);

    // Null when the label is no text.
    engine::Label* TextLabel() const;

    // How wide the button should be for its label to sit at ease.
    float WidthForLabel() const;

    bool IsPushed() const { return pushed; }

    static bool IsMouse(const engine::PointerEvent& event) {
        return event.kind != engine::PointerKind::Touch;
    }
    static engine::Color ShadowOf(const engine::Color& face) { return PortPalette::ShadowOf(face); }
    static constexpr float StickOutOf(Depth depth) { return depth == Depth::Large ? 10 : 6; }

    void OnPointerEnter(engine::PointerEvent& event) override;
    void OnPointerExit(engine::PointerEvent& event) override;
    void OnPointerMove(engine::PointerEvent& event) override;
    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnPointerClick(engine::PointerEvent& event) override;

protected:
    void OnCreated() override;
    void OnDisable() override;
    void OnGroupChanged() override { Refresh(); }
    void ApplyTheme(const ColorTheme&) override { Paint(); }

private:
    bool Responds() const;
    bool UsesThemeStates(const ColorTheme* theme) const;
    engine::Color FaceColor(const ColorTheme* theme) const;
    engine::Color LabelColor(const ColorTheme* theme) const;
    void Refresh();
    void Paint();
    void PaintParts(const ColorTheme* theme);
    void ApplyDepth();
    float StickOut() const;
    void Sink(float distance);

    Parts parts;
    PortColor paletteFace = PortColor::Button;
    PortColor paletteLabel = PortColor::ButtonText;
    std::optional<engine::Color> authoredFaceColor;
    engine::Color authoredLabelColor;
    std::vector<std::pair<engine::Ref<engine::Graphic>, engine::Color>> restColors;
    float depthScale = 1;
    float appliedDepth = 0;

    bool interactable = true;
    bool pointerDown = false;
    bool pointerInside = false;
    bool pressIgnored = false;
    bool mouseHovering = false;
    bool hovered = false;
    bool pushed = false;
};

} // namespace qeld
