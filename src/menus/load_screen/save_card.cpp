/*
 * Builds the card's node tree once, in OnCreated, and afterwards changes only texts, colours and
 * visibility on the parts it kept references to. Bind fills in the texts, while the setters, the
 * hover handler and OnDisable each change one piece of state and end in ShowDots, which works out
 * the dots afresh. Presses leave as events that carry the card itself, so one listener can serve
 * many cards. The other methods use references that OnCreated fills, so they cannot run before it.
 */
#include "menus/load_screen/save_card.h"

#include "engine/base/text/unicode.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/node.h"
#include "ui/widgets/hover_tint.h"
#include "ui/widgets/templates.h"

namespace qeld {

using namespace engine;

namespace {

constexpr TextFormat NAME{.size = 24, .bold = true};
constexpr TextFormat TAG{.size = 16, .bold = true};
constexpr float MARK_SIZE = 26;
constexpr float TAG_HEIGHT = 30;
constexpr float DOTS_SIZE = 48;

Label& AddCount(Node row, std::string name, Icon mark) {
    const Node count =
        row.Child(std::move(name)).Row({.spacing = style::SMALL_GAP, .alignment = Anchor::MiddleLeft});
    AddIcon(count.Child("Mark").Fixed(Vec2(MARK_SIZE)), mark, PortColor::MutedText);
    return AddPlainLabel(count.Child("Number"), style::BODY, PortColor::MutedText);
}

// The part to hide is passed separately because it is larger than the label: the whole pill for
// the tag, and the row with its mark for the saved time. Hiding only the label would leave an
// empty pill or a lone mark.
void SetShownText(Label& label, Object& part, std::u16string_view text) {
    label.SetText(text);
    part.SetActive(!text.empty());
}

} // namespace

SaveCard& SaveCard::AddTo(Node node) {
    return node.Add<SaveCard>();
}

void SaveCard::OnCreated() {
    const Node card = Node(*this).Column({.spacing = style::SMALL_GAP,
                                          .padding = Edges::Symmetric(style::PADDING, style::GAP),
                                          .expandWidth = true});
    Image& face = AddPanel(card, PortColor::Raised, style::CARD_CORNER);
    Image& border =
        AddOutline(card.Child("Border").Stretch().IgnoreLayout(), borderColor, style::CARD_CORNER);
    borderPaint = border.Owner().Get<ThemedGraphic>();
    button = &card.Add<SimpleButton>(SimpleButton::Parts{.colorSource = SimpleButton::ColorSource::None});
    HoverTint& hover = card.Add<HoverTint>();
    hover.AddFill(face);

    const Node top = card.Child("Top").Row({.spacing = style::GAP, .alignment = Anchor::MiddleLeft});
    // A preferred width of 0 with flexible width gives the name what the tag and dots leave over,
    // whatever its length. Without wrapping, a long name shrinks from 24 towards the body size
    // instead of taking a second line.
    name = &AddPlainLabel(top.Child("Name").Preferred(X, 0).Flexible(X), NAME, PortColor::Title);
    name->SetWrap(false);
    name->SetAutoSize(Label::SizeRange{style::BODY.size, NAME.size});
    const Node pill =
        top.Child("Tag")
            .Row({.padding = Edges::Symmetric(style::GAP, 0), .alignment = Anchor::MiddleCenter})
            .Height(TAG_HEIGHT);
    // Half the height as corner radius, 30 / 2 = 15, rounds the ends of the pill fully.
    AddPanel(pill, PortColor::Accent, TAG_HEIGHT / 2);
    tag = &pill.GetObject();
    tagLabel = &AddPlainLabel(pill.Child("Label"), TAG, PortColor::AccentInk, TextAlignment::Center);
    const Node dots = top.Child("Dots").Fixed(Vec2(DOTS_SIZE));
    dotsGroup = &dots.Add<CanvasGroup>();
    ColoredButton& dotsButton = AddIconButton(dots, Icon::Dots, {}, {DOTS_SIZE, style::CORNER, 22, 32});

    const Node counts =
        card.Child("Counts").Row({.spacing = style::PADDING, .alignment = Anchor::MiddleLeft});
    unlocks = &AddCount(counts, "Unlocks", Icon::Research);
    hats = &AddCount(counts, "Hats", Icon::Hat);
    codeFiles = &AddCount(counts, "CodeFiles", Icon::CodeFile);
    const Node savedLine =
        card.Child("Saved").Row({.spacing = style::SMALL_GAP, .alignment = Anchor::MiddleLeft});
    AddIcon(savedLine.Child("Mark").Fixed(Vec2(MARK_SIZE)), Icon::Saved, PortColor::MutedText);
    saved = &AddPlainLabel(savedLine.Child("Time"), style::NOTE, PortColor::MutedText);
    savedRow = &savedLine.GetObject();

    Keep(button->onClick.Subscribe([this] { onPressed.Raise(*this); }));
    Keep(dotsButton.OnClick().Subscribe([this] { onDotsPressed.Raise(*this); }));
    Keep(hover.hoverChanged.Subscribe([this](bool inside) {
        hovered = inside;
        ShowDots();
    }));
    ShowDots();
}

// Otherwise only hover events write `hovered`, so a card disabled under the pointer could come
// back with its dots still showing. `chosen` is left alone and outlasts the disabling.
void SaveCard::OnDisable() {
    hovered = false;
    ShowDots();
}

void SaveCard::Bind(const Content& content) {
    saveName = content.Name;
    name->SetText(ToUtf16(content.Name));
    SetShownText(*tagLabel, *tag, content.Tag);
    unlocks->SetText(content.Unlocks);
    hats->SetText(content.Hats);
    codeFiles->SetText(content.CodeFiles);
    SetShownText(*saved, *savedRow, content.Saved);
}

void SaveCard::SetChosen(bool value) {
    chosen = value;
    borderPaint->SetColor(chosen ? chosenColor : borderColor);
    ShowDots();
}

bool SaveCard::Pressable() const {
    return button->Interactable();
}

// The card keeps no flag of its own for this: Pressable reads it back from the button. The dots
// depend on it too, so they are worked out again here.
void SaveCard::SetPressable(bool value) {
    button->SetInteractable(value);
    ShowDots();
}

// A phone has no hover: there a card is chosen before its dots show.
void SaveCard::ShowDots() {
    const bool shown = (chosen || hovered) && Pressable();
    // Hidden dots stay active at alpha 0, so they keep their 48 units in the row and the name does
    // not change width on hover. A chosen card that is not pressable gets alpha 0, even under the
    // pointer.
    dotsGroup->SetAlpha(shown ? 1 : 0);
    dotsGroup->SetInteractable(shown);
    // Alpha alone does not stop input: with this off, a press where the hidden dots stand is not
    // caught by them.
    dotsGroup->blocksRays = shown;
}

} // namespace qeld
