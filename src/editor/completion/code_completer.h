#pragma once

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/node.h"
#include "ui/widgets/tooltip_info.h"
#include "workspace/overlays.h"

namespace qeld {

class CodeOption;
class CodeWindow;
class Workspace;

struct CompletionRequest {
    // In the order in which ties are shown.
    std::shared_ptr<const std::vector<std::u16string>> candidates;
    // What has been typed of the word, and the string index where it starts.
    std::u16string typed;
    int start = 0;
    // The list hangs under this character.
    int anchor = 0;
    // The group, such as "Entities", whose members are offered straight after its name; else empty.
    std::u16string chainDomain{};
    // A candidate not to show: the word being typed, when nothing but itself puts it among the candidates.
    std::u16string leftOut{};
};

// The completion list under the caret; the workspace has one for all its code windows. It knows nothing of
// the language: CodeTyping decides when it opens, what it offers and what accepting a word writes.
class CodeCompleter : public engine::Widget, public ICompletionPopup, public engine::IRetainsInputFieldFocus {
public:
    // Builds the closed list and enters it in the workspace's overlays.
    static CodeCompleter& AddTo(Workspace& workspace);
    // Null when the workspace has none.
    static CodeCompleter* Of(const Workspace& workspace);
    explicit CodeCompleter(Workspace& workspace) : workspace(workspace) {}

    Workspace& workspace;

    // With no match it stays closed, or closes.
    void Open(CodeWindow& window, CompletionRequest newRequest);
    void SetTypedString(std::u16string typed);

    bool IsOpen() const override { return Owner().IsActive(); }
    bool IsOpenFor(const CodeWindow& window) const { return IsOpen() && func.Get() == &window; }
    const CompletionRequest& Request() const { return request; }
    bool IsEnumChain() const { return !request.chainDomain.empty(); }
    // Best first.
    std::span<const std::u16string_view> Matches() const { return matches; }
    // Empty when nothing matches.
    std::u16string Selection() const;
    // The row of the selected match while the list is open and that row is in view, else null.
    engine::RectTransform* SelectedOptionRect() const;
    std::optional<TooltipInfo> GetCompletionTooltip(int optionIndex) const;

    // Stops at the ends; false when the highlight did not move.
    bool MoveSelection(int rows);
    void SelectOption(int index);
    void Commit();
    void Close() override;
    bool Contains(engine::Vec2 screenPoint) const override;
    void Scroll(float amount) override;

protected:
    void OnCreated() override;
    void Update() override;
    void LateUpdate() override;

private:
    float PixelsPerUnit() const;
    void Place();
    void SetScrollOffset(float offset);
    void ShowRows();

    engine::ScrollView* scroll = nullptr;
    std::vector<CodeOption*> options;
    engine::Ref<CodeWindow> func;
    CompletionRequest request;
    std::vector<std::u16string_view> matches; // Into the request's candidates.
    int selected = 0;
};

} // namespace qeld
