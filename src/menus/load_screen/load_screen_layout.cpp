// The slot screen's parts and their arrangement: one column of cards or two to a row, the bar under them
// and where the actions menu goes.
#include "core/localization/localizer.h"
#include "engine/base/math/math.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "menus/load_screen/delete_save_popup.h"
#include "menus/load_screen/load_screen.h"
#include "menus/load_screen/rename_save_popup.h"
#include "menus/load_screen/save_actions_menu.h"
#include "ui/widgets/templates.h"

namespace qeld {

using namespace engine;

namespace {

constexpr TextFormat EMPTY_HEADING{.size = 26, .bold = true};
constexpr float NEW_GAME_ICON = 34;

// The canvas is a sibling of the given object, not its child. Destroying the screen does not take
// it along, which is why LoadScreen::OnDestroy removes the popups.
Node AddPopupCanvas(Object& beside, std::string name) {
    return AddPortCanvas(*beside.Parent(), std::move(name), style::POPUP_ORDER);
}

} // namespace

void LoadScreen::OnCreated() {
    FullScreenPanel::OnCreated();
    const Node frame(Frame());
    const Node listNode = frame.Child("List").Preferred(Y, 0).Flexible(Y);
    const Node column =
        AddScrollList(listNode, {.spacing = tuning.listSpacing,
                                 .padding = Edges::Symmetric(style::SMALL_GAP, style::SMALL_GAP),
                                 .expandWidth = true});
    list = listNode.GetObject().Get<ScrollView>();
    content = &column.GetRect();
    contentLayout = column.GetObject().Get<LayoutGroup>();

    const Node none = column.Child("NoSaves").Column(
        {.spacing = style::GAP, .padding = Edges::All(style::PADDING), .expandWidth = true});
    AddLabel(none.Child("Heading"), "load_screen_no_saves", EMPTY_HEADING, PortColor::Title,
             TextAlignment::Center);
    emptyHint = &AddPlainLabel(none.Child("Hint"), style::BODY, PortColor::MutedText, TextAlignment::Center);
    empty = &none.GetObject();
    empty->SetActive(false);

    BuildBar(frame);
    actionsMenu = &SaveActionsMenu::AddTo(Node(*this));
    renamePopup = &AddPopupCanvas(Owner(), "RenameSavePopup").Add<RenameSavePopup>();
    deletePopup = &AddPopupCanvas(Owner(), "DeleteSavePopup").Add<DeleteSavePopup>();
    // Comes last, since it subscribes to the bar's buttons, the menu and both popups, which must
    // exist by then.
    BindParts();
}

void LoadScreen::BuildBar(Node frame) {
    const Node barNode = frame.Child("Bar").Row({.spacing = style::GAP, .alignment = Anchor::MiddleLeft});
    bar = &barNode.GetRect();

    const Node newGame = barNode.Child("NewGame");
    newGameButton = &AddTextButton(newGame, "load_screen_new");
    newGameLabel = newGameButton->TextLabel();
    newGameLayout = newGame.GetObject().Get<LayoutGroup>();
    // Over the face, before the label.
    Object& icon =
        AddIcon(newGame.Child("Icon").Fixed(Vec2(NEW_GAME_ICON)), Icon::Plus, PortColor::ButtonText).Owner();
    // Takes the label's place among the siblings, which pushes the label one further, so the row
    // lays out the icon first.
    icon.SetSiblingIndex(newGameLabel->Owner().SiblingIndex());
    if (auto* row = dynamic_cast<LinearLayoutGroup*>(newGameLayout.Get())) {
        // Without this the row would share spare width between icon and label and pull them apart.
        // The side padding set by FitNewGame widens the button instead.
        row->SetExpandsChildren(X, false);
        row->SetSpacing(style::SMALL_GAP);
    }

    const Node go = barNode.Child("Go");
    goGroup = &go.Add<CanvasGroup>();
    goButton = &AddTextButton(go, "load_screen_play", ButtonLook::Primary);
    // The go button asks for no width of its own and takes what the new game button leaves of the
    // bar.
    go.Preferred(X, 0).Flexible(X);
    goLabel = goButton->TextLabel();
}

void LoadScreen::BindParts() {
    Keep(newGameButton->onClick.Subscribe([this] { HandleNewGame(); }));
    Keep(goButton->onClick.Subscribe([this] { HandleGo(); }));
    Keep(renamePopup->renamePressed.Subscribe(
        [this](const std::u16string& typed) { HandleRenamePressed(typed); }));
    // Cancelling forgets both purposes of the popup, so no later event can act on an abandoned
    // name.
    Keep(renamePopup->cancelled.Subscribe([this] {
        renaming.reset();
        creating = false;
    }));
    Keep(deletePopup->deletePressed.Subscribe([this] { HandleDeletePressed(); }));
    Keep(actionsMenu->renamePressed.Subscribe([this] { HandleRename(); }));
    Keep(actionsMenu->deletePressed.Subscribe([this] { HandleDelete(); }));
    Keep(actionsMenu->exportPressed.Subscribe([this] { HandleExport(); }));
    Keep(renamePopup->importPressed.Subscribe([this] { ImportAsync(); }));
}

void LoadScreen::OnLayoutChanged() {
    ArrangeCards();
    FitNewGame();
    if (actionsMenu->IsOpen())
        OpenActions(acting);
}

void LoadScreen::ArrangeCards() {
    const bool wide = Wide();
    if (auto* column = dynamic_cast<LinearLayoutGroup*>(contentLayout.Get()))
        column->SetSpacing(wide ? tuning.rowSpacing : tuning.listSpacing);
    const size_t shown = std::min(saves.size(), cards.size());
    // Rounds up, so an odd last card gets a row of its own: five cards need (5 + 1) / 2 = 3 rows.
    // In one column no row is used.
    const size_t usedRows = wide ? (shown + 1) / 2 : 0;
    // Rows are pooled like the cards: a narrower layout hides them, and a wider one takes them up
    // again.
    while (rows.size() < usedRows)
        MakeRow();

    for (size_t i = 0; i < shown; ++i) {
        Object& card = cards[i]->Owner();
        // Card 4 goes to row 4 / 2 = 2 at place 4 % 2 = 0, and card 3 to row 1 at place 1. In one
        // column, moving each card to the end in turn leaves them in the order of saves.
        if (wide) {
            Object& row = *rows[i / 2];
            card.SetParent(row);
            card.SetSiblingIndex(static_cast<int>(i % 2));
        } else {
            card.SetParent(content->Owner());
            card.SetAsLastSibling();
        }
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        Object& row = *rows[r];
        row.SetActive(r < usedRows);
        if (r >= usedRows)
            continue;
        row.SetAsLastSibling();
        Object& filler = *fillers[r];
        // The filler stands in for a missing second card, so that a lone card keeps half the
        // width. With five cards, row 2 shows it, as 2 * 2 + 1 = 5 is not below 5, while row 1
        // does not, as 3 is.
        filler.SetActive(2 * r + 1 >= shown);
        filler.SetAsLastSibling();
    }
    // Hidden cards wait at the end.
    for (size_t i = shown; i < cards.size(); ++i) {
        // Taking hidden cards out of the rows leaves each used row with just its shown cards and
        // the filler, so the places given above hold.
        cards[i]->Owner().SetParent(content->Owner());
        cards[i]->Owner().SetAsLastSibling();
    }
    empty->SetAsLastSibling();
}

void LoadScreen::MakeRow() {
    const Node row = Node(*content).Child("Row").Row(
        {.spacing = tuning.columnSpacing, .expandWidth = true, .expandHeight = true});
    rows.emplace_back(&row.GetObject());
    fillers.emplace_back(&row.Child("Filler").Preferred(X, 0).Flexible(X).GetObject());
}

void LoadScreen::FitNewGame() {
    const float barWidth = bar->Size().x;
    // Before its first layout the bar has no width to share out.
    if (barWidth <= 0)
        return;
    const auto* barLayout = dynamic_cast<const LinearLayoutGroup*>(bar->Owner().Get<LayoutGroup>());
    const std::u16string shownGo = goLabel->Text();
    float goWidth = 0;
    // Measures the go button with both of its texts and keeps the wider, so the new game button
    // does not change size when the choice switches between play and load. The label serves as the
    // ruler, and its shown text is put back afterwards.
    for (const std::string_view key : {"load_screen_play", "load"}) {
        goLabel->SetText(Localizer::Localize(key));
        goWidth = std::max(goWidth, goButton->WidthForLabel());
    }
    goLabel->SetText(shownGo);
    const float newGameContent = NEW_GAME_ICON + style::SMALL_GAP + newGameLabel->PreferredWidth();
    // What is left once everything else in the bar has its width. A bar of 700 with 40 of padding,
    // 12 of spacing, a go width of 200 and new game content of 180 leaves 268, from which
    // NewGamePadding sets the padding of each side.
    const float room =
        barWidth - barLayout->Padding().Total().x - barLayout->Spacing() - goWidth - newGameContent;
    const float padding = LoadScreenRules::NewGamePadding(room, tuning);
    Edges edges = newGameLayout->Padding();
    // Nothing to do when the padding already fits, which spares the bar a rebuild at each layout
    // change.
    if (Approximately(edges.left, padding) && Approximately(edges.right, padding))
        return;
    edges.left = edges.right = padding;
    newGameLayout->SetPadding(edges);
    RebuildLayoutNow(*bar);
}

void LoadScreen::ScrollTo(std::string_view name) {
    const auto card = std::ranges::find_if(cards, [&](const Ref<SaveCard>& c) {
        // A hidden card can still carry the name of a slot it showed earlier, so only active cards
        // count.
        return c->Owner().IsActiveInHierarchy() && c->SaveName() == name;
    });
    if (card == cards.end())
        return;
    // The cards may just have been made, moved or bound, and their rectangles are right only after
    // a layout pass.
    RebuildLayoutNow(*content);
    RectTransform& viewport = list->Viewport();
    const Rect bounds = (*card)->GetRect().RectIn(viewport);
    const Rect view = viewport.LocalRect();
    Vec2 position = list->ContentPosition();
    // Moves the list just far enough, and not at all for a card in full view. If the view spans
    // -300 to 0, a card whose top is at 40 moves the content down by 40, and one whose bottom is
    // at -350 moves it up by 50. For a card that sticks out at both ends, the top wins.
    if (bounds.max.y > view.max.y)
        position.y -= bounds.max.y - view.max.y;
    else if (bounds.min.y < view.min.y)
        position.y += view.min.y - bounds.min.y;
    list->SetContentPosition(position);
    // Ends any scrolling still under way, which would carry the card off again.
    list->StopMovement();
}

void LoadScreen::OpenActions(std::string_view name) {
    acting = std::string(name);
    const float width = Node(*this).GetRect().Size().x;
    actionsMenu->Open(name, Syncing(), !Wide(), SafeBottom(),
                      LoadScreenRules::CentredMenuWidth(Shape(), width, tuning));
}

// The screen's bottom inset, in the units of the screen's canvas.
float LoadScreen::SafeBottom() const {
    // Both edges are taken in the screen's own space, so their difference is the inset: a safe
    // area starting at -366 on a screen starting at -400 gives 34.
    RectTransform& screen = *RectOf(Owner());
    return SafeRect().RectIn(screen).min.y - screen.LocalRect().min.y;
}

} // namespace qeld
