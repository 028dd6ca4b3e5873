/*
 * Shows the versions of a conflict as cards and waits until one is confirmed. ChooseAsync reads
 * the saves, fills `versions` and calls Show, then sleeps until the confirmation settles `pending`
 * or the token is cancelled. A place in `versions`, `contents` and `cards` means the same save,
 * though `cards` may be longer. Layout runs in two steps: OnLayoutChanged picks the list and
 * clears `laidOutFor`, and the next LateUpdate sizes the cards and may zoom the screen.
 */
#include "cloud/conflict_screen.h"

#include "cloud/card_contents.h"
#include "cloud/keep_confirmation.h"
#include "core/localization/localizer.h"
#include "engine/base/text/format.h"
#include "engine/canvas/layout/fitters.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/layout/linear_layout.h"
#include "ui/scroll/snap_scroll_rect.h"
#include "ui/theme/port_palette.h"
#include "ui/widgets/templates.h"

#include <algorithm>

namespace qeld {

using namespace engine;
using cloudsave::SharedSave;

namespace {

constexpr float LIST_SPACING = style::GAP;
constexpr float LIST_PADDING = style::SMALL_GAP;
// Each pass changes the zoom and so the layout it was measured from; the cap ends the chase when a
// card cannot be made to fit.
constexpr int MAX_FIT_PASSES = 4;
constexpr float FIT_MARGIN = 1.02f;
constexpr float FIT_TOLERANCE = 0.5f;

} // namespace

// With 1000 units across, three versions get 460 each and two get half of what the spacing leaves,
// before the clamp. The lower bound can make the cards wider together than the list, which then
// scrolls. In the list going down a card may be narrower than MIN_WIDTH.
float ConflictScreen::CardWidth(float width, float spacing, size_t versions, bool acrossList) {
    if (!acrossList)
        return std::min(width, VersionCard::MAX_WIDTH);
    const float each = versions > 2 ? width * ACROSS_CARD_FRACTION : (width - spacing) / 2;
    return std::clamp(each, VersionCard::MIN_WIDTH, VersionCard::MAX_WIDTH);
}

void ConflictScreen::OnCreated() {
    FullScreenPanel::OnCreated();
    backCloses = false;
    // A choice must be made, so the header shows no way back that would do nothing.
    if (engine::Object* header = Node(Frame()).GetObject().FindDescendant("Header"))
        if (engine::Object* back = header->FindDescendant("Back"))
            back->SetActive(false);
    const Node frame(Frame());
    // Both labels start here, and OnLayoutChanged moves them between this column and the row.
    const Node stackedNode =
        frame.Child("Summary Stacked").Column({.spacing = style::SMALL_GAP, .expandWidth = true});
    summaryStacked = &stackedNode.GetObject();
    summaryRow = &frame.Child("Summary Row")
                      .Row({.spacing = style::PADDING, .alignment = Anchor::MiddleLeft})
                      .GetObject();
    message = &AddPlainLabel(stackedNode.Child("Message"), style::BODY, PortColor::Text);
    // No preferred width and a flexible one: the message takes the width that the count leaves,
    // and wraps there instead of pushing it out.
    Node(message->Owner()).Preferred(X, 0).Flexible(X);
    countLine = &AddPlainLabel(stackedNode.Child("Count"), style::BODY, PortColor::MutedText);
    countLine->SetWrap(false);

    // The lists take the height left over, so long cards scroll and do not push the Keep button
    // off the frame.
    down = &AddList(frame.Child("Down List").Preferred(Y, 0).Flexible(Y), false);
    across = &AddList(frame.Child("Across List").Preferred(Y, 0).Flexible(Y), true);

    const Node row = frame.Child("Keep Row").Row({.alignment = Anchor::MiddleCenter, .expandWidth = true});
    keepRow = &row.GetObject();
    keep = &AddTextButton(row.Child("Keep"), "cloud_conflict_keep", ButtonLook::Primary);
    Keep(keep->onClick.Subscribe([this] { PressKeep(); }));

    // Beside the screen's own canvas, since a canvas inside another is scaled by nothing.
    confirmation =
        &AddPortCanvas(*Owner().Parent(), "Keep Confirmation", style::POPUP_ORDER).Add<KeepConfirmation>();
    Keep(confirmation->backPressed.Subscribe([this] { SetTakesInput(true); }));
    Keep(confirmation->keepPressed.Subscribe([this] {
        SetTakesInput(true);
        if (pending && chosen < versions.size())
            pending->SetResult(versions[chosen]);
    }));
}

SnapScrollRect& ConflictScreen::AddList(Node node, bool acrossList) {
    SnapScrollRect& list = node.AddScrollView<SnapScrollRect>(acrossList, !acrossList);
    const Node content(*list.Content());
    const LinearLayoutStyle style{.spacing = LIST_SPACING,
                                  .padding = Edges::All(LIST_PADDING),
                                  .alignment = acrossList ? Anchor::UpperLeft : Anchor::UpperCenter};
    if (acrossList) {
        content.Row(style).FitContent(Fit::Preferred, Fit::None);
        // Pinned to the left edge and stretched over the viewport's height, so that only the width
        // grows with the cards.
        content.Anchors({0, 0}, {0, 1});
    } else {
        content.Column(style).FitContent(Fit::None, Fit::Preferred);
    }
    return list;
}

Task<SharedSave> ConflictScreen::ChooseAsync(cloudsave::SharedConflict conflict, CancellationToken token) {
    if (pending || !conflict || conflict->saves.empty())
        co_return nullptr;
    // Set before the first await, so a second call made while the saves are still being read is
    // turned away.
    pending.emplace();
    // The wait below tests this copy and not the member, so it reads nothing of the screen.
    const CompletionSource<SharedSave> choice = *pending;
    // However the call ends, the screen closes and serves the next conflict; a destroyed one has nothing
    // left.
    struct Ending {
        Ref<ConflictScreen> screen;
        ~Ending() {
            if (!screen)
                return;
            if (screen->confirmation)
                screen->confirmation->Close();
            screen->Close();
            // Last, since `pending` is what keeps another call out until this one has closed the
            // screen.
            screen->pending.reset();
        }
    } ending{this};

    // Every read is begun before the first is awaited. The readings keep the order of
    // `conflict->saves`, whichever ends first.
    std::vector<Task<SavesReading>> reading;
    for (const SharedSave& save : conflict->saves)
        reading.push_back(ReadVersionAsync(*save->data));
    std::vector<SavesReading> readings;
    for (const Task<SavesReading>& each : reading)
        readings.push_back(co_await each);
    // A cancel before the cards are shown gives null; one that comes later throws.
    if (token.IsCancelled())
        co_return nullptr;

    const size_t suggested = CardContents::Suggested(*conflict, readings);
    versions.clear();
    std::vector<SavesReading> ordered;
    // `index` counts in the conflict's order, and both lists are filled in the shown order. With
    // the order 2, 0, 1, position 0 holds save 2 and its reading.
    for (const size_t index : CardContents::ShownOrder(*conflict, suggested)) {
        versions.push_back(conflict->saves[index]);
        ordered.push_back(readings[index]);
    }
    Show(ordered, suggested);

    co_await WaitUntil([choice, token] { return choice.IsSettled() || token.IsCancelled(); });
    // A choice settled by the time the wait ends wins over a cancel.
    if (!choice.IsSettled())
        throw TaskCancelled();
    co_return co_await choice.GetTask();
}

void ConflictScreen::Show(const std::vector<SavesReading>& readings, size_t) {
    contents.clear();
    for (size_t position = 0; position < versions.size(); ++position)
        contents.push_back(CardContents::OfVersion(*versions[position], readings[position], position,
                                                   VersionCard::ROW_SLOTS));
    message->SetText(Localizer::Localize("cloud_conflict_message"));
    const std::u16string count =
        Format(u"<color={0}><b>{1}</b></color>", PortPalette::CurrentHex(PortColor::Text), versions.size());
    countLine->SetText(Format(Localizer::Localize("cloud_conflict_versions_total"), count));

    // ContentWidth depends on the number of versions, so the frame is placed again before Wide()
    // picks a list.
    PlaceFrameAgain();
    SnapScrollRect& list = Wide() ? *across : *down;
    // Cards are reused and never removed: after a conflict of three, one of two leaves the third
    // card inactive.
    while (cards.size() < versions.size()) {
        VersionCard& card = VersionCard::AddTo(Node(*list.Content()).Child("Card"));
        Keep(card.onPressed.Subscribe([this](VersionCard& pressed) {
            const auto found =
                std::ranges::find(cards, &pressed, [](const Ref<VersionCard>& each) { return each.Get(); });
            if (found != cards.end() && static_cast<size_t>(found - cards.begin()) < versions.size())
                Choose(found - cards.begin());
        }));
        cards.emplace_back(&card);
    }
    for (size_t index = 0; index < cards.size(); ++index) {
        cards[index]->Owner().SetActive(index < versions.size());
        if (index < versions.size())
            cards[index]->Bind(contents[index]);
    }
    // No room has a negative size, so the next LateUpdate lays the cards out even when the room is
    // as before.
    laidOutFor = Vec2(-1);
    fitPasses = 0;
    // Empty differs from every shape, so the next OnLayoutChanged starts the fit afresh.
    fittedShape.reset();
    ShapeScaler().SetShrink(1);
    Choose(0);
    Open();
}

void ConflictScreen::Choose(size_t position) {
    chosen = position;
    for (size_t index = 0; index < cards.size(); ++index)
        cards[index]->SetChosen(index == position);
    if (Label* label = keep->TextLabel())
        label->SetText(Format(Localizer::Localize("cloud_conflict_keep"), position + 1));
}

void ConflictScreen::PressKeep() {
    if (confirmation->IsOpen() || chosen >= contents.size())
        return;
    // Keeps `chosen` from changing behind the confirmation, whose answer is looked up by it.
    SetTakesInput(false);
    confirmation->Open(contents[chosen], chosen + 1);
}

float ConflictScreen::ContentWidth(bool wide) const {
    const float frameExtra = 2 * style::GAP + 2 * LIST_PADDING;
    // The reverse of CardWidth: less the extras and the spacing, half of this is exactly
    // MAX_WIDTH. More than two cards scroll, and use whatever width there is.
    if (wide)
        return versions.size() > 2 ? UNLIMITED : 2 * VersionCard::MAX_WIDTH + LIST_SPACING + frameExtra;
    return UIScale::IsPhone() ? UNLIMITED : VersionCard::MAX_WIDTH + frameExtra;
}

// Goes by the list that OnLayoutChanged last made active, not by Wide().
SnapScrollRect* ConflictScreen::ListInUse() const {
    return down->Owner().IsActive() ? down.Get() : across.Get();
}

void ConflictScreen::OnLayoutChanged() {
    const bool wide = Wide();
    Object& messageObject = message->Owner();
    Object& countObject = countLine->Owner();
    Object& summary = wide ? *summaryRow : *summaryStacked;
    messageObject.SetParent(summary);
    messageObject.SetSiblingIndex(0);
    countObject.SetParent(summary);
    countObject.SetSiblingIndex(1);
    // A zoom lays the screen out again too; only a new shape starts the fit from the start.
    if (std::exchange(fittedShape, Shape()) != Shape()) {
        // Resetting on a mere zoom would undo what FitTheTallestCard had just set, and the two
        // would take turns.
        fitPasses = 0;
        ShapeScaler().SetShrink(1);
    }
    countLine->SetAlignment(wide ? TextAlignment::Right : TextAlignment::Left);
    summaryRow->SetActive(wide);
    summaryStacked->SetActive(!wide);

    SnapScrollRect& list = wide ? *across : *down;
    for (const Ref<VersionCard>& card : cards)
        card->Owner().SetParent(list.Content()->Owner());
    down->Owner().SetActive(!wide);
    across->Owner().SetActive(wide);
    Node(*keep).Min(X, wide ? LANDSCAPE_KEEP_MIN_WIDTH : 0).Flexible(X, wide ? 0 : 1);
    // The other list has another rule for the width, so the cards are sized again even in equal
    // room.
    laidOutFor = Vec2(-1);
}

// Cards take their width from the list's room, which is known only once the frame is laid out.
void ConflictScreen::LateUpdate() {
    FullScreenPanel::LateUpdate();
    if (!IsOpen())
        return;
    SnapScrollRect& list = *ListInUse();
    const Vec2 room = list.Viewport().Size();
    if (glm::distance(room, laidOutFor) < 0.01f)
        return;
    laidOutFor = room;
    const bool acrossList = &list == across.Get();
    const float width = CardWidth(room.x - 2 * LIST_PADDING, LIST_SPACING, versions.size(), acrossList);
    // Across, the least width equals the preferred one, so the row scrolls and does not squeeze
    // its cards.
    for (const Ref<VersionCard>& card : cards)
        Node(*card).Preferred(X, width).Min(X, acrossList ? width : 0).Flexible(X, 0);
    // The fit reads the cards' heights, which follow from the widths just set, so the layout
    // cannot wait.
    RebuildLayoutNow(Frame());
    if (acrossList)
        FitTheTallestCard(list);
}

// A card taller than the list zooms the screen out, over a few frames, until it fits.
void ConflictScreen::FitTheTallestCard(SnapScrollRect& list) {
    if (fitPasses >= MAX_FIT_PASSES)
        return;
    float tallest = 0;
    for (const Ref<VersionCard>& card : cards) {
        if (card->Owner().IsActiveInHierarchy())
            tallest = std::max(tallest, PreferredHeight(card->GetRect()));
    }
    const float room = list.Viewport().Size().y - 2 * LIST_PADDING;
    const float frame = Frame().Size().y;
    if (tallest - room <= FIT_TOLERANCE || room <= 0 || frame <= 0)
        return;
    // The frame must gain the units that the card lacks. With a frame of 1000, room of 600 and a
    // card of 700, the shrink grows by 1.1 * 1.02 = 1.122; the frame then measures 1122, and if
    // its other parts keep their 400 the list has 722. It multiplies the present shrink, so passes
    // add up.
    ShapeScaler().SetShrink(ShapeScaler().Shrink() * (tallest - room + frame) / frame * FIT_MARGIN);
    ++fitPasses;
    // Makes the next LateUpdate size the cards and measure again, which is what drives the next
    // pass.
    laidOutFor = Vec2(-1);
}

} // namespace qeld
