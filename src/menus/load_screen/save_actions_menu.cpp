/*
 * Shows three actions for one slot over a backdrop and reports the chosen one through events. The
 * widgets are built once and stay in place; Open rebinds their texts, places the card as a sheet
 * or in the centre, and only then reveals it. SetShown is the single place that changes
 * visibility, so the `open` flag and the canvas group agree. A row's click passes through its
 * button and its own event to the menu, which hides itself before raising the matching event.
 */
#include "menus/load_screen/save_actions_menu.h"

#include "core/localization/localizer.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/layout/layout.h"
#include "menus/load_screen/load_screen_rules.h"
#include "ui/widgets/templates.h"

namespace qeld {

using namespace engine;

namespace {

constexpr float ROW_HEIGHT = 72;
constexpr float BACKDROP_ALPHA = 0.5f;
constexpr float ROW_ICON = 34;
constexpr TextFormat MENU_TITLE{.size = 24, .bold = true};

} // namespace

SaveActionRow& SaveActionRow::AddTo(Node node, Icon icon) {
    // The row must exist first: OnCreated adds the face and then the label, so index 1 puts the
    // icon between them and the label moves to 2.
    SaveActionRow& row = node.Add<SaveActionRow>();
    // Between the face and the label.
    AddIcon(node.Child("Icon").Fixed(Vec2(ROW_ICON)), icon, PortColor::Text).Owner().SetSiblingIndex(1);
    return row;
}

void SaveActionRow::OnCreated() {
    const Node row(*this);
    group = &row.Add<CanvasGroup>();
    SimpleButton::Parts parts{.colorSource = SimpleButton::ColorSource::None};
    // Kept out of the layout so that the face fills the whole row behind its content instead of
    // taking a place beside the label.
    parts.face = &AddPanel(row.Child("Face").Stretch().IgnoreLayout(), PortColor::Raised, style::CORNER);
    row.Height(ROW_HEIGHT)
        .Row({.spacing = style::PADDING,
              .padding = Edges::Symmetric(style::PADDING, 0),
              .alignment = Anchor::MiddleLeft});
    label = &AddPlainLabel(row.Child("Label").Flexible(X), style::BODY, PortColor::Text);
    parts.label = label.Get();
    parts.hoverTargets = {parts.face};
    button = &row.Add<SimpleButton>(std::move(parts));
    Keep(button->onClick.Subscribe([this] { clicked.Raise(); }));
}

// Sets both states on every call, so a row that was held at one opening becomes pressable again at
// the next.
void SaveActionRow::Bind(std::u16string_view text, bool held) {
    label->SetText(text);
    button->SetInteractable(!held);
    group->SetAlpha(held ? FADED_ALPHA : 1);
}

SaveActionsMenu& SaveActionsMenu::AddTo(Node screen) {
    return screen.Child("ActionsMenu").Stretch().Add<SaveActionsMenu>();
}

void SaveActionsMenu::OnCreated() {
    const Node menu(*this);
    group = &menu.Add<CanvasGroup>();
    // Added before the card and therefore beneath it: presses on the card do not reach the
    // backdrop, those beside it close the menu.
    const Node backdrop = menu.Child("Backdrop").Stretch();
    AddPanel(
        backdrop,
        [](const ColorTheme& theme) {
            Color tint = PortPalette::Get(theme, PortColor::MenuBackdrop);
            tint.a = BACKDROP_ALPHA;
            return tint;
        },
        0);
    SimpleButton& close =
        backdrop.Add<SimpleButton>(SimpleButton::Parts{.colorSource = SimpleButton::ColorSource::None});
    Keep(close.onClick.Subscribe([this] { Close(); }));

    const Node card = menu.Child("Frame");
    card.Column({.spacing = style::SMALL_GAP, .padding = Edges::All(style::GAP), .expandWidth = true})
        .FitContent(Fit::None, Fit::Preferred);
    AddCard(card, PortColor::Content);
    frame = &card.GetRect();
    frameLayout = card.GetObject().Get<LayoutGroup>();
    title = &AddPlainLabel(card.Child("Title"), MENU_TITLE, PortColor::Title, TextAlignment::Center);
    title->SetWrap(false);
    rename = &SaveActionRow::AddTo(card.Child("Rename"), Icon::Rename);
    exportRow = &SaveActionRow::AddTo(card.Child("Export"), Icon::Export);
    remove = &SaveActionRow::AddTo(card.Child("Delete"), Icon::Delete);

    // Makes a handler for one event. The event is captured by reference, which holds because it is
    // a member of this same menu. A click after closing is dropped, and hiding comes before
    // raising, so a listener may open the menu again without having it hidden afterwards.
    const auto pass = [this](Event<>& event) {
        return [this, &event] {
            if (!open)
                return;
            SetShown(false);
            event.Raise();
        };
    };
    Keep(rename->clicked.Subscribe(pass(renamePressed)));
    Keep(exportRow->clicked.Subscribe(pass(exportPressed)));
    Keep(remove->clicked.Subscribe(pass(deletePressed)));
    // The menu starts transparent and lets presses through until the first Open.
    SetShown(false);
}

void SaveActionsMenu::Open(std::string_view saveName, bool held, bool sheet, float safeBottom,
                           float centredWidth) {
    title->SetText(ToUtf16(saveName));
    rename->Bind(Localizer::Localize("load_screen_action_rename"), held);
    exportRow->Bind(Localizer::Localize("load_screen_action_export"), held);
    remove->Bind(Localizer::Localize("load_screen_action_delete"), held);
    // Comes after the texts, because placing rebuilds the layout from them, and before showing, so
    // that the old placement is not seen.
    Place(sheet, safeBottom, centredWidth);
    SetShown(true);
}

void SaveActionsMenu::Close() {
    if (open)
        SetShown(false);
}

// The object stays active and is only made transparent. Ray blocking has to go too, or the
// invisible backdrop would swallow presses meant for the screen below.
void SaveActionsMenu::SetShown(bool shown) {
    open = shown;
    group->SetInteractable(shown);
    group->blocksRays = shown;
    group->SetAlpha(shown ? 1 : 0);
}

void SaveActionsMenu::Place(bool sheet, float safeBottom, float centredWidth) {
    // Starts from the current padding, so the top and sides stay as built and only the bottom
    // differs between the two placements.
    Edges padding = frameLayout->Padding();
    if (sheet) {
        frame->SetAnchors({0, 0}, {1, 0});
        frame->SetPivot({0.5f, 0});
        // The sheet spans the width and hangs 20 below the screen's edge. With a safe inset of 34
        // its bottom padding is 10 + 54 = 64: 20 lie off the screen, 34 clear the inset and 10
        // remain visible as padding.
        frame->SetAnchoredPosition({0, -SHEET_OVERHANG});
        frame->SetSizeDelta({0, frame->SizeDelta().y});
        padding.bottom = LoadScreenRules::SheetBottomPadding(BOTTOM_PADDING, SHEET_OVERHANG, safeBottom);
    } else {
        frame->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        frame->SetPivot({0.5f, 0.5f});
        frame->SetAnchoredPosition({0, 0});
        // With both anchors at one point the size delta is the width itself, whereas the sheet's 0
        // means as wide as its parent. The height is carried over, as the content fitter sets it.
        frame->SetSizeDelta({centredWidth, frame->SizeDelta().y});
        // Set again here because an earlier opening as a sheet may have left the larger padding.
        padding.bottom = BOTTOM_PADDING;
    }
    frameLayout->SetPadding(padding);
    // Rebuilt at once, so the card has its new height in the first frame that shows it.
    RebuildLayoutNow(*frame);
}

} // namespace qeld
