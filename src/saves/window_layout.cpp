/*
 * Records how the windows of a workspace stand and puts them back from a save. RecordWindows
 * writes lists in stacking order, with positions relative to the farm; RestoreWindows opens the
 * windows, restores their opening order, folds and docks them, and stacks them last. CodeTextCache
 * and WindowListCache spare repeated work by comparing the workspace's change counters. A kept
 * turn of the screen goes through TurnOf and ResumeTurn, which finds windows by name and so needs
 * them open. Positions and sizes from a save pass Holds before they are used.
 */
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

// Infinity is too large and NaN fails every comparison, so both are refused along with values too
// far out. Negative values within the limit hold.
bool Holds(float value) {
    return std::abs(value) <= MAX_WINDOW_VALUE;
}

// The tolerance is a thousandth of the current scale: against 2, a saved 2.001 is the same and
// 2.003 is another.
bool IsSameScale(float saved, float canvasScale) {
    constexpr float SAME_SCALE = 1e-3f;
    return std::abs(saved - canvasScale) <= SAME_SCALE * canvasScale;
}

// A screen's size is a whole number of pixels. A tablet and a PC may have the same and draw the windows at
// other sizes; a record that did not keep the scale came from this device.
bool IsThisScreen(const SavedView& view, float canvasScale) {
    // The half pixel forgives rounding: a saved width of 1080.3 matches 1080, while 1081 does not.
    return glm::all(glm::lessThan(glm::abs(view.screenSize - ScreenSize()), Vec2(0.5f))) &&
           (view.canvasScale == 0 || IsSameScale(view.canvasScale, canvasScale));
}

// The last entry of a name counts.
std::optional<Vec2> FindValue(const std::vector<Pair<Vec2>>& pairs, std::string_view name) {
    for (const Pair<Vec2>& pair : std::views::reverse(pairs)) {
        // An entry with a value that does not hold is passed over, so an earlier good one of the
        // same name can still count.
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
    // The character is taken as unsigned, since as a signed one the bytes of non-ASCII UTF-8
    // letters would be negative and be refused as control characters.
    const auto isForbidden = [](unsigned char c) { return c == '\\' || c == ':' || c < ' '; };
    return !page.empty() && engine::StaysInside(page) && std::ranges::none_of(page, isForbidden);
}

void OpenWindows(Workspace& workspace, OpenSlot& slot, const SaveGame& save) {
    // Positions are saved as offsets from the farm, as RecordWindows writes them. With the farm
    // now at (50, 0), a saved (100, 20) opens at (150, 20); a name without an entry opens at the
    // farm itself, and RestoreWindows reports it as without a place.
    const auto positionOf = [&](std::string_view name) {
        return workspace.farmPosition.AnchoredPosition() + ValueOf(save.openFilePositions, name);
    };
    for (const auto& [name, text] : slot.code) {
        // The slot adopts a name only if its window really opened.
        if (workspace.OpenCodeWindow(name, engine::ToUtf16(text), positionOf(name),
                                     ValueOf(save.openFileSizes, name)))
            slot.Adopt(name);
    }
    // Pages come after the code, so a page whose name an open window already has is left out.
    for (const auto& [name, page] : save.openDocPages) {
        if (!name.empty() && IsPagePath(page) && !workspace.IsWindowOpen(name, true))
            workspace.OpenDocsWindow(name, page, positionOf(name), ValueOf(save.openFileSizes, name));
    }
}

// Applies the rest of the record to windows that are already open. A name without an open window
// is skipped, so a record that lists more than could be opened does no harm to the others.
void ArrangeWindows(const Workspace& workspace, const SaveGame& save) {
    for (const auto& [name, scroll] : save.openFileScrollPositions) {
        const Window* window = workspace.GetOpenWindow(name);
        if (const CodeWindow* code = window ? window->Content<CodeWindow>() : nullptr; code && Holds(scroll))
            code->View().SetScrollOffset(scroll);
    }
    for (const auto& [name, side] : save.openFileSideScrollPositions) {
        const Window* window = workspace.GetOpenWindow(name);
        if (const CodeWindow* code = window ? window->Content<CodeWindow>() : nullptr; code && Holds(side))
            code->View().SetSideScrollOffset(side);
    }
    // Has to come before the folding marks below, which are given only to windows that are
    // minimized by then.
    MinimizeAndDock(workspace, save.minimizedFiles, save.dockedFiles);
    for (const auto& [name, width] : save.minimizedWidths) {
        Window* window = workspace.GetOpenWindow(name);
        // Widths are recorded for open windows as well, so this does not ask whether the window is
        // minimized. A width of zero or less is ignored and the window keeps its own.
        if (window && width > 0 && Holds(width)) {
            window->minimizedSize.x = width;
            window->UpdateSize();
        }
    }
    for (const auto& [name, height] : save.minimumHeights) {
        if (Window* window = workspace.GetOpenWindow(name); window && Holds(height))
            window->RaiseMinHeight(height);
    }
    for (const std::string& name : save.foldedForRoom) {
        // RecordWindows writes the three folding marks for minimized windows alone. The check
        // keeps to that when a record marks a window that is not folded.
        if (Window* window = workspace.GetOpenWindow(name); window && window->IsMinimized())
            window->foldedForRoom = true;
    }
    for (const std::string& name : save.unfoldsAnew) {
        if (Window* window = workspace.GetOpenWindow(name); window && window->IsMinimized())
            window->unfoldsAnew = true;
    }
    for (const std::string& name : save.foldedByPlayer) {
        if (Window* window = workspace.GetOpenWindow(name); window && window->IsMinimized())
            window->foldedByPlayer = true;
    }
    for (const std::string& name : save.placedByPlayer) {
        // Unlike the folding marks, this one also holds for windows that are not minimized.
        if (Window* window = workspace.GetOpenWindow(name))
            window->placedByPlayer = true;
    }
}

// The first window that hangs on it, as Window::DockedChild finds it.
const Window* DockedChild(const Window& window, WindowFinder& finder) {
    // The dock position may be missing or empty. Null ends the chain that StackedWindows follows.
    const bool carries = window.dockPosition && window.dockPosition->ChildCount() > 0;
    return carries ? finder.WindowOn(window.dockPosition->Owner().Child(0)) : nullptr;
}

// Back to front, each docked chain from its top. A fullscreen window, which stands apart, is taken where it
// goes back to, so that a save made meanwhile, as when the app is ended in the fullscreen editor, stacks the
// windows as the player left them.
std::vector<const Window*> StackedWindows(const Workspace& workspace, WindowFinder& finder) {
    std::vector<const Window*> tops;
    // A child without a window adds a null, which stays in the list so that places in it match the
    // sibling indexes used below.
    for (const auto& child : workspace.container.Owner().Children())
        tops.push_back(finder.WindowOn(*child));
    for (const engine::Ref<Window>& window : workspace.OpenWindowRefs()) {
        if (window && window->IsFullscreen()) {
            // The index may lie past the end if there are fewer children now. With three children,
            // index 1 makes the window the second and index 5 makes it the last.
            const size_t back = std::min<size_t>(window->fullscreen.WindowedSiblingIndex(), tops.size());
            tops.insert(tops.begin() + static_cast<std::ptrdiff_t>(back), window.Get());
        }
    }
    std::vector<const Window*> stacked;
    for (const Window* top : tops) {
        // A null top runs no round, which drops the placeholders from above.
        for (const Window* window = top; window; window = DockedChild(*window, finder))
            stacked.push_back(window);
    }
    // A sorted copy to search in, since stacked itself must keep its order. Open windows that
    // neither the container nor a docked chain led to are added at the end, so that the record
    // misses none.
    std::vector<const Window*> taken = stacked;
    std::ranges::sort(taken);
    for (const engine::Ref<Window>& window : workspace.OpenWindowRefs()) {
        if (window && !std::ranges::binary_search(taken, window.Get()))
            stacked.push_back(window.Get());
    }
    return stacked;
}

// A docked window hangs on its parent and is stacked along with it, so it is not moved by itself.
// This needs the docking to be done already.
void BringToFront(const Workspace& workspace, std::string_view name) {
    if (Window* window = workspace.GetOpenWindow(name); window && !window->DockedParent())
        window->Owner().SetAsLastSibling();
}

// The record lists the windows back to front. Those that it gives no place are to open as new ones do, in
// front.
void StackAsSaved(const Workspace& workspace, const SaveGame& save,
                  std::span<const std::string> withoutPlace) {
    // Each window goes in front of those before it, so the record's order comes out: after a, b
    // and c, c is in front. The ones without a place follow and end up before c.
    for (const Pair<Vec2>& placed : save.openFilePositions)
        BringToFront(workspace, placed.key);
    for (const std::string& name : withoutPlace)
        BringToFront(workspace, name);
}

// A window opens with its template's size where none is saved, so one that was left at its least size, with
// a height that follows no content, is saved at the size that it shows.
Vec2 SizeToSave(const Window& window, Vec2 playerSetSize) {
    // With no size set by the player, a least size of (200, 80) is saved if the automatic height
    // is 0. If that height is 120 the size stays (0, 0), and the height goes on following the
    // content.
    const bool atLeast = playerSetSize == Vec2(0) && window.automaticSize.y <= 0;
    return atLeast ? window.minSize : playerSetSize;
}

// A stand is saved with the size that the window comes back with, so that a window that a turn back would
// put back as it stood still stands so after a restart.
SavedStand SavedStandOf(const Window& window, const WindowStand& stand) {
    // The parent is kept by name, since a pointer means nothing after a restart. An empty name
    // stands for a window that is not docked; StandOf reads it the same way.
    return {stand.fromFarm,    SizeToSave(window, stand.playerSetSize),
            stand.heightCap,   stand.minimized,
            stand.headerWidth, stand.dockedParent ? stand.dockedParent->windowName : std::string()};
}

bool Holds(Vec2 value) {
    return Holds(value.x) && Holds(value.y);
}

std::optional<WindowStand> StandOf(const Workspace& workspace, const SavedStand& saved) {
    if (!Holds(saved.fromFarm) || !Holds(saved.playerSetSize) || !Holds(saved.heightCap) ||
        !Holds(saved.headerWidth))
        return std::nullopt;
    Window* parent = saved.dockedUnder.empty() ? nullptr : workspace.GetOpenWindow(saved.dockedUnder);
    // A parent that is named but not open is a failure, not an undocked window. ResumeTurn gives
    // up the whole turn on it.
    if (!saved.dockedUnder.empty() && !parent)
        return std::nullopt;
    return WindowStand{saved.fromFarm,  saved.playerSetSize, saved.heightCap,
                       saved.minimized, saved.headerWidth,   parent};
}

// No view stays no view, here and in SavedViewOf, its reverse.
std::optional<ViewKeeper::TurnedView> TurnedViewOf(const std::optional<SavedTurnView>& saved) {
    if (!saved)
        return std::nullopt;
    return ViewKeeper::TurnedView{saved->zoom, saved->farmOffset};
}

std::optional<SavedTurnView> SavedViewOf(const std::optional<ViewKeeper::TurnedView>& view) {
    if (!view)
        return std::nullopt;
    return SavedTurnView{view->zoom, view->farmOffset};
}

// The comparisons are written so that NaN fails them. The least side also keeps
// TurnFromAnotherScreen from dividing by zero. A canvas scale of 0 passes, as it marks a record
// that did not keep one.
bool MakesSense(const std::optional<SavedView>& view) {
    constexpr float LEAST_SIDE = 1;
    return view && view->zoom >= WorkspaceView::MIN_ZOOM && view->zoom <= WorkspaceView::MAX_ZOOM &&
           Holds(view->farmOffset) && Holds(view->screenSize) && view->screenSize.x >= LEAST_SIDE &&
           view->screenSize.y >= LEAST_SIDE && Holds(view->canvasScale) && view->canvasScale >= 0;
}

// A missing view is fine here, because a turn need not have one; MakesSense refuses it.
bool Holds(const std::optional<SavedTurnView>& view) {
    return !view || (view->zoom >= WorkspaceView::MIN_ZOOM && view->zoom <= WorkspaceView::MAX_ZOOM &&
                     Holds(view->farmOffset));
}

} // namespace

std::optional<SavedTurn> TurnOf(const Workspace& workspace) {
    const std::optional<ViewKeeper::KeptTurn> kept = workspace.KeptTurn();
    if (!kept)
        return std::nullopt;
    SavedTurn turn{kept->stable.screenSize,   kept->stable.farmOffset, kept->stable.pixelsPerUnitPerSide,
                   SavedViewOf(kept->turned), kept->turnedFrom,        SavedViewOf(kept->viewTurnedFrom)};
    for (const TurnedWindow& window : kept->windows) {
        // A window that is gone by now is left out, as it has no name to be found by.
        if (window.window)
            turn.windows.push_back({window.window->windowName, SavedStandOf(*window.window, window.before),
                                    SavedStandOf(*window.window, window.after), window.drawnBefore,
                                    window.keptUnder, window.underAsKept, window.beforeByATurn,
                                    window.afterByATurn, window.outOfSightBefore, window.outOfSightAfter,
                                    window.stackedBefore, window.afterPutBack, window.beforeUnderAMovedView});
    }
    return turn;
}

// Takes up the turn as a whole or not at all: one bad value, or one window that is not open,
// leaves the workspace as it was. Call it after the windows were opened, since they and their
// docked parents are looked up by name.
void ResumeTurn(Workspace& workspace, const SavedTurn& turn) {
    // The pixels per unit are tested as not greater than zero, which refuses NaN as well.
    if (!Holds(turn.screenSize) || !Holds(turn.farmOffset) || !Holds(turn.turnedFrom) ||
        !(turn.pixelsPerUnitPerSide > 0) || !Holds(turn.pixelsPerUnitPerSide) || !Holds(turn.turned) ||
        !Holds(turn.viewTurnedFrom))
        return;
    ViewKeeper::KeptTurn kept{{turn.screenSize, turn.farmOffset, turn.pixelsPerUnitPerSide},
                              TurnedViewOf(turn.turned),
                              {},
                              turn.turnedFrom,
                              TurnedViewOf(turn.viewTurnedFrom)};
    for (const SavedTurnedWindow& saved : turn.windows) {
        Window* window = workspace.GetOpenWindow(saved.name);
        const std::optional<WindowStand> before = StandOf(workspace, saved.before);
        const std::optional<WindowStand> after = StandOf(workspace, saved.after);
        if (!window || !before || !after)
            return;
        kept.windows.push_back({window, *before, *after, saved.drawnBefore, saved.keptUnder,
                                saved.underAsKept, saved.beforeByATurn, saved.afterByATurn,
                                saved.outOfSightBefore, saved.outOfSightAfter, saved.stackedBefore});
        kept.windows.back().afterPutBack = saved.afterPutBack;
        kept.windows.back().beforeUnderAMovedView = saved.beforeUnderAMovedView;
    }
    // Reached once each window of the record has been found, so the workspace gets no half-filled
    // turn.
    workspace.ResumeTurn(std::move(kept));
}

void MinimizeAndDock(const WorkspaceBase& workspace, std::span<const std::string> minimized,
                     std::span<const Pair<std::string>> docked) {
    // The folding is finished for the whole list before the first window is docked.
    for (const std::string& name : minimized) {
        if (Window* window = workspace.GetOpenWindow(name))
            window->SetMinimized(true);
    }
    // Each pair names the docked window first and its parent second. Pairs with a window that is
    // not open, or with the same window twice, are skipped.
    for (const auto& [name, parentName] : docked) {
        Window* window = workspace.GetOpenWindow(name);
        Window* parent = workspace.GetOpenWindow(parentName);
        if (window && parent && window != parent)
            window->DockOnto(parent);
    }
}

// Converts each text anew on every call; CodeTextCache keeps the converted texts instead.
CodeTexts CodeOf(const Workspace& workspace) {
    CodeTexts code;
    for (const CodeWindow* window : workspace.ContentsOf<CodeWindow>())
        code.emplace(window->FileName(), engine::ToUtf8(window->Text()));
    return code;
}

// Gives the texts that changed since the last call, or the full set when windows came or went. If
// one of three windows was edited, the result holds that one text and is not marked whole. A
// change is reported once, so a caller that drops a result has lost it.
CodeChanges CodeTextCache::Take(const Workspace& workspace) {
    if (windowsSeen != workspace.Changes().windows)
        return TakeAll(workspace);
    CodeChanges changes;
    for (Converted& text : converted) {
        // A window goes from the workspace before it is destroyed, which counts.
        if (!text.window)
            return TakeAll(workspace);
        if (text.window->TextRevision() == text.revision)
            continue;
        text.revision = text.window->TextRevision();
        // A new string is made rather than the old one changed, since results given out earlier
        // share that one.
        text.utf8 = std::make_shared<const std::string>(engine::ToUtf8(text.window->Text()));
        changes.texts.emplace(text.name, text.utf8);
    }
    return changes;
}

// Builds the full set but converts just what is new or edited. Take may come here halfway through
// its loop, which loses nothing, as unchanged and changed texts alike are in the result.
CodeChanges CodeTextCache::TakeAll(const Workspace& workspace) {
    std::map<const CodeWindow*, Converted> before;
    for (Converted& text : converted) {
        // Entries of destroyed windows are left behind. A new window may get the address of an old
        // one and would otherwise be matched with its text.
        if (text.window)
            before.emplace(text.window.Get(), std::move(text));
    }
    converted.clear();
    // Marks the set as complete, so that the receiver can tell a text that is gone from one that
    // did not change.
    CodeChanges changes{.whole = true};
    for (const CodeWindow* window : workspace.ContentsOf<CodeWindow>()) {
        // The name is read again rather than taken from the old entry, as it may have changed
        // while the text did not.
        std::string name = window->FileName();
        const auto last = before.find(window);
        const bool seen = last != before.end() && last->second.revision == window->TextRevision();
        std::shared_ptr<const std::string> utf8 =
            seen ? std::move(last->second.utf8)
                 : std::make_shared<const std::string>(engine::ToUtf8(window->Text()));
        // Copies the pointer, so that the result and the cache share one string; the next line
        // then moves the local one into the cache.
        changes.texts.emplace(name, utf8);
        converted.push_back({window, std::move(name), window->TextRevision(), std::move(utf8)});
    }
    windowsSeen = workspace.Changes().windows;
    return changes;
}

// Looks up an object's window and what it shows, and remembers both by the object's address. As
// addresses are used again, an entry counts only while its window lives and still belongs to this
// very object; otherwise it is looked up anew and overwritten. An object without a window gives
// null and is not remembered.
const WindowFinder::Found* WindowFinder::Find(const engine::Object& object) {
    if (const auto known = found.find(&object);
        known != found.end() && known->second.window && &known->second.window->Owner() == &object)
        return &known->second;
    const Window* window = object.Get<Window>();
    if (!window)
        return nullptr;
    const IWindowContent* content = window->Content();
    // A cast to a type that the content is not gives null, which is how CodeOn and PageOn say that
    // a window shows something else.
    return &(found[&object] = {window, dynamic_cast<const CodeWindow*>(content),
                               dynamic_cast<const IDocsWindowContent*>(content)});
}

const Window* WindowFinder::WindowOn(const engine::Object& object) {
    const Found* known = Find(object);
    return known ? known->window.Get() : nullptr;
}

const CodeWindow* WindowFinder::CodeOn(const Window& window) {
    // Not checked for null: the object asked about is the owner of a window, so Find has one to
    // give.
    return Find(window.Owner())->code;
}

const IDocsWindowContent* WindowFinder::PageOn(const Window& window) {
    return Find(window.Owner())->page;
}

void WindowFinder::Prune() {
    // WindowListCache calls this before each new record, so its finder does not pile up entries of
    // windows that are gone.
    std::erase_if(found, [](const auto& known) { return !known.second.window; });
}

WindowLists RecordWindows(const Workspace& workspace) {
    // A finder for this one call. WindowListCache passes its own, which saves the lookups from one
    // record to the next.
    WindowFinder finder;
    return RecordWindows(workspace, finder);
}

WindowLists RecordWindows(const Workspace& workspace, WindowFinder& finder) {
    WindowLists lists;
    const Vec2 farm = workspace.farmPosition.AnchoredPosition();
    // This order carries over to openFilePositions, which StackAsSaved replays from back to front.
    const std::vector<const Window*> stacked = StackedWindows(workspace, finder);
    lists.openFilePositions.reserve(stacked.size());
    lists.openFileSizes.reserve(stacked.size());
    lists.openFileScrollPositions.reserve(stacked.size());
    for (const Window* window : stacked) {
        const std::string& name = window->windowName;
        // A window that opened fullscreen was never put anywhere: the next start places it as a new one.
        if (window->HasAPlace())
            lists.openFilePositions.push_back({name, window->SaveAnchoredPosition() - farm});
        // Null for a window that shows no code, which then has no scroll entry.
        if (const CodeWindow* code = finder.CodeOn(*window)) {
            lists.openFileScrollPositions.push_back({name, code->View().ScrollOffset()});
            // Fullscreen scrolls apart, and leaving it scrolls back to the left.
            if (const float side = code->View().SideScrollOffset(); side != 0 && !window->IsFullscreen())
                lists.openFileSideScrollPositions.push_back({name, side});
        }
        // Needs no order among the entries: MinimizeAndDock runs when the windows are open, so a
        // child may be listed before its parent.
        if (const Window* parent = window->SaveDockedParent())
            lists.dockedFiles.push_back({name, parent->windowName});
        // Open too: a turn back tells by it, among the rest, whether a window still stands as the turn left
        // it, which a restart in between changes nothing of.
        lists.minimizedWidths.push_back({name, window->minimizedSize.x});
        if (window->IsMinimized()) {
            lists.minimizedFiles.push_back(name);
            if (window->foldedForRoom)
                lists.foldedForRoom.push_back(name);
            if (window->unfoldsAnew)
                lists.unfoldsAnew.push_back(name);
            if (window->foldedByPlayer)
                lists.foldedByPlayer.push_back(name);
        }
        if (window->placedByPlayer)
            lists.placedByPlayer.push_back(name);
        // Zero means that the least height was not raised, and goes unrecorded.
        if (window->raisedMinHeight > 0)
            lists.minimumHeights.push_back({name, window->raisedMinHeight});
        if (const IDocsWindowContent* page = finder.PageOn(*window))
            lists.openDocPages.push_back({name, page->OpenDoc()});
    }
    // In the order in which they were opened, which the next start gives back: where windows must make way,
    // the placements take them in that order.
    for (const Window* window : workspace.OpenWindows())
        lists.openFileSizes.push_back({window->windowName, SizeToSave(*window, window->playerSetSize)});
    return lists;
}

// Records anew on the first call and whenever the layout counter has moved; otherwise the same
// list is given again. A new list replaces the old one instead of changing it, so whoever still
// holds an earlier one sees it unaltered.
std::shared_ptr<const WindowLists> WindowListCache::Take(const Workspace& workspace) {
    if (!lists || layoutSeen != workspace.Changes().layout) {
        finder.Prune();
        lists = std::make_shared<const WindowLists>(RecordWindows(workspace, finder));
        layoutSeen = workspace.Changes().layout;
    }
    return lists;
}

// The screen size and canvas scale go along so that IsThisScreen can later tell whether the zoom
// and offset still fit.
SavedView ViewOf(const Workspace& workspace) {
    return {workspace.ZoomFactor(), workspace.view.FarmOffset(), ScreenSize(), workspace.view.CanvasScale()};
}

// The counterpart of ViewFromAnotherScreen: a saved view that makes sense comes out of exactly one
// of the two, and one that does not comes out of neither.
std::optional<SavedView> ViewForThisScreen(const std::optional<SavedView>& saved, float canvasScale) {
    if (MakesSense(saved) && IsThisScreen(*saved, canvasScale))
        return saved;
    return std::nullopt;
}

std::optional<SavedView> ViewFromAnotherScreen(const std::optional<SavedView>& saved, float canvasScale) {
    if (MakesSense(saved) && !IsThisScreen(*saved, canvasScale))
        return saved;
    return std::nullopt;
}

// Expects a view that passed MakesSense, as those from ViewFromAnotherScreen have, because it
// divides by the shorter side.
void TurnFromAnotherScreen(Workspace& workspace, const SavedView& left) {
    // A record that did not keep the scale came from this device, turned or resized.
    const float canvasScale = left.canvasScale > 0 ? left.canvasScale : workspace.view.CanvasScale();
    const float shorterSide = std::min(left.screenSize.x, left.screenSize.y);
    // A scale of 2 and a zoom of 1.5 on a screen of 1080 by 1920 make 3 pixels per unit, or about
    // 0.0028 for each pixel of the shorter side. The flag says whether both screens draw at one
    // scale; without a saved scale the current one is compared with itself, so it is true.
    workspace.TurnFrom({left.screenSize, left.farmOffset, canvasScale * left.zoom / shorterSide},
                       IsSameScale(canvasScale, workspace.view.CanvasScale()));
}

// Gives back the names of the windows that the record has no usable position for, in their opening
// order. The steps build on each other: windows must be open to be arranged, and docked before
// they are stacked.
std::vector<std::string> RestoreWindows(Workspace& workspace, OpenSlot& slot) {
    // Without a record an empty one is used: the slot's code still opens, and each window counts
    // as without a place.
    const SaveGame save = slot.record.value_or(SaveGame());
    OpenWindows(workspace, slot, save);
    std::vector<std::string> opened;
    // RecordWindows lists the sizes in opening order, so their names give that order back.
    // OpenWindows itself went by the slot, with the pages last.
    for (const Pair<Vec2>& size : save.openFileSizes)
        opened.push_back(size.key);
    workspace.ReorderOpenWindows(opened);
    ArrangeWindows(workspace, save);
    std::vector<std::string> withoutPlace;
    for (const Window* window : workspace.OpenWindows()) {
        // Asks for a value rather than just a name, so a position that does not hold counts as
        // none.
        if (!FindValue(save.openFilePositions, window->windowName))
            withoutPlace.push_back(window->windowName);
    }
    StackAsSaved(workspace, save, withoutPlace);
    return withoutPlace;
}

} // namespace qeld
