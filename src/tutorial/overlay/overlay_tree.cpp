#include "tutorial/overlay/overlay_tree.h"

#include "engine/base/text/unicode.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/draw/label.h"
#include "tutorial/overlay/sorting_orders.h"
#include "ui/scale/safe_area.h"
#include "ui/widgets/templates.h"

namespace qeld {
namespace {

using engine::Node;
using engine::Vec2;

// The dim behind a fullscreen window; its alpha also sets how fast the farm's dim fades.
constexpr engine::Color BLOCKER_COLOR{0.03f, 0.04f, 0.08f, 0.72f};
// The bubble hangs this far under the area's top, a little right of its centre line.
constexpr Vec2 BUBBLE_POSITION{12, -28};
constexpr float BUBBLE_TEXT_WIDTH = 820;
constexpr engine::Edges BUBBLE_PADDING{.left = 44, .bottom = 30, .right = 44, .top = 36};
constexpr float BUBBLE_CORNER = 36;
constexpr engine::TextFormat MESSAGE{.size = 46};
constexpr engine::TextFormat SKIP{.size = 36};
// Warm and a little translucent, so that the fingertip never hides the key or button it shows.
constexpr engine::Color FINGERTIP_COLOR{1, 0.96f, 0.86f, 1};
constexpr float FINGERTIP_SIZE = 90;

engine::RectTransform& BuildBubble(Node area, engine::Label*& text, engine::Label*& skip) {
    const Node bubble = area.Child(std::string(TutorialOverlayTree::BUBBLE))
                            .At(engine::Anchor::LowerCenter, BUBBLE_POSITION, {0, 0})
                            .Column({.spacing = 12, .padding = BUBBLE_PADDING, .expandWidth = true})
                            .FitContent(engine::Fit::Preferred, engine::Fit::Preferred);
    AddCard(bubble, PortColor::Raised, BUBBLE_CORNER);
    const Node message =
        bubble.Child(std::string(TutorialOverlayTree::TEXT)).Preferred(engine::X, BUBBLE_TEXT_WIDTH);
    text = &AddPlainLabel(message, MESSAGE, PortColor::Text);
    text->SetWrap(true);
    text->rayTarget = false;
    // The label hugs its text at the right, so that a tap on the rest of the bubble never asks to skip.
    const Node skipRow = bubble.Child("Skip Row").Row({.alignment = engine::Anchor::UpperRight});
    const Node skipNode = skipRow.Child(std::string(TutorialOverlayTree::SKIP));
    skip = &AddPlainLabel(skipNode, SKIP, PortColor::MutedText, engine::TextAlignment::Right);
    skip->rayTarget = true;
    skip->rayPadding = engine::Edges::All(-16);
    bubble.GetObject().SetActive(false);
    return bubble.GetRect();
}

} // namespace

TutorialOverlayTree BuildTutorialOverlay(engine::Object& scene) {
    const Node root = AddGameplayCanvas(scene, "Tutorial Overlay", SortingOrders::OVERLAY);
    root.Add<engine::CanvasGroup>();
    engine::Canvas& canvas = *root.GetObject().Get<engine::Canvas>();

    engine::Image& blocker =
        root.Child(std::string(TutorialOverlayTree::BLOCKER)).Stretch().AddFill(BLOCKER_COLOR);
    blocker.rayTarget = false;
    blocker.SetEnabled(false);

    const Node frameSource = root.Child(std::string(TutorialOverlayTree::FRAME_SOURCE)).Active(false);
    engine::Image& border = frameSource.AddImage("Sprites/Outline");
    border.rayTarget = false;

    const Node area = root.Child("Bubble Area").Stretch().With<SafeAreaFitter>();
    engine::Label* text = nullptr;
    engine::Label* skip = nullptr;
    engine::RectTransform& bubble = BuildBubble(area, text, skip);

    const Node hint = root.Child("Gesture Hint").Stretch().Lift(SortingOrders::OUTLINES);
    hint.GetObject().Get<engine::Canvas>()->receivesRays = false;
    engine::Image& fingertip = hint.Child("Fingertip")
                                   .At(engine::Anchor::MiddleCenter, {0, 0}, Vec2(FINGERTIP_SIZE))
                                   .AddIcon("Sprites/Fingertip", FINGERTIP_COLOR);
    fingertip.rayTarget = false;
    hint.GetObject().SetActive(false);

    return {.canvas = canvas,
            .blocker = blocker,
            .bubble = bubble,
            .bubbleArea = area.GetRect(),
            .bubbleText = *text,
            .skipButton = *skip,
            .frameSource = border,
            .gestureHintCanvas = *hint.GetObject().Get<engine::Canvas>(),
            .gestureHintFingertip = fingertip};
}

} // namespace qeld
