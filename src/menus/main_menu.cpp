/*
 * Builds the title page and ties its buttons to the menu, the slot screen and the cloud. Create
 * puts the widget on a canvas of its own, and OnCreated then lays out a centred column and
 * branches by platform. A phone gets the farm and a row with Load, Settings, achievements and
 * cloud; other devices get the news windows, a row with Load, Options, Save and Quit, and a
 * version label. References to parts that only one platform builds stay null on the other, so code
 * that uses them has to test them first.
 */
#include "menus/main_menu.h"

#include "cloud/cloud_save_view.h"
#include "cloud/sync_sweep.h"
#include "content/catalogue/build_number.h"
#include "engine/base/text/unicode.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/layout/fitters.h"
#include "menus/load_screen/load_screen.h"
#include "menus/menu.h"
#include "menus/news/title_workspace.h"
#include "menus/title/achievements_menu_button.h"
#include "menus/title/cloud_button.h"
#include "menus/title/menu_backdrop.h"
#include "menus/title/title_code_window.h"
#include "menus/title/title_farm.h"
#include "menus/title/title_screen_fit.h"
#include "platform/platform_manager.h"
#include "ui/panels/cloud_save_notice.h"
#include "ui/panels/window_stack.h"
#include "ui/scale/safe_area.h"
#include "ui/widgets/templates.h"

namespace qeld {

using engine::Anchor;
using engine::Node;

namespace {

constexpr float COLUMN_WIDTH = 400;
constexpr float DESKTOP_COLUMN_WIDTH = 520;
// As wide as the column lets them be, so that the row under Play has room for its texts.
constexpr float BUTTONS_WIDTH = COLUMN_WIDTH - 2 * style::GAP;
// Room for Load, Options, Save and Quit side by side, within the column's padding.
constexpr float DESKTOP_BUTTONS_WIDTH = 496;
constexpr double SAVE_BUTTON_REST_SECONDS = 1;
constexpr float VERSION_MARGIN = 16;
constexpr float VERSION_FONT_FRACTION = 0.4f;
constexpr float VERSION_SMALLEST_FONT = 15;

} // namespace

MainMenu& MainMenu::Create(Menu& menu, CloudSaveBridge& cloud) {
    // The canvas group goes on before MainMenu because OnEnable looks it up on the same object to
    // name it to WindowStack.
    return AddPortCanvas(menu.Owner(), "MainMenuCanvas", style::MENU_ORDER)
        .With<engine::CanvasGroup>()
        .Add<MainMenu>(menu, cloud);
}

// The order matters: the parts are built from top to bottom, and TitleScreenFit and the news then
// take the rects of parts that already exist. The failed-save subscription has a member of its own
// because OnDisable clears `cloudEvents`, and this one has to go on working while the menu is
// hidden.
void MainMenu::OnCreated() {
    // Held for the menu's whole life: a failed save is told wherever the player is.
    saveFailedOwed = cloud.notices.saveFailedOwed.Subscribe([this] { ShowOwedNoticesAsync(); });
    Owner().Add<MenuBackdropMarker>(MenuBackdrop::Part::CodeWindow);
    const Node safeArea = Node(*this).Child("SafeArea").Stretch().With<SafeArea>();

    const Node column = safeArea.Child("Column").At(
        Anchor::MiddleCenter, {}, {PlatformManager::IsMobile() ? COLUMN_WIDTH : DESKTOP_COLUMN_WIDTH, 0});
    auto& rows = column.Add<engine::VerticalLayoutGroup>(engine::LinearLayoutStyle{
        .spacing = style::GAP, .padding = engine::Edges::All(style::GAP), .alignment = Anchor::UpperCenter});
    // The column is created with height 0 and takes its height from its rows; its width stays at
    // the 400 or 520 given above.
    column.FitContent(engine::Fit::None, engine::Fit::Preferred);
    const Node logo = column.Child("Logo").Fixed(LOGO_SIZE);
    logo.AddIcon(LOGO_SPRITE);
    const Node opening = column.Child("FarmRoom").Preferred(engine::Y, 0).Flexible(engine::X);
    // FarmOpening reports this rect, so it is kept on every platform, though only a phone puts a
    // TitleFarm in it.
    farmRoom = opening.GetRect();
    if (PlatformManager::IsMobile())
        TitleFarm::AddTo(opening);
    const Node buttons =
        column.Child("Buttons").Width(PlatformManager::IsMobile() ? BUTTONS_WIDTH : DESKTOP_BUTTONS_WIDTH);
    AddButtons(buttons.Column({.spacing = style::PADDING, .expandWidth = true}));
    const Node codeRoom =
        column.Child("CodeWindowRoom").Fixed(TitleCodeWindow::SIZE + engine::Vec2(0, style::PADDING));

    const Node socials = safeArea.Child("Socials").At(Anchor::LowerRight, {-style::PADDING, style::GAP}, {});
    Owner().Add<TitleScreenFit>(TitleScreenFit::Parts{rows, opening.GetRect(), buttons.GetRect(),
                                                      codeRoom.GetRect(), socials.GetRect()});
    // Without an invitation in the links there is nothing to join, so the button is not built at
    // all.
    if (PlatformManager::IsMobile() && !menu.links.communityInvitation.empty()) {
        const Node community = socials.Child("Community");
        community.Add<DiscordMenuButton>(menu, AddRaisedIconButton(community, Icon::Notice));
    }
    if (!PlatformManager::IsMobile()) {
        AddNews(safeArea);
        // AddNews has to run first, since the last entry dereferences the `openNewsButton` that it
        // sets.
        const std::vector<engine::Ref<engine::RectTransform>> controls = {
            logo.GetRect(), buttons.GetRect(), codeRoom.GetRect(), *engine::RectOf(*news->openNewsButton)};
        // The rects are measured at each call, not stored, so they follow the layout as it
        // changes. The list holds references that are tested before use, so a control destroyed in
        // the meantime is passed over.
        news->titleControls = [this, controls] {
            std::vector<engine::Rect> rects;
            for (const engine::Ref<engine::RectTransform>& control : controls) {
                if (control)
                    rects.push_back(control->WorldRect());
            }
            // Found by name at each call, so this string has to match the one in
            // AttachVersionLabel.
            if (const engine::Object* version = Owner().FindDescendant("VersionLabel"))
                rects.push_back(engine::RectOf(*version)->WorldRect());
            return rects;
        };
    }
}

// The windows float over the whole title; the button that opens the index waits in the corner until there is
// news to read.
void MainMenu::AddNews(Node safeArea) {
    const Node windows = safeArea.Child("News").Stretch();
    news = &windows.Add<TitleWorkspace>(windows.GetRect(), TitleWorkspace::ShippedNews());
    // Asked through a callback, so that the news takes the wheel only while the title page is
    // showing.
    news->takesWheel = [this] { return menu.IsTitlePageShowing(); };
    const Node corner = safeArea.Child("NewsButton").At(Anchor::UpperRight, {-style::GAP, -style::GAP}, {});
    // With the pivot in the upper right corner, the button grows left and down with the length of
    // its text and keeps its distance from the screen's edge.
    corner.Pivot({1, 1}).FitContent(engine::Fit::Preferred, engine::Fit::Preferred);
    SimpleButton& button = AddTextButton(corner, "main_menu_news");
    Keep(button.onClick.Subscribe([this] { news->OpenNewsIndexWindow(); }));
    news->openNewsButton = &corner.GetObject();
    corner.GetObject().SetActive(!news->AllNews().empty());
}

// Play is built for every platform, and then a phone leaves early for AddMobileButtons. The
// Desktop row and the version label are therefore never made on a phone.
void MainMenu::AddButtons(Node rows) {
    SimpleButton& play =
        AddTextButton(rows.Child("Play"), "main_menu_play", ButtonLook::Primary, style::LARGE_MENU_BUTTON);
    playButton = &play;
    // A band passes over Play while a press of it waits for a sync.
    playWaits = &Node(play.Owner()).Child("Waits").Stretch().IgnoreLayout().Add<SyncSweep>();
    // Goes through PressPlay and not straight to the menu, so that a press during a sync can be
    // held back.
    Keep(play.onClick.Subscribe([this] { PressPlay(); }));

    // A phone saves by itself, and its apps have no way out but the system's.
    if (PlatformManager::IsMobile())
        return AddMobileButtons(rows);
    // Each button in the row has a preferred width of 0, so the text's length does not count and
    // the expanding row shares its width evenly. If the menu lacks a chooser or options page, that
    // button is left out and the others grow wider.
    const Node row = rows.Child("Desktop").Row({.spacing = style::GAP, .expandWidth = true});
    if (menu.pages.HasSaveChooserPage()) {
        SimpleButton& load = AddTextButton(row.Child("Load").Preferred(engine::X, 0), "main_menu_load");
        Keep(load.onClick.Subscribe([this] { menu.ChooseSave(); }));
    }
    if (menu.pages.HasOptionsPage()) {
        SimpleButton& options =
            AddTextButton(row.Child("Options").Preferred(engine::X, 0), "main_menu_options");
        Keep(options.onClick.Subscribe([this] { menu.Options(); }));
    }
    SimpleButton& save = AddTextButton(row.Child("Save").Preferred(engine::X, 0), "save");
    Keep(save.onClick.Subscribe([this, &save] { PressSaveButton(&save); }));
    Keep(AddTextButton(row.Child("Quit").Preferred(engine::X, 0), "quit").onClick.Subscribe([this] {
        menu.Quit();
    }));
    AttachVersionLabel(save);
}

// In the corner of the screen, small beside the buttons' text.
void MainMenu::AttachVersionLabel(const SimpleButton& fontTemplate) {
    const Node node = Node(*this).Child("VersionLabel").IgnoreLayout();
    // The pivot in the lower right corner keeps the label 16 units from both edges while it grows
    // left and up with its text.
    node.At(Anchor::LowerRight, {-VERSION_MARGIN, VERSION_MARGIN}, {}).Pivot({1, 0});
    // Button text of size 50 gives 50 * 0.4 = 20; size 30 would give 12, which is raised to 15 to
    // stay readable.
    const float size =
        std::max(fontTemplate.TextLabel()->Format().size * VERSION_FONT_FRACTION, VERSION_SMALLEST_FONT);
    engine::Label& label =
        node.Add<engine::Label>(engine::ToUtf16("v" + std::string(BuildNumber::VERSION)),
                                engine::TextFormat{.size = size}, engine::TextAlignment::Right);
    label.SetWrap(false);
    // Dark on the light sky of the backdrop, which white would not stand out from.
    node.Add<ThemedGraphic>(PortColor::Content);
    // The label is only for reading, so it must not catch presses meant for what lies behind it.
    label.rayTarget = false;
    node.FitContent(engine::Fit::Preferred, engine::Fit::Preferred);
}

// Under Play, a row that the save chooser's Load shares with Settings and, where the platform has them,
// the achievements.
void MainMenu::AddMobileButtons(Node rows) {
    const Node row = rows.Child("More").Row({.spacing = style::GAP});
    // The texts share the row's width by their length; the square achievements button keeps its own.
    const Node texts =
        row.Child("Texts").Flexible(engine::X).Row({.spacing = style::GAP, .expandWidth = true});
    SimpleButton& load = AddTextButton(texts.Child("Load"), "main_menu_load");
    // On a phone the slot screen opens from here, while the desktop's Load asks the menu for its
    // own save chooser.
    Keep(load.onClick.Subscribe([this] { OpenLoadScreen(); }));
    if (menu.pages.HasSettingsPage()) {
        SimpleButton& settings = AddTextButton(texts.Child("Settings"), "main_menu_settings");
        Keep(settings.onClick.Subscribe([this] { menu.OpenSettings(); }));
    }
    const Node achievements = row.Child("Achievements");
    achievements.Add<AchievementsMenuButton>(menu, AddRaisedIconButton(achievements, Icon::Star));
    const Node cloudNode = row.Child("Cloud");
    // Made only on a phone; ShowCloudButton and ShowCloudStanding test for null because of that.
    cloudButton = &cloudNode.Add<CloudButton>(AddRaisedIconButton(cloudNode, Icon::CloudDone));
    Keep(cloudButton->clicked.Subscribe([this] { OpenCloudSaveView(); }));
}

// Runs as a task, so the click handler returns at the first wait. The button goes off before the
// save and stays off for a second after it, so quick repeated presses give one save. When TrySave
// fails the label keeps its text, and the rest of the button is the only sign of the press.
engine::Task<> MainMenu::PressSaveButton(SimpleButton* button) {
    engine::Label& label = *button->Owner().GetInChildren<engine::Label>();
    button->SetInteractable(false);
    if (menu.TrySave())
        label.SetText(u"saved");
    co_await engine::RealDelay(SAVE_BUTTON_REST_SECONDS);
    button->SetInteractable(true);
    label.SetText(u"save");
}

// The screen and its subscriptions are made together, once. Subscribing outside the branch would
// add another handler at each opening, and a single press would then act several times.
void MainMenu::OpenLoadScreen() {
    if (!loadScreen) {
        loadScreen = &AddPortCanvas(menu.Owner(), "LoadScreen", style::PANEL_ORDER)
                          .Add<LoadScreen>(LoadScreen::Parts{cloud, files, gameInput});
        Keep(loadScreen->playPressed.Subscribe([this] { menu.Play(); }));
        // A reload that does not go ahead returns false, and the slot screen is told to stay open
        // so that the player can choose again.
        Keep(loadScreen->loadPressed.Subscribe([this](const std::string& name) {
            if (!menu.ReloadSave(name))
                loadScreen->Stay();
        }));
        Keep(loadScreen->closed.Subscribe(
            [this](const std::optional<std::string>& next) { menu.PlayNext(next); }));
        // The farm in memory belongs to a save that is gone, so it is marked stale and the next
        // Play loads afresh instead of going on with it.
        Keep(loadScreen->currentSaveDeleted.Subscribe([this] { menu.MarkFarmStale(); }));
    }
    loadScreen->ShowAsync();
}

} // namespace qeld
