/*
 * Runs the settings screen from its first showing until it is destroyed. Show builds the rows and
 * their bindings once, then works out which of them the attached devices call for, sets the texts
 * and lays the screen out. The navigation object decides which lists are visible, and ApplyLayout
 * carries its answers over to the nodes. Changes in the options store come back through
 * HandleOptionChanged, which finds the binding by the option's name. Update polls the devices, a
 * running key capture and the keyboard preview.
 */
#include "menus/settings/settings_screen.h"

#include "core/localization/localizer.h"
#include "core/options/option_holder.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "keyboard/host/code_keyboard_host.h"
#include "keyboard/preview/keyboard_preview.h"
#include "menus/settings/settings_bindings.h"
#include "menus/settings/settings_categories.h"
#include "menus/settings/settings_controls.h"
#include "menus/settings/settings_offer.h"
#include "menus/settings/settings_picker.h"
#include "menus/settings/settings_row.h"
#include "platform/device_inputs.h"
#include "platform/platform_handler.h"
#include "platform/platform_manager.h"
#include "ui/scale/ui_scale.h"
#include "ui/widgets/templates.h"
#include "workspace/input/input_boss.h"

namespace qeld {
namespace {

using namespace engine;

// The narrow list turns into the side list from this inner width of the frame.
constexpr float WIDE_FROM = 820;
constexpr float SIDE_WIDTH = 300;
constexpr float LANDSCAPE_PICKER_WIDTH = 520;
constexpr float LANDSCAPE_PICKER_MAX_FRACTION = 0.72f;
constexpr float SQUARE_PICKER_WIDTH = 602;
constexpr float SQUARE_PICKER_MARGIN = 18;
constexpr TextFormat VERSION_FORMAT{.size = 16};

Label& AddVersionLine(Node list) {
    Label& label =
        AddPlainLabel(list.Child("VersionLine"), VERSION_FORMAT, PortColor::MutedText, TextAlignment::Center);
    Node(label).Min(Y, 48);
    return label;
}

} // namespace

SettingsScreen& SettingsScreen::Create(Object& parent, InputBoss& input) {
    return AddPortCanvas(parent, "SettingsScreen", style::PANEL_ORDER).Add<SettingsScreen>(input);
}

SettingsScreen::SettingsScreen(InputBoss& input)
    : FullScreenPanel("options", PanelMetrics{.wideFrom = WIDE_FROM}), input(&input) {}

SettingsScreen::~SettingsScreen() {
    // The destructor's body runs before the members go, so the bindings are all still whole while
    // Release is called on them.
    for (const auto& binding : bindings)
        binding->Release();
}

void SettingsScreen::OnCreated() {
    // The base call has to come first: the frame is used right after it, and its Header node is
    // dereferenced without a check.
    FullScreenPanel::OnCreated();
    const Node frame(Frame());
    const Node header(*frame.GetObject().FindDescendant("Header"));
    backButton = frame.GetObject().FindDescendant("Back");
    ColoredButton& close = AddIconButton(header.Child("Close"), Icon::Close, {}, style::MENU_BUTTON);
    closeClicked = close.OnClick().Subscribe([this] { Close(); });

    const Node body = frame.Child("Body").Flexible(Y);
    const Node side = body.Child("SideList").Left(SIDE_WIDTH);
    sideList = &side.GetRect();
    const Node sideColumn = AddScrollList(side, {.spacing = style::SMALL_GAP, .expandWidth = true});
    sideButtons =
        &sideColumn.Child("Buttons").Column({.spacing = style::SMALL_GAP, .expandWidth = true}).GetRect();
    sideVersionLine = &AddVersionLine(sideColumn);

    // The options list and the category list fill the same area of the body. They share it by
    // visibility, which ApplyLayout sets.
    const Node options = body.Child("OptionsList").Stretch();
    optionsList = &options.GetRect();
    optionRows = &AddScrollList(options, {.spacing = style::GAP, .expandWidth = true}).GetRect();
    optionsScroll = options.GetObject().Get<ScrollView>();

    const Node list = body.Child("CategoryList").Stretch();
    categoryList = &list.GetRect();
    const Node listColumn = AddScrollList(list, {.spacing = style::GAP, .expandWidth = true});
    const Node rows = listColumn.Child("Categories").Column({.expandWidth = true});
    AddCard(rows);
    categoryRows = &rows.GetRect();
    listVersionLine = &AddVersionLine(listColumn);

    picker = &SettingsPicker::Create(Node(Owner()).Child("Picker"));
    Keep(picker->chosen.Subscribe([this](int index) { HandlePicked(index); }));
}

void SettingsScreen::OnEnable() {
    FullScreenPanel::OnEnable();
    // The subscription lasts from enabling to disabling, so a disabled screen does not react to
    // the store. Show calls RefreshTexts, which catches up with a language changed meanwhile.
    optionChanged =
        OptionHolder::OnOptionChanged.Subscribe([this](std::string_view name) { HandleOptionChanged(name); });
}

void SettingsScreen::OnDisable() {
    optionChanged = {};
    FullScreenPanel::OnDisable();
}

void SettingsScreen::Show() {
    if (IsOpen())
        return;
    if (!catalog)
        Build();
    // This has to precede the layout, because it fills the navigation's categories and the flags
    // that Shows reads. RefreshTexts then does the layout itself, as its last step.
    RefreshKeyBinds();
    nextKeyboardCheck = Time::UnscaledNow() + KEYBOARD_CHECK_INTERVAL;
    navigation.Open(!Wide());
    RefreshTexts();
    HoldInput();
    Open();
    ScrollToTop();
}

void SettingsScreen::Build() {
    std::vector<const OptionSO*> assets = GetAllOptions(OptionHolder::Catalogue());
    // Options that are not offered leave before the catalogue is read, so they get no row and no
    // binding, and HandleOptionChanged later finds nothing under their names.
    std::erase_if(assets, [](const OptionSO* option) { return !SettingsOffer::OfferedNow(*option); });
    catalog = SettingsCatalog::Read(assets, PlatformManager::CurrentPlatform());
    navigation = SettingsNavigation(catalog->categories);
    for (const std::string& key : catalog->categories) {
        Category& category = categories.emplace_back(Category{.key = key});
        const std::optional<Icon> icon = CategoryIcon(key);
        category.row = &SettingsCategoryEntry::Create(Node(*categoryRows).Child(key),
                                                      SettingsCategoryEntry::Look::Row, icon);
        category.button = &SettingsCategoryEntry::Create(Node(*sideButtons).Child(key),
                                                         SettingsCategoryEntry::Look::SideButton, icon);
        // The handler holds its own copy of the key and no reference to the Category, whose
        // address changes when the vector grows.
        for (SettingsCategoryEntry* entry : {category.row.Get(), category.button.Get()})
            Keep(entry->clicked.Subscribe([this, key] { ChooseCategory(key); }));
    }
    for (Category& category : categories)
        BuildSections(category);
}

// The names keep the catalogue's order for Split, and the map leads from each name back to its
// option. Split must return only names it was given, since at() throws on any other.
void SettingsScreen::BuildSections(Category& category) {
    std::vector<std::string> names;
    std::map<std::string, const OptionSO*, std::less<>> byName;
    for (const OptionSO* option : catalog->options) {
        if (option->category == category.key) {
            names.push_back(option->optionName);
            byName.emplace(option->optionName, option);
        }
    }
    for (const SettingsSections::Section& split : SettingsSections::Split(category.key, names)) {
        // A section without a key still needs a node name: in a category "a" it becomes
        // "a/options".
        const Node cardNode = Node(*optionRows).Child(category.key + "/" + split.key.value_or("options"));
        SettingsSection& card = SettingsSection::Create(cardNode);
        card.Bind(split.key);
        Section& section = category.sections.emplace_back(Section{.key = split.key, .card = &card});
        for (const std::string& name : split.options) {
            std::unique_ptr<SettingsOptionBinding> binding = Bind(*byName.at(name), card.Rows());
            if (!binding)
                continue;
            // The vector bindings owns the object, while the section and the map keep plain
            // pointers. Moving the unique_ptr below does not move the binding, so those pointers
            // stay valid as long as the vector keeps it.
            section.bindings.push_back(binding.get());
            bindingsByName[name] = binding.get();
            bindings.push_back(std::move(binding));
        }
    }
}

std::unique_ptr<SettingsOptionBinding> SettingsScreen::Bind(const OptionSO& option, Node rows) {
    using Place = SettingsOptionRow::Place;
    const SettingsControl control = ControlFor(option);
    // Checked before the row is created, so that an option without a control leaves no empty row
    // behind. BuildSections skips the null result.
    if (control == SettingsControl::None) {
        LogWarning("SettingsScreen: no control shows the option '{}' of type {}.", option.optionName,
                   static_cast<int>(option.kind));
        return nullptr;
    }
    SettingsOptionRow& row = SettingsOptionRow::Create(rows.Child(option.optionName));
    switch (control) {
    case SettingsControl::Switch:
        return std::make_unique<SettingsSwitchBinding>(
            option, row, SettingsSwitch::Create(row.PlaceFor(Place::Beside).Child("Switch")));
    case SettingsControl::Segments:
        return std::make_unique<SettingsSegmentsBinding>(
            option, row, SettingsSegments::Create(row.PlaceFor(Place::Under).Child("Segments")));
    case SettingsControl::Picker:
        return std::make_unique<SettingsPickerBinding>(
            option, row, SettingsPickerButton::Create(row.PlaceFor(Place::Beside).Child("Picker")),
            [this](SettingsPickerBinding& binding) { OpenPicker(binding); });
    // The one control that takes two places: the value box goes on the name's line and the slider
    // below it.
    case SettingsControl::Slider: {
        SettingsValueBox& box = SettingsValueBox::Create(row.PlaceFor(Place::NameLine).Child("Value"));
        SettingsSlider& slider = SettingsSlider::Create(row.PlaceFor(Place::Under).Child("Slider"));
        return std::make_unique<SettingsSliderBinding>(option, row, slider, box);
    }
    case SettingsControl::KeyCaps:
        return std::make_unique<SettingsKeyBinding>(
            option, row, SettingsKeyCaps::Create(row.PlaceFor(Place::Beside).Child("Keys")),
            [this](SettingsKeyBinding& binding) { HandleKeyPressed(binding); });
    case SettingsControl::None: break;
    }
    return nullptr;
}

// Returns true when a device came or went, and the caller then has to lay the screen out again.
// With a mouse and no keyboard, keyBinds is false and controls is true: the rows for binding keys
// hide while the other controls stay.
bool SettingsScreen::RefreshKeyBinds() {
    const bool keyBinds = DeviceInputs::HasKeyboard();
    const bool controls = keyBinds || DeviceInputs::HasMouse();
    const bool vibration = DeviceInputs::HasVibration();
    const bool keyVibration = DeviceInputs::HasKeyVibration();
    // keyBindsShown starts empty, and an empty optional equals neither true nor false. The first
    // call therefore always goes on to fill the navigation, even when no device is present.
    if (keyBindsShown == keyBinds && controlsShown == controls && vibrationShown == vibration &&
        keyVibrationShown == keyVibration)
        return false;
    keyBindsShown = keyBinds;
    controlsShown = controls;
    vibrationShown = vibration;
    keyVibrationShown = keyVibration;
    if (!keyBinds)
        StopListening();
    std::vector<std::string> shown;
    for (const Category& category : categories) {
        // A category without a single row to show loses its entry in both lists and is left out of
        // the navigation.
        const bool any = std::ranges::any_of(category.sections, [&](const Section& section) {
            return std::ranges::any_of(section.bindings,
                                       [&](const auto* binding) { return Shows(*binding); });
        });
        category.row->Owner().SetActive(any);
        category.button->Owner().SetActive(any);
        if (any)
            shown.push_back(category.key);
    }
    navigation.SetCategories(std::move(shown));
    return true;
}

// The order of the tests matters. A key binding is judged by the keyboard alone, and the two
// vibration options by their own flags, before the category is looked at; otherwise a mouse alone
// would bring out key bindings in the controls category.
bool SettingsScreen::Shows(const SettingsOptionBinding& binding) const {
    if (binding.option.kind == OptionKind::KeyBind)
        return keyBindsShown.value_or(false);
    if (binding.OptionName() == "vibration")
        return vibrationShown;
    if (binding.OptionName() == "Keyboard vibration")
        return keyVibrationShown;
    return controlsShown || binding.Category() != SettingsOffer::CONTROLS_CATEGORY;
}

void SettingsScreen::ApplyLayout() {
    categoryList->Owner().SetActive(navigation.ShowsCategoryList());
    sideList->Owner().SetActive(navigation.ShowsSideList());
    optionsList->Owner().SetActive(navigation.ShowsOptions());
    // Beside the side list, the options begin after its width of 300 plus the gap; otherwise they
    // take the full width.
    Node(*optionsList).Stretch(Edges{.left = navigation.ShowsSideList() ? SIDE_WIDTH + style::GAP : 0});
    backButton->SetActive(navigation.ShowsPage());
    // The title names the category while a page is shown and falls back to the screen's general
    // title in the other cases.
    const std::string_view titleKey = navigation.ShowsPage() && navigation.Category()
                                          ? *navigation.Category()
                                          : std::string_view("options");
    Title().SetText(Localizer::Localize(titleKey));
    ShowCategoryRows();
}

void SettingsScreen::ShowCategoryRows() {
    const std::optional<std::string>& current = navigation.Category();
    for (Category& category : categories) {
        const bool isCurrent = current == category.key;
        std::vector<std::string> visible;
        std::map<std::string, SettingsOptionRow*, std::less<>> rowsByName;
        for (Section& section : category.sections) {
            for (SettingsOptionBinding* binding : section.bindings) {
                SettingsOptionRow* row = binding->Row();
                const bool shown = isCurrent && Shows(*binding);
                row->Owner().SetActive(shown);
                // Dividers are all switched on first, because the row that was last in an earlier
                // pass may have another one below it now.
                row->SetDividerShown(true);
                if (shown) {
                    visible.push_back(binding->OptionName());
                    rowsByName[binding->OptionName()] = row;
                }
            }
        }
        // The split is made again from the visible names only. If a section holds A, B and C and C
        // is hidden, its last option is B, which loses its divider. A section with nothing visible
        // is missing from the split, so its card hides below.
        const std::vector<SettingsSections::Section> split = SettingsSections::Split(category.key, visible);
        for (const SettingsSections::Section& section : split)
            rowsByName.at(section.options.back())->SetDividerShown(false);
        for (Section& section : category.sections) {
            const bool shown =
                std::ranges::any_of(split, [&](const auto& s) { return s.key == section.key; });
            section.card->Owner().SetActive(isCurrent && shown);
        }
    }
    // The category list follows the same rule: the last entry the navigation still contains goes
    // without a divider, even if hidden entries come after it.
    const Category* lastShown = nullptr;
    for (Category& category : categories) {
        category.button->SetCurrent(current == category.key);
        category.row->SetDividerShown(true);
        if (navigation.Contains(category.key))
            lastShown = &category;
    }
    if (lastShown)
        lastShown->row->SetDividerShown(false);
}

void SettingsScreen::ApplyLayoutKeepingPlace() {
    // The place is taken before the layout changes and is remembered as an element, not an offset,
    // since heights above it may change. ScrollTo does nothing if that element ends up hidden.
    RectTransform* place = FirstInSight();
    ApplyLayout();
    ScrollTo(place);
}

void SettingsScreen::OnLayoutChanged() {
    // The picker receives its shape and sizes when it opens, so after a layout change it is closed
    // here and opened again at the end, once the new shape is in place.
    SettingsPickerBinding* reopen = std::exchange(picking, nullptr);
    if (reopen)
        picker->Close();
    RectTransform* place = FirstInSight();
    navigation.SetShape(!Wide());
    ApplyLayout();
    for (const auto& binding : bindings)
        binding->RefreshValue();
    ScrollTo(place);
    if (reopen)
        OpenPicker(*reopen);
}

void SettingsScreen::RefreshTexts() {
    for (Category& category : categories) {
        const std::u16string label = Localizer::Localize(category.key);
        category.row->SetText(label);
        category.button->SetText(label);
    }
    const std::u16string version = SettingsVersionText::Current();
    listVersionLine->SetText(version);
    sideVersionLine->SetText(version);
    for (const auto& binding : bindings)
        binding->RefreshTexts();
    for (Category& category : categories) {
        for (Section& section : category.sections)
            section.card->RefreshTexts();
    }
    RefreshAvailability();
    if (KeyboardPreview* preview = keyboardPreview)
        preview->RefreshTexts();
    // The title is set in ApplyLayout, so a new language needs the layout too. Texts of another
    // length can also shift the rows, hence the kept place.
    ApplyLayoutKeepingPlace();
}

// The rows that shape the game's own keyboard mean nothing while the system's keyboard is chosen.
void SettingsScreen::RefreshAvailability() {
    // Rows are dimmed here and not hidden, so a change of keyboard type needs no new layout from
    // HandleOptionChanged.
    const bool customChosen = OptionHolder::GetString(SettingsOffer::KEYBOARD_TYPE_OPTION) == "custom";
    for (const auto& binding : bindings) {
        if (SettingsOffer::ShapesCustomKeyboard(binding->option) && binding->Row())
            binding->Row()->SetAvailable(customChosen);
    }
}

void SettingsScreen::ChooseCategory(const std::string& category) {
    if (!IsOpen())
        return;
    // Worked out before Choose changes the navigation. Choosing the category whose options are
    // already showing keeps the scroll position; another category, or the same one reopened from
    // the list, starts at the top.
    const bool toTop = navigation.Category() != category || !navigation.ShowsOptions();
    StopListening();
    // Otherwise the keyboard preview could try to bring a row of the page just left into view.
    lastChanged = nullptr;
    navigation.Choose(category);
    ApplyLayout();
    if (toTop)
        ScrollToTop();
}

void SettingsScreen::GoBack() {
    StopListening();
    if (navigation.Back())
        ApplyLayout();
}

// Escape and the system's back: the picker first, then a page, then the screen. A key being bound takes
// Escape as a key.
void SettingsScreen::OnBack() {
    if (picker->IsOpen()) {
        picker->Close();
        picking = nullptr;
        return;
    }
    // When Escape is taken as a key, PollKeyCapture has already ended the listening in that frame.
    // The frame number keeps the same press from also leaving the page or the screen.
    if (listening || keyTakenFrame == Time::FrameCount())
        return;
    if (navigation.ShowsPage())
        return GoBack();
    FullScreenPanel::OnBack();
}

void SettingsScreen::OnClosed() {
    picker->Close();
    picking = nullptr;
    StopListening();
    UpdateKeyboardPreview();
    GiveBackInput();
}

void SettingsScreen::OnDestroy() {
    // The preview sits beside the screen under the same parent where there is one, so it would
    // outlive the screen if it were not destroyed here.
    if (KeyboardPreview* preview = keyboardPreview)
        preview->Owner().Destroy();
    keyboardPreview = nullptr;
    FullScreenPanel::OnDestroy();
}

bool SettingsScreen::IsPhoneSideways() {
    const PlatformHandler* handler = PlatformManager::Handler();
    return UIScale::IsPhone() && handler && handler->IsLandscape();
}

// There are three outcomes. When not wanted, the preview hides and the bottom is given back; when
// covered, it hides but the bottom stays reserved; otherwise it is created if missing and shown.
void SettingsScreen::UpdateKeyboardPreview() {
    const bool wanted = IsOpen() && navigation.ShowsOptions() &&
                        navigation.Category() == SettingsOffer::KEYBOARD_CATEGORY &&
                        CodeKeyboardHost::CustomChosen() && !IsPhoneSideways();
    KeyboardPreview* preview = keyboardPreview;
    if (!wanted) {
        if (preview)
            preview->Hide();
        SetBottomCover(0);
        return;
    }
    // Under another screen or the picker, the bottom stays kept for when the preview comes back.
    if (Covered() || picker->IsOpen()) {
        if (preview)
            preview->Hide();
        return;
    }
    if (!preview) {
        // Beside the screen's canvas, not in it: the keyboard measures itself in the screen's pixels.
        const Canvas* canvas = Owner().Get<Canvas>();
        Object& home = Owner().Parent() ? *Owner().Parent() : Owner();
        preview = &KeyboardPreview::Create(home, (canvas ? canvas->SortingOrder() : 0) + KEYBOARD_ABOVE);
        keyboardPreview = preview;
    }
    preview->Show();
    // The row changed last is scrolled into view only when SetBottomCover returns true. Doing so
    // on every update would fight the player's own scrolling.
    if (const float top = preview->TopScreenY(); top > 0 && SetBottomCover(top))
        KeepInSight(lastChanged);
}

void SettingsScreen::HandleOptionChanged(std::string_view optionName) {
    if (!catalog)
        return;
    // The language touches every text on the screen, so the whole screen is refreshed and not one
    // row.
    if (optionName == "language")
        return RefreshTexts();
    if (optionName == SettingsOffer::KEYBOARD_TYPE_OPTION)
        RefreshAvailability();
    const auto found = bindingsByName.find(optionName);
    if (found == bindingsByName.end())
        return;
    lastChanged = found->second;
    // A row that is waiting for a key is not refreshed, so that its waiting display is not
    // overwritten.
    if (found->second != listening)
        found->second->RefreshValue();
}

void SettingsScreen::OpenPicker(SettingsPickerBinding& binding) {
    if (!IsOpen() || !binding.Row() || !binding.Row()->Available())
        return;
    StopListening();
    picking = &binding;
    const Vec2 screen = Vec2(Device::Inst()->ScreenSize());
    const float height = GetRect().Size().y;
    // The safe area is in screen pixels and the picker in canvas units. With 60 pixels at the
    // bottom of a 2400 pixel screen and a height of 1200 units, the result is 30. A screen height
    // of zero gives 0 and avoids the division.
    const float safeBottom = screen.y <= 0 ? 0 : Device::Inst()->SafeArea().min.y * height / screen.y;
    const float width = GetRect().Size().x;
    // In landscape a width of 700 gives min(520, 504) = 504. In the other shapes a width of 600
    // gives min(602, 564) = 564, which leaves the margin of 18 on both sides.
    const float centredWidth = Shape() == EShape::Landscape
                                   ? std::min(LANDSCAPE_PICKER_WIDTH, width * LANDSCAPE_PICKER_MAX_FRACTION)
                                   : std::min(SQUARE_PICKER_WIDTH, width - 2 * SQUARE_PICKER_MARGIN);
    picker->Open(SettingsValues::NameOf(binding.option), binding.Labels(), binding.CurrentIndex(), !Wide(),
                 safeBottom, centredWidth);
}

void SettingsScreen::HandlePicked(int index) {
    // Emptied before Pick runs, so that a layout change set off by the new value finds no picker
    // to open again.
    SettingsPickerBinding* binding = std::exchange(picking, nullptr);
    if (binding)
        binding->Pick(index);
}

// A second press on the caps being bound cancels; a press on others moves the capture there. The press
// itself is never taken as the key.
void SettingsScreen::HandleKeyPressed(SettingsKeyBinding& binding) {
    if (!IsOpen())
        return;
    // Read before StopListening, which clears the pointer it compares.
    const bool wasListening = listening == &binding;
    StopListening();
    if (wasListening)
        return;
    listening = &binding;
    // A press in frame 100 sets 101 here, so PollKeyCapture skips frame 100, in which that press
    // still counts as having gone down.
    listenFromFrame = Time::FrameCount() + 1;
    binding.StartListening();
}

void SettingsScreen::StopListening() {
    // The pointer is cleared before the binding is told, so a nested call finds nothing to stop.
    // With no capture running, the call does nothing, which lets other methods call it freely.
    if (SettingsKeyBinding* binding = std::exchange(listening, nullptr))
        binding->StopListening();
}

void SettingsScreen::PollKeyCapture() {
    if (!listening || Time::FrameCount() < listenFromFrame)
        return;
    const Input& keys = *Input::Inst();
    const KeyCapture::Keys state{.held = [&](KeyCode key) { return keys.IsHeld(key); },
                                 .wentDown = [&](KeyCode key) { return keys.WentDown(key); }};
    if (listening->Listen(state)) {
        keyTakenFrame = Time::FrameCount();
        StopListening();
    }
}

void SettingsScreen::HoldInput() {
    if (!input)
        return;
    // Remembered so that an input which was already off before the screen opened is not switched
    // on when it closes.
    inputWasEnabled = input->IsEnabled();
    input->SetEnabled(false);
}

Task<> SettingsScreen::GiveBackInput() {
    // Waiting a frame keeps the press that closed the screen from reaching the game's hotkeys as
    // well.
    co_await NextFrame();
    if (!IsOpen() && input && !input->IsEnabled())
        input->SetEnabled(inputWasEnabled);
}

void SettingsScreen::Update() {
    // Unscaled time keeps the check going when the game's time is slowed or stopped.
    if (IsOpen() && Time::UnscaledNow() >= nextKeyboardCheck) {
        nextKeyboardCheck = Time::UnscaledNow() + KEYBOARD_CHECK_INTERVAL;
        if (RefreshKeyBinds())
            ApplyLayoutKeepingPlace();
    }
    if (IsOpen()) {
        PollKeyCapture();
        // Something else may switch the input on while the screen is open, so it is switched off
        // again here. The remembered state stays as HoldInput left it.
        if (input && input->IsEnabled())
            input->SetEnabled(false);
    }
    // Called for a closed screen too, since that is how the preview hides and the bottom cover
    // returns to 0.
    UpdateKeyboardPreview();
    FullScreenPanel::Update();
}

// Vertical coordinates grow upwards, so they are turned into distances down from the content's
// top. With the top at 0, a row between -272 and -200 gives {200, 272}.
std::pair<float, float> SettingsScreen::SpanOf(const RectTransform& element) const {
    const Rect rect = element.RectIn(*optionRows);
    const float top = optionRows->LocalRect().max.y;
    return {top - rect.max.y, top - rect.min.y};
}

// Finds the topmost band or row that ends more than one unit below the scroll position. At
// position 272, a row spanning 200 to 272 counts as passed and the next one is returned. Null if
// the options are hidden or nothing qualifies.
RectTransform* SettingsScreen::FirstInSight() const {
    if (!optionsList->Owner().IsActive() || !navigation.Category())
        return nullptr;
    const float y = optionsScroll->ContentPosition().y;
    for (const Category& category : categories) {
        if (category.key != *navigation.Category())
            continue;
        for (const Section& section : category.sections) {
            if (!section.card->Owner().IsActive())
                continue;
            if (RectTransform* band = section.card->Band(); band && SpanOf(*band).second > y + 1)
                return band;
            for (SettingsOptionBinding* binding : section.bindings) {
                RectTransform& row = binding->Row()->GetRect();
                if (row.Owner().IsActive() && SpanOf(row).second > y + 1)
                    return &row;
            }
        }
    }
    return nullptr;
}

void SettingsScreen::ScrollTo(RectTransform* target) {
    if (!target || !target->Owner().IsActiveInHierarchy() || !optionsList->Owner().IsActive())
        return;
    // Nodes may just have been shown or hidden, so the layout is rebuilt before positions are
    // read; otherwise the spans would be out of date.
    RebuildLayoutNow(Frame());
    optionsScroll->StopMovement();
    // The furthest scroll position. Content of 1000 in a viewport of 600 leaves 400, so a target
    // at 700 stops at 400. Content shorter than the viewport leaves 0.
    const float room = std::max(0.f, optionRows->Size().y - optionsScroll->Viewport().Size().y);
    optionsScroll->SetContentPosition({0, std::clamp(SpanOf(*target).first, 0.f, room)});
}

void SettingsScreen::KeepInSight(const SettingsOptionBinding* binding) {
    if (!binding || !binding->Row() || !binding->Row()->Owner().IsActiveInHierarchy() ||
        !optionsList->Owner().IsActive())
        return;
    RebuildLayoutNow(Frame());
    const auto [top, bottom] = SpanOf(binding->Row()->GetRect());
    const float viewport = optionsScroll->Viewport().Size().y;
    const float y = optionsScroll->ContentPosition().y;
    const float room = std::max(0.f, optionRows->Size().y - viewport);
    // Moves no further than needed. With a viewport of 600 at position 0, a row from 650 to 722
    // gives 122, and at position 200 a row from 50 to 122 gives 50. For a row taller than the
    // viewport, the outer min keeps its top in view.
    const float wanted = std::clamp(std::min(bottom > y + viewport ? bottom - viewport : y, top), 0.f, room);
    // A row already in sight returns here, before StopMovement, so a scroll in progress is not cut
    // short.
    if (std::abs(wanted - y) <= 1e-3f)
        return;
    optionsScroll->StopMovement();
    optionsScroll->SetContentPosition({0, wanted});
}

void SettingsScreen::ScrollToTop() {
    optionsScroll->StopMovement();
    optionsScroll->SetContentPosition({0, 0});
}

// Returns the rows of the page's first section. It is also null before the first Show, because
// Build is what fills the categories.
RectTransform* SettingsScreen::KeyboardPage() const {
    for (const Category& category : categories) {
        if (category.key == SettingsOffer::KEYBOARD_CATEGORY && !category.sections.empty())
            return &category.sections.front().card->Rows().GetRect();
    }
    return nullptr;
}

} // namespace qeld
