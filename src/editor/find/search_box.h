#pragma once

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/node.h"
#include "workspace/overlays.h"

#include <string>

namespace qeld::engine {
class Label;
}

namespace qeld {

class CodeInputField;
class Window;
class Workspace;

// Finds a term in every open code window and page at once, marks the hits, and steps through them.
class SearchBox : public engine::Widget, public ISearchBox, public engine::IRetainsInputFieldFocus {
public:
    static constexpr int MAX_TERM_LENGTH = 29;

    // Builds the closed box beside the main buttons, and enters it in the workspace's overlays.
    static SearchBox& AddTo(engine::Node canvas, Workspace& workspace, engine::RectTransform& buttonRow);
    // Null when the workspace has none.
    static SearchBox* Of(const Workspace& workspace);

    SearchBox(Workspace& workspace, engine::RectTransform& buttonRow)
        : workspace(workspace), buttonRow(buttonRow) {}

    CodeInputField& InputField() const { return *inputField; }

    // Opens it empty. On a phone or tablet, a box that is already open keeps its term.
    void StartSearch();
    void StartSearch(std::u16string_view searchTerm);
    void SearchForSelection() override;
    // For a window whose text has been replaced. The view stays where it is.
    void RefreshSearchResults();
    // Wraps around.
    void Step(int results);

    bool IsOpen() const override { return Owner().IsActive(); }
    engine::Rect ScreenRect() const override { return GetRect().WorldRect(); }
    void Close() override;
    // The term and the results stay while it is hidden.
    void SetHiddenByResearchTree(bool hidden);

protected:
    void OnCreated() override;
    void LateUpdate() override;

private:
    enum class MoveWindowMode { Always, OnlyIfOffScreen, Never };

    struct SearchResult {
        engine::Ref<Window> window;
        // In code, where the hit starts; in a page, its number among that page's hits.
        int stringIndex = 0;
    };

    void UpdateSearchResults(std::u16string searchString, MoveWindowMode mode);
    void CollectResults(Window& window);
    int Mark(Window& window, int currentHit) const;
    void GoToSearchResult(int searchIndex, MoveWindowMode mode);
    void LeaveCurrentSearchResult();
    engine::Rect UncoveredScreen() const;
    void ReleaseFieldFocus();

    Workspace& workspace;
    engine::RectTransform& buttonRow;
    CodeInputField* inputField = nullptr;
    engine::Label* searchIndexText = nullptr;

    std::u16string currentSearchString;
    std::vector<SearchResult> searchResults;
    int currentSearchIndex = 0;
    // Frames left in which the current match is brought out from under the box and the keyboard as they
    // come up.
    int framesKeepingMatchInSight = 0;
    engine::Ref<Window> currentWindow;
    bool wasWindowMinimized = false;
    bool hiddenByResearchTree = false;
};

} // namespace qeld
