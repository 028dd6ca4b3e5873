#include "saves/window_layout.h"

#include "editor/window/code_window.h"
#include "engine/base/files/assets.h"
#include "engine/base/text/unicode.h"
#include "saves/files/open_slot.h"
#include "workspace/screen_metrics.h"
#include "workspace/view/workspace_view.h"
#include "workspace/workspace.h"

#include <ranges>

namespace qeld {

using engine::Vec2;

namespace {

// No window was ever put this far out or made this large.
constexpr float MAX_WINDOW_VALUE = 100'000;

bool Holds(float value) {
    return std::abs(value) <= MAX_WINDOW_VALUE;
}

// A screen's size is a whole number of pixels.
bool IsThisScreen(Vec2 size) {
    return glm::all(glm::lessThan(glm::abs(size - ScreenSize()), Vec2(0.5f)));
}

// The last entry of a name counts.
std::optional<Vec2> FindValue(const std::vector<Pair<Vec2>>& pairs, std::string_view name) {
    for (const Pair<Vec2>& pair : std::views::reverse(pairs)) {
        if (pair.key == name && Holds(pair.value.x) && Holds(pair.value.y))
            return pair.value;
    }
    return std::nullopt;
}

// Zero without an entry.
Vec2 ValueOf(const std::vector<Pair<Vec2>>& pairs, std::string_view name) {
    return FindValue(pairs, name).value_or(Vec2(0));
}

bool IsPagePath(std::string_view page) {
    const auto isForbidden = [](unsigned char c) { return c == '\\' || c == ':' || c < ' '; };
    return !page.empty() && engine::StaysInside(page) && std::ranges::none_of(page, isForbidden);
}

void OpenWindows(Workspace& workspace, OpenSlot& slot, const SaveGame& save) {
    const auto positionOf = [&](std::string_view name) {
        return workspace.farmPosition.AnchoredPosition() + ValueOf(save.openFilePositions, name);
    };
    for (const auto& [name, text] : slot.code) {
        if (workspace.OpenCodeWindow(name, engine::ToUtf16(text), positionOf(name),
                                     ValueOf(save.openFileSizes, name)))
            slot.Adopt(name);
    }
    for (const auto& [name, page] : save.openDocPages) {
        if (!name.empty() && IsPagePath(page) && !workspace.IsWindowOpen(name, true))
            workspace.OpenDocsWindow(name, page, positionOf(name), ValueOf(save.openFileSizes, name));
    }
}

void ArrangeWindows(const Workspace& workspace, const SaveGame& save) {
    for (const auto& [name, scroll] : save.openFileScrollPositions) {
        const Window* window = workspace.GetOpenWindow(name);
        if (const CodeWindow* code = window ? window->Content<CodeWindow>() : nullptr; code && Holds(scroll))
            code->View().SetScrollOffset(scroll);
    }
    MinimizeAndDock(workspace, save.minimizedFiles, save.dockedFiles);
    for (const auto& [name, width] : save.minimizedWidths) {
        Window* window = workspace.GetOpenWindow(name);
        if (window && window->IsMinimized() && width > 0 && Holds(width)) {
            window->minimizedSize.x = width;
            window->UpdateSize();
        }
    }
    for (const auto& [name, height] : save.minimumHeights) {
        if (Window* window = workspace.GetOpenWindow(name); window && Holds(height))
            window->RaiseMinHeight(height);
    }
}

// Back to front, each docked chain from its top; a fullscreen window, which stands apart, comes last.
std::vector<const Window*> StackedWindows(const Workspace& workspace) {
    std::vector<const Window*> stacked;
    for (const auto& child : workspace.container.Owner().Children()) {
        for (const Window* window = child->Get<Window>(); window; window = window->DockedChild())
            stacked.push_back(window);
    }
    for (const Window* window : workspace.OpenWindows()) {
        if (std::ranges::find(stacked, window) == stacked.end())
            stacked.push_back(window);
    }
    return stacked;
}

void BringToFront(const Workspace& workspace, std::string_view name) {
    if (Window* window = workspace.GetOpenWindow(name); window && !window->DockedParent())
        window->Owner().SetAsLastSibling();
}

// The record lists the windows back to front. Those that it gives no place are to open as new ones do, in
// front.
void StackAsSaved(const Workspace& workspace, const SaveGame& save,
                  std::span<const std::string> withoutPlace) {
    for (const Pair<Vec2>& placed : save.openFilePositions)
        BringToFront(workspace, placed.key);
    for (const std::string& name : withoutPlace)
        BringToFront(workspace, name);
}

} // namespace

void MinimizeAndDock(const WorkspaceBase& workspace, std::span<const std::string> minimized,
                     std::span<const Pair<std::string>> docked) {
    for (const std::string& name : minimized) {
        if (Window* window = workspace.GetOpenWindow(name))
            window->SetMinimized(true);
    }
    for (const auto& [name, parentName] : docked) {
        Window* window = workspace.GetOpenWindow(name);
        Window* parent = workspace.GetOpenWindow(parentName);
        if (window && parent && window != parent)
            window->DockOnto(parent);
    }
}

CodeTexts CodeOf(const Workspace& workspace) {
    CodeTexts code;
    for (const CodeWindow* window : workspace.ContentsOf<CodeWindow>())
        code.emplace(window->FileName(), engine::ToUtf8(window->Text()));
    return code;
}

SharedCodeTexts CodeTextCache::Take(const Workspace& workspace) {
    SharedCodeTexts code;
    std::map<std::string, Converted, std::less<>> now;
    for (const CodeWindow* window : workspace.ContentsOf<CodeWindow>()) {
        const std::string& name = window->FileName();
        const auto last = converted.find(name);
        const bool seen = last != converted.end() && last->second.window.Get() == window &&
                          last->second.revision == window->TextRevision();
        Converted& text = now[name];
        text = seen ? std::move(last->second)
                    : Converted{window, window->TextRevision(),
                                std::make_shared<const std::string>(engine::ToUtf8(window->Text()))};
        code.emplace(name, text.utf8);
    }
    converted = std::move(now);
    return code;
}

void RecordWindows(const Workspace& workspace, SaveGame& save) {
    const Vec2 farm = workspace.farmPosition.AnchoredPosition();
    for (const Window* window : StackedWindows(workspace)) {
        const std::string& name = window->windowName;
        // A window that opened fullscreen was never put anywhere: the next start places it as a new one.
        if (window->HasAPlace())
            save.openFilePositions.push_back({name, window->SaveAnchoredPosition() - farm});
        save.openFileSizes.push_back({name, window->playerSetSize});
        if (const CodeWindow* code = window->Content<CodeWindow>())
            save.openFileScrollPositions.push_back({name, code->View().ScrollOffset()});
        if (const Window* parent = window->SaveDockedParent())
            save.dockedFiles.push_back({name, parent->windowName});
        if (window->IsMinimized()) {
            save.minimizedFiles.push_back(name);
            save.minimizedWidths.push_back({name, window->minimizedSize.x});
        }
        if (window->raisedMinHeight > 0)
            save.minimumHeights.push_back({name, window->raisedMinHeight});
        if (const auto* docs = window->Content<IDocsWindowContent>())
            save.openDocPages.push_back({name, docs->OpenDoc()});
    }
}

SavedView ViewOf(const Workspace& workspace) {
    return {workspace.ZoomFactor(), workspace.view.FarmOffset(), ScreenSize()};
}

std::optional<SavedView> ViewForThisScreen(const std::optional<SavedView>& saved) {
    const bool makesSense = saved && saved->zoom >= WorkspaceView::MIN_ZOOM &&
                            saved->zoom <= WorkspaceView::MAX_ZOOM && Holds(saved->farmOffset.x) &&
                            Holds(saved->farmOffset.y);
    if (makesSense && IsThisScreen(saved->screenSize))
        return saved;
    return std::nullopt;
}

std::vector<std::string> RestoreWindows(Workspace& workspace, OpenSlot& slot) {
    const SaveGame save = slot.record.value_or(SaveGame());
    OpenWindows(workspace, slot, save);
    ArrangeWindows(workspace, save);
    std::vector<std::string> withoutPlace;
    for (const Window* window : workspace.OpenWindows()) {
        if (!FindValue(save.openFilePositions, window->windowName))
            withoutPlace.push_back(window->windowName);
    }
    StackAsSaved(workspace, save, withoutPlace);
    return withoutPlace;
}

} // namespace qeld
