#pragma once

#include "engine/base/event.h"
#include "engine/canvas/events/handlers.h"
#include "engine/canvas/node.h"
#include "workspace/errors/error_placement.h"
#include "workspace/errors/error_popup_motion.h"

#include <optional>
#include <vector>

namespace qeld::engine {
class CanvasGroup;
class Label;
} // namespace qeld::engine

namespace qeld {

class ActionBarButton;

// The title over an error's message, in the notice and in the box alike.
inline constexpr std::string_view ERROR_POPUP_TITLE_KEY = "error_notice_title";

// The notice that holds an error's message on a phone or tablet, with a tip that points at the error's line.
// Its owner calls Place every frame while it shows. Dragging it scrolls the code.
class ErrorPopup : public engine::Widget,
                   public engine::IPressHandler,
                   public engine::IClickHandler,
                   public engine::IDragHandler,
                   public engine::IHoverHandler,
                   public engine::IRetainsInputFieldFocus {
public:
    using Target = ErrorPopupTarget;

    // A hidden one, as the last child.
    static ErrorPopup& Build(engine::Node parent, std::string name, engine::Object& codeScroll);
    explicit ErrorPopup(engine::Object& codeScroll) : codeScroll(codeScroll) {}

    // By the player.
    engine::Event<> Closed;
    engine::Event<> Tapped;

    // The same message again only cancels a fade.
    void Show(std::u16string_view message);
    void Place(const Target& target);
    // Remove fades it out, and Hide takes it away at once.
    void Remove() { motion.FadeOut(); }
    void Hide() { Owner().SetActive(false); }
    bool IsShowing() const { return Owner().IsActive(); }
    // On the screen; none while nothing is drawn.
    std::optional<engine::Rect> Bounds() const;

    // While the screen turns, it changes sides without shrinking first.
    bool turning = false;

    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnPointerClick(engine::PointerEvent& event) override;
    void OnPointerMove(engine::PointerEvent& event) override;
    void OnPointerExit(engine::PointerEvent& event) override;
    void OnPotentialDrag(engine::PointerEvent& event) override;
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

protected:
    void OnCreated() override;

private:
    void BuildHeader(engine::Node shape);
    void BuildBody(engine::Node shape);
    float HeightAt(float width) const;
    ErrorPopupLayout::Placed HoldSide(const ErrorPopupLayout::Placed& wanted, const Target& target);
    void Draw(const ErrorPopupLayout::Placed& placed, const Target& target);
    engine::Vec2 PointTip(ErrorPopupLayout::Side side, engine::Vec2 lineCenter);
    bool IsOnClose(engine::Vec2 screenPoint) const;
    void ShowCloseLit(bool lit);
    void OnClosePressDown(engine::PointerEvent& event);
    void OnClosePressUp(engine::PointerEvent& event);
    void FollowClosePress();
    void EndClosePress();

    engine::Ref<engine::Object> codeScroll;
    engine::CanvasGroup* group = nullptr;
    engine::RectTransform* presence = nullptr;
    engine::RectTransform* press = nullptr;
    engine::RectTransform* tip = nullptr;
    engine::Label* title = nullptr;
    engine::Image* closeWash = nullptr;
    ActionBarButton* closeButton = nullptr;
    std::vector<engine::Subscription> closeSubscriptions;
    // The pointer that pressed the close button, until it lifts or drags.
    std::optional<int> closePress;
    engine::ScrollView* scroll = nullptr;
    engine::Label* message = nullptr;

    ErrorPopupMotion motion;
    // The last placement on the side that it keeps while it is visible, relative to the line.
    std::optional<ErrorPopupLayout::Placed> held;
    bool switching = false;
    bool inView = false;
};

} // namespace qeld
