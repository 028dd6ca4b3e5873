/*
 * Searches the open windows for a term and steps through the hits. A new term goes through
 * UpdateSearchResults, which collects the hits window by window and then has GoToSearchResult show
 * the first. That method remembers the current window and whether it was minimized, so that
 * LeaveCurrentSearchResult can unmark it and minimize it again before another hit or term takes
 * over. When a search moves the camera to a character, LateUpdate repeats the move for some frames
 * while the screen settles.
 */
#include "editor/find/search_box.h"

#include "core/text_scan.h"
#include "editor/field/code_input_field.h"
#include "editor/field/keyboard_field_binder.h"
#include "editor/find/search_box_placement.h"
#include "editor/find/searchable_page.h"
#include "editor/window/code_window.h"
#include "engine/base/text/format.h"
#include "engine/canvas/events/event_system.h"
#include "platform/platform_manager.h"
#include "ui/theme/theme_manager.h"
#include "ui/widgets/templates.h"
#include "workspace/screen_metrics.h"
#include "workspace/window/window.h"
#include "workspace/window/window_frame.h"
#include "workspace/workspace.h"

namespace qeld {

using namespace engine;

namespace {

constexpr float COUNTER_WIDTH = 96;
// A search from fullscreen code ends fullscreen, brings up the keyboard and places the box over a few frames.
constexpr int SETTLING_FRAMES = 10;
constexpr float SMALLEST_COUNTER_FONT = 11;
constexpr FieldLook TERM_LOOK{.format = {.font = Font::Code, .size = DEFAULT_CODE_FONT, .richText = false},
                              .padding = Edges::Symmetric(style::GAP, 0)};

CodeInputField& AddTermField(engine::Node node) {
    // With no minimum or preferred width, the field takes what the counter and the buttons leave
    // of the row.
    node.Min(X, 0).Preferred(X, 0).Flexible(X).Height(style::WINDOW_BUTTON.height);
    AddPanel(
        node, [](const ColorTheme& theme) { return theme.code.background; }, style::WINDOW_BUTTON.corner);
    CodeInputField& field = AddCodeInputField(node, TERM_LOOK);
    field.options.restoreOriginalTextOnEscape = false;
    field.SetPlaceholder(&AddLabel(node.Child("Placeholder").Stretch(TERM_LOOK.padding), "search_placeholder",
                                   {.size = DEFAULT_CODE_FONT}, PortColor::MutedText));
    field.Keep(ThemeManager::OnThemeChanged(
        [&field](const ColorTheme& theme) { field.SetTextColors(theme.code.text); }));
    node.Add<KeyboardFieldBinder>(node.Add<CodeInputFieldTarget>(field));
    return field;
}

} // namespace

SearchBox& SearchBox::AddTo(engine::Node canvas, Workspace& workspace, RectTransform& buttonRow) {
    SearchBox& box = canvas.Child("SearchBox").Active(false).Add<SearchBox>(workspace, buttonRow);
    workspace.overlays.searchBox = &box;
    return box;
}

SearchBox* SearchBox::Of(const Workspace& workspace) {
    // Null when the workspace has no search box or the overlay is of another type.
    return dynamic_cast<SearchBox*>(workspace.overlays.searchBox.Get());
}

void SearchBox::OnCreated() {
    const engine::Node box = engine::Node(*this).Row({.spacing = style::SMALL_GAP,
                                                      .padding = Edges::All(SEARCH_BOX_RIM),
                                                      .alignment = Anchor::MiddleLeft});
    Image& frame = AddCard(box, PortColor::WindowFrame, style::CORNER);

    inputField = &AddTermField(box.Child("SearchTerm"));
    searchIndexText =
        &AddPlainLabel(box.Child("SearchCounter").Width(COUNTER_WIDTH).Height(style::WINDOW_BUTTON.height),
                       style::BODY, PortColor::Text, TextAlignment::Center);
    searchIndexText->SetWrap(false);
    searchIndexText->SetAutoSize(Label::SizeRange{SMALLEST_COUNTER_FONT, style::BODY.size});
    AddHeaderButton(box, "PreviousResult", Icon::Up, "button_tooltip_previous_result", [this] { Step(-1); });
    AddHeaderButton(box, "NextResult", Icon::Down, "button_tooltip_next_result", [this] { Step(1); });
    AddHeaderButton(box, "CloseSearch", Icon::Close, "button_tooltip_close", [this] { Close(); });
    box.Add<SearchBoxPortraitPlacement>(workspace.hud, workspace.hudCover, buttonRow, *inputField,
                                        KeyboardDock(GetRect(), &frame, Owner().Get<LayoutGroup>()));

    Keep(inputField->onValueChanged.Subscribe(
        [this](const std::u16string& term) { UpdateSearchResults(term, MoveWindowMode::OnlyIfOffScreen); }));
}

void SearchBox::StartSearch() {
    // On a mobile layout an open box keeps its term and results and just takes the focus again.
    // Otherwise the search starts over with an empty term.
    if (PlatformManager::UsesMobileLayout() && IsOpen())
        inputField->ActivateInputField();
    else
        StartSearch(u"");
}

void SearchBox::StartSearch(std::u16string_view searchTerm) {
    hiddenByResearchTree = false;
    Owner().SetActive(true);
    inputField->ActivateInputField();
    UpdateSearchResults(std::u16string(searchTerm), MoveWindowMode::OnlyIfOffScreen);
}

void SearchBox::SearchForSelection() {
    // The selection is read before StartSearch activates the box's own field. Without a visible
    // selection the term is empty.
    const Object* selected = EventSystem::Inst()->Selected();
    const CodeInputField* field = selected ? selected->Get<CodeInputField>() : nullptr;
    StartSearch(field && field->HasVisibleSelection() ? field->SelectedPlainText() : u"");
}

void SearchBox::RefreshSearchResults() {
    // Collects the hits afresh and makes the first one current again, without moving the camera.
    UpdateSearchResults(currentSearchString, MoveWindowMode::Never);
}

void SearchBox::Close() {
    // Clearing the flag keeps a later SetHiddenByResearchTree(false) from opening the box again.
    hiddenByResearchTree = false;
    // The empty term replaces the old one in the open windows, and a window that was opened for
    // its hit is minimized again.
    UpdateSearchResults(u"", MoveWindowMode::Never);
    ReleaseFieldFocus();
    Owner().SetActive(false);
}

void SearchBox::SetHiddenByResearchTree(bool hidden) {
    // Hiding keeps the term, the results and the current index, unlike Close. The flag records
    // that the box was open, so showing it again has no effect on a box that was closed anyway.
    if (hidden && IsOpen()) {
        ReleaseFieldFocus();
        hiddenByResearchTree = true;
        Owner().SetActive(false);
    } else if (!hidden && std::exchange(hiddenByResearchTree, false)) {
        Owner().SetActive(true);
        // The windows are marked again with the kept term. The result list is read for the current
        // window alone, so it is not indexed when there is none.
        for (Window* window : workspace.OpenWindows())
            Mark(*window, window == currentWindow ? searchResults[currentSearchIndex].stringIndex : -1);
    }
}

void SearchBox::ReleaseFieldFocus() {
    Owner().GetInChildren<CodeInputFieldTarget>()->Commit();
}

void SearchBox::UpdateSearchResults(std::u16string searchString, MoveWindowMode mode) {
    // Has to run before the term changes, since Mark passes the current term to the window that is
    // being left.
    LeaveCurrentSearchResult();
    // Keeps the first line at most: "ab\ncd" searches for "ab".
    currentSearchString = Truncated(searchString, std::min(LineEnd(searchString, 0), MAX_TERM_LENGTH));
    // With a notification, the field's change event would start this search again.
    inputField->SetTextWithoutNotify(currentSearchString);
    searchResults.clear();
    for (Window* window : workspace.OpenWindows())
        CollectResults(*window);
    GoToSearchResult(0, mode);
}

void SearchBox::CollectResults(Window& window) {
    const int pageHits = Mark(window, -1);
    // The index of a page's hit is its ordinal, 0, 1, 2 and so on, while that of a code window's
    // hit is a character position. Mark hands either back to the kind of window that it came from.
    for (int hit = 0; hit < pageHits; ++hit)
        searchResults.push_back({window, hit});
    const CodeWindow* code = window.Content<CodeWindow>();
    for (int from = 0; code;) {
        const std::optional<int> hit = FindIgnoringCase(code->Text(), currentSearchString, from);
        if (!hit)
            return;
        searchResults.push_back({window, *hit});
        // Goes on after the whole match, so hits do not overlap: "aa" in "aaaa" is found at 0 and
        // 2.
        from = *hit + LengthOf(currentSearchString);
    }
}

// Answers the number of hits in a page.
int SearchBox::Mark(Window& window, int currentHit) const {
    // A current hit of -1 means that no hit in this window is the current one.
    if (const CodeWindow* code = window.Content<CodeWindow>())
        code->View().UpdateSearch(currentSearchString, currentHit);
    ISearchablePage* page = window.Content<ISearchablePage>();
    return page ? page->UpdateSearch(currentSearchString, currentHit) : 0;
}

void SearchBox::Step(int results) {
    // Windows may have gone since the search, and their results must go before the next one is
    // picked.
    std::erase_if(searchResults, [](const SearchResult& result) { return !result.window; });
    const int count = static_cast<int>(searchResults.size());
    // Adding the count keeps a step back from going negative: from index 0 of 5, (0 + 5 - 1) % 5 =
    // 4. The remainder also brings an index back into range after results were dropped.
    GoToSearchResult(count > 0 ? (currentSearchIndex + count + results) % count : 0, MoveWindowMode::Always);
    if (Window::CurrentKeyboardPx() > 0)
        ReleaseFieldFocus();
}

void SearchBox::GoToSearchResult(int searchIndex, MoveWindowMode mode) {
    // Does nothing when UpdateSearchResults has already left the window.
    LeaveCurrentSearchResult();
    currentSearchIndex = searchIndex;
    searchIndexText->SetText(
        Format(u"{0} / {1}", searchResults.empty() ? 0 : searchIndex + 1, searchResults.size()));
    if (searchResults.empty())
        return;

    const SearchResult result = searchResults[searchIndex];
    currentWindow = result.window;
    // Read before the window is restored, since leaving this hit depends on the earlier state.
    wasWindowMinimized = currentWindow->IsMinimized();
    if (wasWindowMinimized)
        currentWindow->SetMinimized(false);
    CodeWindow* code = currentWindow->Content<CodeWindow>();
    // Runs in every mode, so even a refresh that leaves the camera alone scrolls the code to its
    // hit.
    if (code)
        code->View().ScrollToStringPosition(result.stringIndex, false);
    // A new search in code aims at the character itself and starts the settling frames. Pages, and
    // steps with the buttons, aim at the whole window; Never leaves the camera where it is.
    if (code && mode == MoveWindowMode::OnlyIfOffScreen) {
        code->MoveCameraToCharacter(result.stringIndex, UncoveredScreen());
        framesKeepingMatchInSight = SETTLING_FRAMES;
    } else if (mode != MoveWindowMode::Never)
        workspace.view.MoveCameraTo(*currentWindow, mode == MoveWindowMode::Always);
    Mark(*currentWindow, result.stringIndex);
    currentWindow->MoveToFront();
}

void SearchBox::LateUpdate() {
    if (framesKeepingMatchInSight == 0)
        return;
    --framesKeepingMatchInSight;
    CodeWindow* code = currentWindow ? currentWindow->Content<CodeWindow>() : nullptr;
    // The countdown ends early when the window or its code is gone, the box is closed or there are
    // no results, so the index below is valid.
    if (!code || !IsOpen() || searchResults.empty())
        framesKeepingMatchInSight = 0;
    else if (!workspace.view.IsFollowing())
        code->MoveCameraToCharacter(searchResults[currentSearchIndex].stringIndex, UncoveredScreen());
}

// The screen above the keyboard and above the box where it stands at the bottom: a match behind either is out
// of sight.
engine::Rect SearchBox::UncoveredScreen() const {
    engine::Rect seen = qeld::ScreenRect();
    // With a keyboard up to 800 on a screen of 2000 and a box from 800 to 900, the lower edge goes
    // to 800 and then to 900, as the box's center lies below the middle of what is left.
    seen.min.y = std::max(seen.min.y, static_cast<float>(Window::CurrentKeyboardPx()));
    const engine::Rect box = GetRect().WorldRect();
    if (IsOpen() && box.Center().y < seen.Center().y)
        seen.min.y = std::max(seen.min.y, box.max.y);
    // Keeps the height from going negative when the keyboard or box reaches past the top.
    seen.min.y = std::min(seen.min.y, seen.max.y);
    return seen;
}

void SearchBox::LeaveCurrentSearchResult() {
    // The current window is cleared first, so a second call in a row finds nothing to undo.
    Window* window = std::exchange(currentWindow, nullptr);
    if (!window)
        return;
    Mark(*window, -1);
    if (wasWindowMinimized)
        window->SetMinimized(true);
}

} // namespace qeld
