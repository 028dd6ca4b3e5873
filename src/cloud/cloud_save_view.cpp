/*
 * Builds the cloud save page and keeps it in step with the bridge. What it shows comes by two
 * paths: ShowStanding reads the bridge directly, while the card needs a reading of the device's
 * saves that is awaited first. Bridge events, opening and the end of a sync all lead into these
 * two. The syncing flag covers only a sync that this view started, and it decides which buttons
 * work and whether the page can be left. Because the view can go away during an await, each
 * coroutine holds a Ref to itself and tests it before touching members again.
 */
#include "cloud/cloud_save_view.h"

#include "cloud/card_contents.h"
#include "cloud/sync_sweep.h"
#include "cloud/version_card.h"
#include "core/localization/game_culture.h"
#include "core/localization/localizer.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/draw/image.h"
#include "engine/canvas/draw/sprite.h"
#include "engine/canvas/layout/linear_layout.h"
#include "platform/sign_in/player_sign_in.h"
#include "ui/layout/layout_elements.h"
#include "ui/theme/port_palette.h"
#include "ui/widgets/templates.h"

namespace qeld {

using namespace engine;

namespace {

constexpr std::string_view STORE_LOGO = "Sprites/GooglePlayGames";
constexpr Vec2 STORE_LOGO_SIZE{58, 50};
constexpr float STATUS_ICON = 48;
constexpr PortColor ACCOUNT_COLOR = PortColor::Text;
constexpr PortColor SIGNED_OUT_COLOR = PortColor::MutedText;

struct StatusStyle {
    Icon icon;
    PortColor color;
};

// Looks without a case of their own, the good ones included, get the done cloud in the plain text
// color.
StatusStyle StyleOf(ELook look) {
    switch (look) {
    case ELook::Issue: return {Icon::CloudAlert, PortColor::Accent};
    case ELook::SignedOut: return {Icon::CloudOff, PortColor::MutedText};
    default: return {Icon::CloudDone, PortColor::Text};
    }
}

} // namespace

void CloudSaveView::OnCreated() {
    FullScreenPanel::OnCreated();
    backCloses = true;
    // The group lets SetSyncing grey out and block the back button as a whole. Without a "Back"
    // object closeGroup stays empty, which SetSyncing checks for.
    if (Object* back = Frame().Owner().FindDescendant("Back"))
        closeGroup = &back->Add<CanvasGroup>();

    const Node frame(Frame());
    // No preferred height but a flexible one: the list takes the height that the buttons leave
    // over.
    const Node content = AddScrollList(frame.Child("Scroll").Preferred(Y, 0).Flexible(Y),
                                       {.spacing = style::GAP, .expandWidth = true});
    stacked = &content.Child("Stacked").Column({.spacing = style::GAP, .expandWidth = true}).GetObject();
    const Node wide = content.Child("Row").Row({.spacing = style::PADDING, .expandWidth = true});
    row = &wide.GetObject();
    // Starts out empty; OnLayoutChanged moves the account and status boxes into it when the page
    // is wide.
    leftColumn = &wide.Child("Left Column")
                      .Column({.spacing = style::GAP, .expandWidth = true})
                      .Min(X, 0)
                      .Preferred(X, 0)
                      .Flexible(X)
                      .GetObject();
    // The boxes and the card are created once, under the stacked column, and later only change
    // parent, so the pointers kept to their labels stay good in both layouts.
    accountBox = &AddAccountBox(Node(*stacked)).GetObject();
    statusBox = &AddStatusBox(Node(*stacked)).GetObject();
    card = &VersionCard::AddTo(Node(*stacked).Child("Device Card").Preferred(X, VersionCard::MAX_WIDTH));
    card->SetPressable(false);
    card->SetShowsCheck(false);
    // The buttons hang on the frame, not in the list, so they do not scroll away with the content.
    AddButtons(frame);
}

Node CloudSaveView::AddAccountBox(Node parent) {
    const Node box = parent.Child("Account").Row({.spacing = style::GAP, .alignment = Anchor::MiddleLeft});
    box.Child("Store Icon").Fixed(STORE_LOGO_SIZE).AddIcon(STORE_LOGO);
    const Node text =
        box.Child("Text").Column({.spacing = 2, .expandWidth = true}).Preferred(X, 0).Flexible(X);
    storeName =
        &AddPlainLabel(text.Child("Store"), {.size = style::BODY.size, .bold = true}, PortColor::Text);
    account = &AddPlainLabel(text.Child("Account"), style::NOTE, ACCOUNT_COLOR);
    // A display name comes from the game service and is shown as it stands.
    account->SetRichText(false);
    accountPaint = account->Owner().Get<ThemedGraphic>();
    return box;
}

Node CloudSaveView::AddStatusBox(Node parent) {
    const Node box = parent.Child("Status").Row(
        {.spacing = style::GAP, .padding = Edges::All(style::PADDING), .alignment = Anchor::UpperLeft});
    // The face stretches behind the box and is left out of its layout, otherwise it would take a
    // place in the row beside the icon and the text.
    AddPanel(box.Child("Face").Stretch().IgnoreLayout(), PortColor::Raised, style::CARD_CORNER);
    statusIcon = &AddIcon(box.Child("Icon").Fixed(Vec2(STATUS_ICON)), Icon::CloudDone);
    statusPaint = statusIcon->Owner().Get<ThemedGraphic>();
    const Node text = box.Child("Text")
                          .Column({.spacing = style::SMALL_GAP, .expandWidth = true})
                          .Preferred(X, 0)
                          .Flexible(X);
    headline = &AddPlainLabel(text.Child("Headline"), {.size = 23, .bold = true}, PortColor::Title);
    body = &AddPlainLabel(text.Child("Body"), style::BODY, PortColor::Text);
    lastSynced = &AddPlainLabel(text.Child("Last Synced"), style::NOTE, PortColor::MutedText);
    return box;
}

void CloudSaveView::AddButtons(Node frame) {
    const Node buttons = frame.Child("Buttons").Row({.spacing = style::GAP, .expandWidth = true});
    signIn =
        &AddTextButton(buttons.Child("Sign In").Preferred(X, 0), "cloud_view_sign_in", ButtonLook::Primary);
    syncNow = &AddTextButton(buttons.Child("Sync Now").Preferred(X, 0), "cloud_view_sync_now");
    // Stretched over the button and outside its layout, so the sweep covers the button without
    // moving the label.
    sweep = &Node(syncNow->Owner()).Child("Sweep").Stretch().IgnoreLayout().Add<SyncSweep>();
    Keep(signIn->onClick.Subscribe([this] { SignInAsync(); }));
    Keep(syncNow->onClick.Subscribe([this] { SyncNowAsync(); }));
}

void CloudSaveView::OnEnable() {
    FullScreenPanel::OnEnable();
    // These subscriptions live from OnEnable to OnDisable, unlike the click handlers, which are
    // handed to Keep once on creation.
    bridgeEvents.push_back(bridge.standingChanged.Subscribe([this] {
        if (IsOpen())
            ShowStanding();
    }));
    bridgeEvents.push_back(bridge.syncingChanged.Subscribe([this] {
        ShowSyncNowHold();
        // Only the end of a sync from elsewhere refreshes here. For the view's own sync the flag
        // is still on, and SyncNowAsync refreshes by itself afterwards.
        if (!bridge.IsSyncing() && !syncing && IsOpen())
            RefreshAsync();
    }));
    // A sync may have started or ended while the view was disabled and heard no events.
    ShowSyncNowHold();
}

void CloudSaveView::OnDisable() {
    bridgeEvents.clear();
    FullScreenPanel::OnDisable();
}

// The saves are read before the page opens, so it never shows an unfilled card. The opening flag
// turns away a second call during that read, when IsOpen is still false.
Task<> CloudSaveView::ShowAsync() {
    if (IsOpen() || opening)
        co_return;
    opening = true;
    const Ref<CloudSaveView> self = this;
    SavesReading reading;
    try {
        reading = co_await ReadThisDeviceAsync();
    } catch (...) {
        // Without this a failed read would leave the flag on, and the page could not be opened
        // again.
        if (self)
            opening = false;
        throw;
    }
    if (!self)
        co_return;
    opening = false;
    ShowStanding();
    ShowDevice(reading);
    Open();
}

Task<> CloudSaveView::RefreshAsync() {
    // When refresh 2 starts while refresh 1 still reads, refresh 1 finds 1 against 2 on its return
    // and shows nothing, so an older reading cannot cover a newer one.
    const int mine = ++refreshes;
    const Ref<CloudSaveView> self = this;
    const SavesReading reading = co_await ReadThisDeviceAsync();
    // Only the newest refresh shows, and only on a view that is still there and open.
    if (!self || mine != refreshes || !IsOpen())
        co_return;
    ShowStanding();
    ShowDevice(reading);
}

void CloudSaveView::ShowStanding() {
    const bool signedIn = bridge.HasService() && bridge.IsSignedIn();
    storeName->SetText(StoreName());
    const std::optional<std::string>& name = bridge.AccountName();
    // The account name is used only while signed in; a missing or empty one gives way to the
    // general signed in text.
    if (!signedIn)
        account->SetText(Localizer::Localize("cloud_view_not_signed_in"));
    else
        account->SetText(name && !name->empty() ? ToUtf16(*name)
                                                : Localizer::Localize("cloud_view_signed_in"));
    accountPaint->SetColor(signedIn ? ACCOUNT_COLOR : SIGNED_OUT_COLOR);

    const EStanding standing = bridge.Standing();
    const StatusStyle style = StyleOf(LookOf(standing));
    statusIcon->SetSprite(SpriteOf(style.icon));
    statusPaint->SetColor(style.color);
    headline->SetText(StandingHeadline(standing));
    body->SetText(StandingBody(standing, bridge.CompressedSize()));
    // The device did sync then, whoever is signed in now.
    const std::optional<UtcTime> last = bridge.LastSyncedUtc();
    lastSynced->SetText(last ? Format(Localizer::Localize("cloud_view_last_synced"), FormatDateTime(*last))
                             : Localizer::Localize("cloud_view_not_synced"));

    // With these two standings neither button is offered, except that Sync now stays while the
    // view's own sync runs.
    const bool blocked = standing == EStanding::NewerSave || standing == EStanding::TooLarge;
    // At most one of the two buttons shows. Signed in it is Sync now, signed out it is Sign in.
    // After a failed write to the device it is Sync now even when signed out, and Sign in hides.
    syncNow->Owner().SetActive(syncing ||
                               (!blocked && (signedIn || standing == EStanding::DeviceWriteFailed)));
    signIn->Owner().SetActive(!signedIn && !blocked && standing != EStanding::DeviceWriteFailed && !syncing);
}

void CloudSaveView::ShowDevice(const SavesReading& reading) {
    // The card says how many rows it has, and the contents are made for that number.
    card->Bind(CardContents::OfThisDevice(reading, card->RowCount()));
}

bool CloudSaveView::ShowsSignIn() const {
    return signIn->Owner().IsActiveInHierarchy();
}

bool CloudSaveView::ShowsSyncNow() const {
    return syncNow->Owner().IsActiveInHierarchy();
}

Task<> CloudSaveView::SyncNowAsync() {
    if (syncing || bridge.IsSyncing() || !IsOpen())
        co_return;
    const Ref<CloudSaveView> self = this;
    // Set before the await, so that a second press, back and the syncingChanged handler already
    // find the sync running.
    SetSyncing(true);
    CloudSaveBridge::SyncResult result;
    try {
        result = co_await bridge.SyncAsync(bridge.SyncNowTimeLimitSeconds(),
                                           CloudSaveBridge::ESyncCaller::SyncNow);
    } catch (...) {
        // The flag has to come off on failure too, or the page would stay locked with back doing
        // nothing.
        if (self)
            SetSyncing(false);
        throw;
    }
    if (!self)
        co_return;
    SetSyncing(false);
    LogInfo("Cloud save: Sync now from the cloud save view answered {}", result.ToString());
    // The standing is brought up to date before the listeners of synced and the refresh, which
    // reads it from the bridge.
    bridge.RefreshStanding();
    synced.Raise(result);
    co_await RefreshAsync();
}

Task<> CloudSaveView::SignInAsync() {
    if (syncing || !IsOpen())
        co_return;
    PlayerSignIn* platformSignIn = bridge.SignIn();
    if (!platformSignIn) {
        LogInfo("Cloud save: there is no sign-in on this platform.");
        co_return;
    }
    const Ref<CloudSaveView> self = this;
    // The view starts the sync itself once the sign-in succeeds.
    bridge.ForgoTheLateSignInSync();
    const SignInOutcome outcome = co_await platformSignIn->SignInAsync();
    if (!self || !IsOpen())
        co_return;
    // SyncNowAsync checks its own conditions again, so nothing starts here when the bridge is
    // already syncing. Any other outcome goes to the notices, which ignore a canceled one.
    if (outcome == SignInOutcome::SignedIn)
        SyncNowAsync();
    else
        bridge.notices.OweForTheSignIn(outcome);
}

void CloudSaveView::SetSyncing(bool on) {
    // Comes first because ShowSyncNowHold reads the flag. ShowStanding reads it too but is not
    // called here, so which button is visible changes only with the next standing shown.
    syncing = on;
    ShowSyncNowHold();
    signIn->SetInteractable(!on);
    if (closeGroup) {
        closeGroup->SetInteractable(!on);
        closeGroup->SetAlpha(on ? GREYED_ALPHA : 1);
    }
    if (Graphic* label = syncNow->TextLabel())
        label->SetAlpha(on ? BUSY_LABEL_ALPHA : 1);
    if (on)
        sweep->Begin();
    else
        sweep->Finish();
}

// A sync started elsewhere holds the button, so that two never run at once.
void CloudSaveView::ShowSyncNowHold() {
    // Held means that the bridge syncs for someone else. The button is free only when neither the
    // view nor the bridge is syncing.
    const bool held = bridge.IsSyncing() && !syncing;
    syncNow->SetInteractable(!syncing && !held);
}

// Both branches set every parent, index and size they depend on, so the layout can switch either
// way and be applied again without harm.
void CloudSaveView::OnLayoutChanged() {
    const bool wideNow = Wide();
    if (wideNow) {
        accountBox->SetParent(*leftColumn);
        accountBox->SetSiblingIndex(0);
        statusBox->SetParent(*leftColumn);
        statusBox->SetSiblingIndex(1);
        // The status box takes the spare height of the left column; the stacked branch sets this
        // back to 0.
        Node(*statusBox).Flexible(Y);
        // Side by side the two halves share the row, so that the standing's text does not wrap word by word.
        Node(card->Owner()).Min(X, 0).Preferred(X, 0).Flexible(X);
        card->Owner().SetParent(*row);
        card->Owner().SetSiblingIndex(1);
    } else {
        accountBox->SetParent(*stacked);
        accountBox->SetSiblingIndex(0);
        statusBox->SetParent(*stacked);
        statusBox->SetSiblingIndex(1);
        Node(*statusBox).Flexible(Y, 0);
        // Takes back the sizes of the wide branch, so that the card has its own width again.
        Node(card->Owner()).Min(X, -1).Preferred(X, VersionCard::MAX_WIDTH).Flexible(X, 0);
        card->Owner().SetParent(*stacked);
        card->Owner().SetSiblingIndex(2);
    }
    // Done after the moves, so the container that is switched off no longer holds the boxes or the
    // card.
    row->SetActive(wideNow);
    stacked->SetActive(!wideNow);
}

// Leaving is refused while the view's own sync runs; a sync from elsewhere does not hold the
// player here.
void CloudSaveView::OnBack() {
    if (syncing)
        return;
    FullScreenPanel::OnBack();
}

} // namespace qeld
