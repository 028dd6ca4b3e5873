/*
 * Draws one version of the saves as a card: a header with title, tag and tick, then details, a
 * limited number of save rows and a closing line. OnCreated builds all widgets once; Bind
 * afterwards only sets texts and switches parts on or off, so a card can be filled again without
 * rebuilding. The chosen state is separate from the content: its setters store a flag and
 * ApplyLook repaints. A press changes nothing by itself but raises onPressed with the card.
 */
#include "cloud/version_card.h"

#include "engine/base/text/format.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/node.h"
#include "ui/theme/port_palette.h"
#include "ui/widgets/templates.h"

namespace qeld {

using namespace engine;

namespace {

constexpr TextFormat TITLE{.size = 24, .bold = true};
constexpr TextFormat TAG{.size = 16, .bold = true};
constexpr TextFormat ROW_NAME{.size = 19, .bold = true};
constexpr float TAG_HEIGHT = 30;
constexpr float CHECK_SIZE = 34;
constexpr float MARK_SIZE = 22;
constexpr float COUNT_WIDTH = 74;
constexpr float SEPARATOR = 2;
constexpr float HEADER_HEIGHT = 58;

constexpr PortColor BORDER = PortColor::Content;
constexpr PortColor HEADER = PortColor::Raised;
constexpr PortColor TITLE_COLOR = PortColor::Text;
constexpr PortColor CHOSEN = PortColor::Accent;
constexpr PortColor CHOSEN_INK = PortColor::AccentInk;

Label& AddLiteralLabel(Node node, const TextFormat& format, ThemeColor color) {
    Label& label = AddPlainLabel(node, format, std::move(color));
    // For names and other texts from outside the localization: with rich text off, a save called
    // "<b>" shows just so instead of being taken as markup.
    label.SetRichText(false);
    return label;
}

Label& AddCount(Node row, std::string name, Icon mark) {
    // The fixed width lines up the counts of all rows in columns, however many digits they have.
    const Node count =
        row.Child(std::move(name)).Row({.spacing = 4, .alignment = Anchor::MiddleLeft}).Width(COUNT_WIDTH);
    AddIcon(count.Child("Mark").Fixed(Vec2(MARK_SIZE)), mark, PortColor::MutedText);
    // Not a literal label, because Row::Number hands it markup.
    return AddPlainLabel(count.Child("Number"), style::NOTE, PortColor::MutedText);
}

// Gives back two handles through its parameters: `text` to fill the line, and `line` to hide it
// together with its icon.
Node AddLine(Node card, std::string name, Icon mark, Ref<Object>& line, Ref<Label>& text) {
    const Node row =
        card.Child(std::move(name)).Row({.spacing = style::SMALL_GAP, .alignment = Anchor::MiddleLeft});
    AddIcon(row.Child("Mark").Fixed(Vec2(MARK_SIZE)), mark, PortColor::MutedText);
    text = &AddLiteralLabel(row.Child("Text").Flexible(X), style::NOTE, PortColor::MutedText);
    line = &row.GetObject();
    return row;
}

// `part` is whatever must vanish along with an empty text: the label's own object, or a larger one
// around it, such as the pill of a tag.
void ShowText(Label& label, Object& part, std::u16string_view text) {
    label.SetText(text);
    part.SetActive(!text.empty());
}

} // namespace

VersionCard::Row VersionCard::Row::Of(std::u16string name, int unlocks, int hats, std::u16string tag) {
    return {std::move(name), Number(unlocks), Number(hats), std::move(tag)};
}

std::u16string VersionCard::Row::Number(int number) {
    // The colour is fixed into the text at the time of this call, unlike the paints in ApplyLook,
    // which follow a change of theme.
    return Format(u"<color={0}><size=123%><b>{1}</b></size></color>",
                  PortPalette::CurrentHex(PortColor::Text), number);
}

VersionCard& VersionCard::AddTo(Node node) {
    return node.Add<VersionCard>();
}

void VersionCard::OnCreated() {
    // The padding is as wide as a separator, so the header and body stay that far inside the
    // card's edge.
    const Node card = Node(*this).Column({.padding = Edges::All(SEPARATOR), .expandWidth = true});
    AddPanel(card, PortColor::Card, style::CARD_CORNER);
    // The border stretches over the card and must stay out of the column, or it would take a place
    // among the lines.
    border = AddOutline(card.Child("Border").Stretch().IgnoreLayout(), BORDER, style::CARD_CORNER)
                 .Owner()
                 .Get<ThemedGraphic>();
    // The card gets its colours from ApplyLook, so the button is given no colour source.
    button = &card.Add<SimpleButton>(SimpleButton::Parts{.colorSource = SimpleButton::ColorSource::None});

    // The side padding leaves out what the card's own padding already adds, so the content starts
    // exactly style::PADDING from the edge.
    const Node top = card.Child("Header")
                         .Row({.spacing = style::GAP,
                               .padding = Edges::Symmetric(style::PADDING - SEPARATOR, 0),
                               .alignment = Anchor::MiddleLeft})
                         .Height(HEADER_HEIGHT);
    // The face sits inside the card by SEPARATOR, so its corner radius is smaller by the same
    // amount and the two curves run parallel.
    header = AddPanel(top.Child("Face").Stretch().IgnoreLayout(), HEADER, style::CARD_CORNER - SEPARATOR)
                 .Owner()
                 .Get<ThemedGraphic>();
    // With no preferred width of its own, the title takes what the tag and tick leave over; a long
    // one shrinks on a single line, down to the body size, instead of pushing them out.
    title = &AddPlainLabel(top.Child("Title").Preferred(X, 0).Flexible(X), TITLE, TITLE_COLOR);
    title->SetWrap(false);
    title->SetAutoSize(Label::SizeRange{style::BODY.size, TITLE.size});
    titlePaint = title->Owner().Get<ThemedGraphic>();
    const Node pill =
        top.Child("Tag")
            .Row({.padding = Edges::Symmetric(style::GAP, 0), .alignment = Anchor::MiddleCenter})
            .Height(TAG_HEIGHT);
    // A radius of half the height, 30 / 2 = 15, gives the pill fully round ends.
    tagFace = AddPanel(pill, CHOSEN, TAG_HEIGHT / 2).Owner().Get<ThemedGraphic>();
    tag = &pill.GetObject();
    tagLabel = &AddPlainLabel(pill.Child("Label"), TAG, CHOSEN_INK, TextAlignment::Center);
    tagPaint = tagLabel->Owner().Get<ThemedGraphic>();
    check = &AddIcon(top.Child("Check").Fixed(Vec2(CHECK_SIZE)), Icon::Tick, CHOSEN_INK).Owner();

    const Node body =
        card.Child("Body").Column({.spacing = style::SMALL_GAP,
                                   .padding = Edges::Symmetric(style::PADDING - SEPARATOR, style::GAP),
                                   .expandWidth = true});
    AddLine(body, "Device", Icon::Farm, deviceLine, device);
    AddLine(body, "Saved", Icon::Saved, savedLine, saved);

    const Node saves = body.Child("Saves").Column({.spacing = 4, .expandWidth = true});
    // Heading, rows and the closing line sit in one group, so that Bind can hide them together
    // when the version is unreadable; the message for that case is outside the group.
    savesGroup = &saves.GetObject();
    heading = &AddPlainLabel(saves.Child("Heading"), {.size = style::NOTE.size, .bold = true},
                             PortColor::MutedText);
    // The row widgets are made once, up to the limit; Bind hides those it does not need.
    for (size_t index = 0; index < ROW_SLOTS; ++index)
        rows[index] = AddRowSlot(saves, index);
    more = &AddPlainLabel(saves.Child("More"), style::NOTE, PortColor::MutedText);
    unreadable = &AddPlainLabel(body.Child("Unreadable"), style::BODY, PortColor::Text);

    Keep(button->onClick.Subscribe([this] { onPressed.Raise(*this); }));
    // Must come last, since it paints the border, header, title, tag and tick made above. For the
    // same reason the setters that call it need a card that has been created.
    ApplyLook();
}

VersionCard::RowSlot VersionCard::AddRowSlot(Node saves, size_t index) {
    RowSlot slot;
    const Node block = saves.Child(fmt::format("Row{}", index)).Column({.spacing = 4, .expandWidth = true});
    slot.object = &block.GetObject();
    const Node line = block.Child("Line").Row({.spacing = style::SMALL_GAP, .alignment = Anchor::MiddleLeft});
    slot.name = &AddLiteralLabel(line.Child("Name").Preferred(X, 0).Flexible(X), ROW_NAME, PortColor::Text);
    slot.name->SetWrap(false);
    slot.name->SetAutoSize(Label::SizeRange{style::NOTE.size, ROW_NAME.size});
    const Node pill =
        line.Child("Tag")
            .Row({.padding = Edges::Symmetric(style::SMALL_GAP, 0), .alignment = Anchor::MiddleCenter})
            .Height(TAG_HEIGHT - 6);
    // An outline with accent text sets a row's tag apart from the filled tag in the header. Its
    // height is 30 - 6 = 24, so a radius of 12 rounds the ends.
    AddOutline(pill, CHOSEN, (TAG_HEIGHT - 6) / 2);
    slot.tag = &pill.GetObject();
    slot.tagLabel = &AddPlainLabel(pill.Child("Label"), TAG, CHOSEN, TextAlignment::Center);
    slot.unlocks = &AddCount(line, "Unlocks", Icon::Research);
    slot.hats = &AddCount(line, "Hats", Icon::Hat);
    // The separator belongs to the row's block, so hiding the row hides it too.
    slot.separator = &block.Child("Separator").Height(SEPARATOR).GetObject();
    AddPanel(Node(*slot.separator), PortColor::Content, 1);
    return slot;
}

void VersionCard::Bind(const Content& content) {
    shown = content;
    title->SetText(content.Title);
    ShowText(*tagLabel, *tag, content.Tag);
    ShowText(*device, *deviceLine, content.Device);
    ShowText(*saved, *savedLine, content.Saved);
    ShowText(*unreadable, unreadable->Owner(), content.Unreadable);
    // The list and the unreadable message exclude each other: any text in `Unreadable` hides the
    // whole group, whatever rows the content has.
    savesGroup->SetActive(content.Unreadable.empty());
    ShowText(*heading, heading->Owner(), content.SavesHeading);

    // Rows past ROW_SLOTS are not shown, and nothing here counts them; the caller can mention them
    // in `More`.
    const size_t count = std::min(content.Rows.size(), ROW_SLOTS);
    for (size_t index = 0; index < ROW_SLOTS; ++index) {
        RowSlot& slot = rows[index];
        slot.object->SetActive(index < count);
        // A hidden slot may keep the texts of an earlier Bind, as they are set again before it is
        // next shown.
        if (index >= count)
            continue;
        const Row& row = content.Rows[index];
        slot.name->SetText(row.Name);
        slot.unlocks->SetText(row.Unlocks);
        slot.hats->SetText(row.Hats);
        ShowText(*slot.tagLabel, *slot.tag, row.Tag);
        // No separator hangs under the final line of the card.
        slot.separator->SetActive(!(index + 1 == count && content.More.empty()));
    }
    ShowText(*more, more->Owner(), content.More);
}

bool VersionCard::Pressable() const {
    return button->Interactable();
}

void VersionCard::SetPressable(bool value) {
    button->SetInteractable(value);
}

void VersionCard::SetShowsCheck(bool value) {
    showsCheck = value;
    ApplyLook();
}

void VersionCard::SetChosen(bool value) {
    chosen = value;
    ApplyLook();
}

// The paints follow their roles through every change of theme by themselves.
void VersionCard::ApplyLook() {
    border->SetColor(chosen ? CHOSEN : BORDER);
    header->SetColor(chosen ? CHOSEN : HEADER);
    titlePaint->SetColor(chosen ? CHOSEN_INK : TITLE_COLOR);
    // The tag swaps its two colours when chosen: the header then turns to the accent colour, and
    // an accent pill on it would not stand out.
    tagFace->SetColor(chosen ? CHOSEN_INK : CHOSEN);
    tagPaint->SetColor(chosen ? CHOSEN : CHOSEN_INK);
    // The tick needs both flags, so a card can wear the chosen colours without it, as the one in
    // KeepConfirmation does.
    check->SetActive(chosen && showsCheck);
}

} // namespace qeld
