#pragma once

#include "engine/canvas/widget.h"
#include "workspace/errors/error_popup.h"

#include <array>

namespace qeld {

class CodeWindow;
class ErrorMessage;

// Shows a code window's error at its span.
//
// On a desktop a box under the span holds the message. On a phone or tablet that box is only an outline, and
// a notice that points at it holds the message. An error waits while its code is being typed. Focusing the
// code closes it, except where that leads to fullscreen editing: there it stays until the first edit.
class CodeErrorDisplay : public engine::Widget {
public:
    explicit CodeErrorDisplay(CodeWindow& code) : code(code) {}

    ErrorMessage& Box() const { return *errorMessage; }
    // Null until one has been needed.
    ErrorPopup* Notice() const { return errorPopup; }
    // The player has closed the notice of the current error.
    bool ErrorPopupClosed() const;
    // What frames the error for the player: the notice while it shows, else the box at the span.
    engine::RectTransform& ErrorPopupFrame() const;
    // Code in a page stands its error's box over `stage`: drawn after all of it, and kept inside its width,
    // so that what follows the code, such as the example's picture, cannot cover the message.
    void StandBoxOver(engine::Object& stage) { boxStage = &stage; }

protected:
    void OnCreated() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool UsesNotice() const;
    bool EditsInFullscreen() const;
    void OnFocus();
    void CloseErrorOnChange();
    void ErrorPopupRunStarted();

    void UpdateBox();
    void Reveal();
    std::optional<float> ReadableZoom() const;
    void PlaceBox();
    engine::Rect SpanOnScreen() const;

    void UpdateErrorPopup();
    void CreateErrorPopup();
    void TrackScreenTurn();
    void StandNotice(bool inView);
    ErrorPopup::Target ErrorPopupTarget(bool inView) const;
    void RevealNoticeInView();
    // Whether it is done: false while the camera is held.
    bool BringNoticeOnScreen();
    std::optional<engine::Rect> FindBoxStanding() const;
    using NoticeCovers = std::array<std::optional<engine::Rect>, 3>;
    NoticeCovers CoversNow() const;
    void KeepNoticeClearOfCovers(bool inView);
    void ErrorPopupTapped();

    CodeWindow& code;
    engine::Ref<ErrorMessage> errorMessage;
    engine::Ref<ErrorPopup> errorPopup;
    engine::Ref<engine::Object> boxStage;

    // Ids of errors.
    std::optional<int> boxShownFor;
    std::optional<int> noticeShownFor;
    std::optional<int> noticeClosedFor;

    bool showsWhileFocused = false;
    bool revealingNotice = false;
    // A mistake that the player has typed shows where they read it, and a notice shown for it brings
    // nothing into sight; one found in code as it was loaded is brought into sight.
    bool typedSinceReveal = false;
    bool revealsQuietly = false;
    ErrorPopup::Target lastTarget;
    // Where they stood when the notice was last placed.
    NoticeCovers lastCovers;
    engine::Vec2i lastScreenSize{0};
    std::int64_t turningUntilFrame = -1;
};

} // namespace qeld
