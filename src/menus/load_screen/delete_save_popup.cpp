/*
 * Builds the delete question once, fills it with a slot's card at each opening and reports a press
 * of its delete button. Nothing is deleted here: the popup closes and raises deletePressed, and
 * the subscriber does the work. Each closing is stamped with its frame, which the screen below
 * consults before it acts on Back itself.
 */
#include "menus/load_screen/delete_save_popup.h"

#include "core/localization/localizer.h"
#include "engine/base/text/format.h"
#include "engine/scene/time.h"
#include "ui/layout/layout_elements.h"
#include "ui/widgets/templates.h"

namespace qeld {

using namespace engine;

void DeleteSavePopup::OnCreated() {
    CloudSavePopup::OnCreated();
    const Node frame(Frame());
    title = &AddPlainLabel(frame.Child("Title"), style::TITLE, PortColor::Title, TextAlignment::Center);
    OneLineLabel::Apply(*title);
    card = &SaveCard::AddTo(frame.Child("Card"));
    AddLabel(frame.Child("Body"), "load_screen_delete_body", style::BODY, PortColor::Text,
             TextAlignment::Center);

    const Node row = frame.Child("Buttons").Row({.spacing = style::GAP, .expandWidth = true});
    SimpleButton& cancel =
        AddTextButton(row.Child("Cancel").Preferred(X, 0), "cancel", ButtonLook::Secondary);
    SimpleButton& remove = AddTextButton(row.Child("Delete").Preferred(X, 0), "delete");
    Guard(cancel);
    Guard(remove);
    Keep(cancel.onClick.Subscribe([this] { Close(); }));
    Keep(remove.onClick.Subscribe([this] {
        Close();
        deletePressed.Raise();
    }));
}

void DeleteSavePopup::Open(const SaveCard::Content& content) {
    title->SetText(Format(Localizer::Localize("load_screen_delete_title"), content.Name));
    card->Bind(content);
    // The card only illustrates the question, so it takes no presses and shows no choice.
    card->SetPressable(false);
    card->SetChosen(false);
    Show();
}

bool DeleteSavePopup::TakesEscape() const {
    // A Back that has just closed the popup still counts as the popup's for the rest of that
    // frame, or the same press could go on to close the slot screen.
    return IsOpen() || closedAtFrame == Time::FrameCount();
}

// A Back meant for what lay under the popup must not answer it.
void DeleteSavePopup::OnBack() {
    if (IsOpen() && !JustOpened())
        Close();
}

void DeleteSavePopup::OnClosed() {
    closedAtFrame = Time::FrameCount();
}

} // namespace qeld
