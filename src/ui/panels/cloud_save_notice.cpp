/*
 * Fills a popup card with an icon, three texts and one button, and gives the caller a task that
 * lasts as long as the showing. OnCreated builds the widgets once; ShowAsync refills them, ends
 * the task of the showing before and opens the view.
 */
#include "ui/panels/cloud_save_notice.h"

#include "ui/widgets/templates.h"

namespace qeld {
namespace {

using namespace engine;

constexpr float ICON_HEIGHT = 72;

// Switches the label's object both ways, so a text left out of one showing comes back when a later
// one fills it.
void SetText(Label& label, std::u16string_view text) {
    label.SetText(text);
    label.Owner().SetActive(!text.empty());
}

} // namespace

void CloudSaveNotice::OnCreated() {
    CloudSavePopup::OnCreated();
    const Node card(Frame());
    icon = AddIcon(card.Child("Icon").Height(ICON_HEIGHT), Icon::Notice);
    headlineLabel =
        AddPlainLabel(card.Child("Headline"), style::TITLE, PortColor::Title, TextAlignment::Center);
    bodyLabel = AddPlainLabel(card.Child("Body"), style::BODY, PortColor::Text, TextAlignment::Center);
    noteLabel = AddPlainLabel(card.Child("Note"), style::NOTE, PortColor::MutedText, TextAlignment::Center);

    SimpleButton& ok = AddTextButton(card.Child("Ok"), "cloud_notice_ok", ButtonLook::Primary);
    Guard(ok);
    Keep(ok.onClick.Subscribe([this] { Close(); }));
}

Task<bool> CloudSaveNotice::ShowAsync(ELook look, std::u16string_view headline, std::u16string_view body,
                                      std::u16string_view note) {
    const bool warning = look == ELook::Warning;
    icon->Owner().SetActive(look != ELook::Plain);
    icon->SetSprite(SpriteOf(warning ? Icon::Warning : Icon::Notice));
    icon->Owner().Get<ThemedGraphic>()->SetColor(warning ? PortColor::Accent : PortColor::Text);
    SetText(*headlineLabel, headline);
    SetText(*bodyLabel, body);
    SetText(*noteLabel, note);

    // The fresh source is in place before the old one gets its result: the earlier caller reads
    // false, and the next OnClosed ends the new task.
    std::exchange(closed, {}).SetResult(false);
    Show();
    return closed.GetTask();
}

} // namespace qeld
