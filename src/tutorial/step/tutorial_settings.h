// The tuning values of the tutorial, with the values it ships with. Distances are in overlay canvas units,
// times in seconds of real time, alphas from 0 to 1.
#pragma once

#include "engine/base/math/color.h"
#include "engine/base/math/math.h"

namespace qeld {

struct TutorialSettings {
    // The farm's dim while a step blocks input, and how long it takes to fade.
    float farmDimAlpha = 0.5f;
    float dimFadeSeconds = 0.25f;

    // The bubble above the on-screen keyboard: where it likes to stand, and the least gap it keeps.
    float BubbleKeyboardMargin = 200;
    float BubbleMinKeyboardGap = 60;
    // Room kept free below the bubble, where the piggy bank of the farm stands.
    float PiggyBelowBubble = 75;

    engine::Color FrameColor{1, 0.78f, 0.25f, 1};
    engine::Color LookFrameColor{1, 1, 1, 1};
    // Around an outline, and half the gap between the bubble and what it avoids.
    float FramePadding = 10;
    // Sprite pixels per unit of the frame's border: a smaller value draws a thicker border.
    float FrameThinness = 6;

    bool AskShowAround = true;
    float CameraPanSeconds = 0.6f;
    float DroneZoomSeconds = 1.2f;
    float PauseSeconds = 1;
    float LookAroundMinSeconds = 8;
    float LookAroundRestSeconds = 2;
    float StageMaxZoom = 1.5f;
    float TechTreeZoom = 1;
    float FirstRunSlowMotion = 0.15f;

    int caretTipTaps = 10;
    int stepTipMinLines = 8;
    // A factor on every overlay transition time.
    float transitionTimeScale = 1;

    float BubbleMoveSeconds = 0.5f;
    float BubbleTravelExtraSeconds = 0.25f;
    float BubbleJumpDistance = 50;
    float TextFadeOutSeconds = 0.15f;
    float TextFadeInStart = 0.7f;
    float TextFadeInSeconds = 0.25f;
    float BubbleFadeSeconds = 0.25f;
    bool AnimateFullContextChanges = false;
    float JumpSettleSeconds = 0.3f;

    float FrameFadeSeconds = 0.2f;
    float FrameSlideSeconds = 0.25f;
    float FrameSlideDistance = 150;

    float GestureHintSize = 90;
    float GestureHintAlpha = 0.45f;
    float GestureHintPressedAlpha = 0.85f;
    float GestureHintPressScale = 0.8f;
    float GestureHintLiftScale = 1.3f;
    float GestureHintAppearSeconds = 0.2f;
    float GestureHintPressSeconds = 0.2f;
    float GestureHintDragSeconds = 1;
    float GestureHintLiftSeconds = 0.35f;
    float GestureHintPauseSeconds = 0.6f;

    // Every overlay transition time passes through this.
    float Scaled(float seconds) const { return transitionTimeScale * seconds; }
};

} // namespace qeld
