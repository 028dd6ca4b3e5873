#include "ui/panels/cloud_save_popup.h"

#include "engine/canvas/layout/layout.h"
#include "engine/scene/time.h"
#include "ui/panels/window_stack.h"
#include "ui/widgets/templates.h"

namespace qeld {

using namespace engine;

void CloudSavePopup::OnCreated() {
    StackedView::OnCreated();
    // The lips of the last row of buttons hang below their layout.
    Edges padding = Edges::All(style::PADDING);
    padding.bottom += SimpleButton::StickOutOf(SimpleButton::Depth::Regular);
    const Node column =
        Node(Frame()).Column({.spacing = style::PADDING, .padding = padding, .expandWidth = true});
    AddCard(column.FitContent(Fit::None, Fit::Preferred));
    backdropChanged = WindowStack::OverMenuBackdropChanged.Subscribe([this] { Repaint(); });
}

void CloudSavePopup::ApplyTheme(const ColorTheme& theme) {
    ApplyBackdrop(theme);
}

void CloudSavePopup::ApplyBackdrop(const ColorTheme& theme) {
    Color tint = PortPalette::Get(theme, settings.backdropColor);
    const bool dims = WindowStack::OverMenuBackdrop() || settings.dimsGameBehind;
    tint.a = dims ? settings.overMenuBackdropAlpha : settings.backdropAlpha;
    Backdrop().SetColor(tint);
}

void CloudSavePopup::Show() {
    GuardButtons();
    OpenView();
}

void CloudSavePopup::GuardButtons() {
    openedAt = Time::UnscaledNow();
    for (const Ref<SimpleButton>& button : guardedButtons) {
        if (button)
            button->ignoresPressesUntil = *openedAt + PRESS_GUARD_SECONDS;
    }
}

void CloudSavePopup::Guard(SimpleButton& button) {
    std::erase_if(guardedButtons, [](const Ref<SimpleButton>& guarded) { return !guarded; });
    guardedButtons.emplace_back(&button);
}

bool CloudSavePopup::JustOpened() const {
    return openedAt && Time::UnscaledNow() - *openedAt < PRESS_GUARD_SECONDS;
}

void CloudSavePopup::Arrange() {
    PlaceFrame();
    OnShapeChanged(Shape());
    PlaceFrameForContent();
}

// A frame that takes its width from its content is placed again once the content has been laid out at
// that width; one sized by the shape keeps its width and only lays out its height.
void CloudSavePopup::PlaceFrameForContent() {
    if (ContentWidth() < UNLIMITED)
        return PlaceFrameForContentNow();
    RebuildLayoutNow(Frame());
}

void CloudSavePopup::PlaceFrameForContentNow() {
    RebuildLayoutNow(Frame());
    PlaceFrame();
    RebuildLayoutNow(Frame());
}

void CloudSavePopup::PlaceFrame() {
    const EShape shape = Shape();
    Frame().SetSize(X, settings.metrics.FrameWidth(shape, SafeRect().Size().x, ContentWidth(),
                                                   UIScale::PopupMaxWidthFactor()));
}

} // namespace qeld
