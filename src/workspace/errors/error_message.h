#pragma once

#include "engine/canvas/node.h"

namespace qeld::engine {
class Label;
}

namespace qeld {

// An outline around the code that an error is about, and a box under it with the message.
class ErrorMessage : public engine::Widget {
public:
    // In screen pixels.
    struct Anchors {
        engine::Rect span;
        // Pixels per unit of the code's window.
        float unit = 1;
        // The outline is held inside it, or with `clampToScreen` both are hidden while the span is outside.
        std::optional<engine::Rect> visibleArea{};
        // The box keeps to the safe area, above the keyboard and off the cover.
        bool clampToScreen = false;
        std::optional<engine::Rect> cover{};
        // Off the screen's edges the box also keeps within these sides, narrowing to fit between them.
        std::optional<engine::Rect> sideways{};
    };

    // A closed one, as the last child.
    static ErrorMessage& Build(engine::Node parent);

    // The first error after a Close plays a sound. Follow it with UpdatePosition.
    void ShowError(std::u16string_view message);
    void UpdatePosition(const Anchors& anchors);
    void Close() { Owner().SetActive(false); }
    bool IsShowing() const { return Owner().IsActive(); }
    const std::u16string& ShownMessage() const;

    // For when a notice holds the message. The outline is then cut off with the code.
    void ShowOutlineOnly();
    void SetOutlineHidden(bool hidden);
    bool OutlineShows() const;
    engine::Rect OutlineWorldRect() const;
    engine::Rect BoxWorldRect() const;
    // The box with the message on the screen; none while it is not drawn.
    std::optional<engine::Rect> BoxBounds() const;

protected:
    void OnCreated() override;

private:
    std::optional<engine::Rect> HeldOnScreen(engine::Rect body, const engine::Rect& outline,
                                             const Anchors& anchors) const;
    // A floating window's box hangs below its code wherever the window stands, but never past a side of
    // the screen, where its message would be cut.
    engine::Rect HeldInsideSideways(engine::Rect body, const std::optional<engine::Rect>& sideways) const;
    // The safe area less a margin, above the keyboard.
    engine::Rect ScreenRoom() const;

    engine::Image* codeBorder = nullptr;
    engine::RectTransform* box = nullptr;
    engine::Label* errorText = nullptr;
    bool outlineOnly = false;
};

} // namespace qeld
