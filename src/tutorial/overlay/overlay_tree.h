// The tutorial overlay's widgets: a root canvas over the game screen with the full-screen blocker, the
// speech bubble with its text and skip label, the frame sprite's source and the gesture hint's layer with
// its fingertip. The pieces of the overlay find them here, or by their names under the root.
#pragma once

#include <string_view>

namespace qeld {

namespace engine {
class Canvas;
class Image;
class Label;
class Object;
class RectTransform;
} // namespace engine

struct TutorialOverlayTree {
    static constexpr std::string_view BLOCKER = "Background Blocker";
    static constexpr std::string_view BUBBLE = "Speech Bubble Container";
    static constexpr std::string_view TEXT = "Text";
    static constexpr std::string_view SKIP = "Text Skip";
    static constexpr std::string_view FRAME_SOURCE = "Background Border";

    engine::Canvas& canvas;
    engine::Image& blocker;
    // Anchored at the bottom centre of `bubbleArea`, which begins at the bottom of the safe area.
    engine::RectTransform& bubble;
    engine::RectTransform& bubbleArea;
    engine::Label& bubbleText;
    engine::Label& skipButton;
    // Inactive: only its sprite is used, by the outlines.
    engine::Image& frameSource;
    engine::Canvas& gestureHintCanvas;
    engine::Image& gestureHintFingertip;
};

// Builds the overlay under the scene's root, sorted at SortingOrders::OVERLAY.
TutorialOverlayTree BuildTutorialOverlay(engine::Object& scene);

} // namespace qeld
