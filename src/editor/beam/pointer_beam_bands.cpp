/*
 * Works out where on the screen the pointer lies over text, in two stages: add bands, then cut
 * away what covers them. Collect goes through the open windows, or just the active fullscreen one.
 * AddWindow gathers a window's text through AddText or AddDocs, then cuts higher windows, error
 * notices and other objects out of the bands it has added. The tooltip is cut last, from the bands
 * of all windows at once. The scratch lists are shared between these steps, so each step clears a
 * list before filling it.
 */
#include "editor/beam/pointer_beam_bands.h"

#include "editor/explain/code_error_display.h"
#include "editor/field/code_input_field.h"
#include "editor/window/code_view.h"
#include "editor/window/code_window.h"
#include "engine/canvas/draw/label.h"
#include "engine/canvas/events/raycast.h"
#include "engine/canvas/rect_clip.h"
#include "engine/canvas/widgets/scroll_view.h"
#include "engine/device/device.h"
#include "ui/input/game_input.h"
#include "ui/input/pointer_beam.h"
#include "workspace/errors/error_popup.h"
#include "workspace/tooltip/tooltip.h"
#include "workspace/window/window.h"
#include "workspace/window/window_content.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <ranges>

namespace qeld {
namespace {

using engine::Rect;
using engine::Vec2;

// The transform may flip an axis, which would swap the corners, so they are sorted again into a
// least and a greatest.
Rect ScreenRect(const engine::RectTransform& rect, const Rect& local) {
    const Vec2 a = rect.ToWorld(local.min);
    const Vec2 b = rect.ToWorld(local.max);
    return {glm::min(a, b), glm::max(a, b)};
}

Rect ScreenRect(const engine::RectTransform& rect) {
    return ScreenRect(rect, rect.LocalRect());
}

// Empty when the two do not overlap.
Rect Clip(const Rect& a, const Rect& b) {
    return PointerBeam::TryClip(a, b).value_or(Rect{});
}

bool IsRunning(const engine::Component* component) {
    return component && component->IsActiveAndEnabled();
}

bool InsideAnyWindow(const engine::Object& object) {
    return object.GetInParents<Window>() != nullptr;
}

// The upper edges are excluded, so a point on the edge that two bands share belongs to just one of
// them.
bool Contains(const Rect& band, Vec2 point) {
    return point.x >= band.min.x && point.x < band.max.x && point.y >= band.min.y && point.y < band.max.y;
}

// Widens the drawn cell to the advance, so the space beside a glyph counts too: an origin of 10, a
// cell from 11 to 17 and an xAdvance of 19 give 10 to 19.
PointerBeam::Character CharacterOf(const engine::CharacterInfo& info) {
    return {.left = std::min(info.origin, info.Cell().min.x),
            .right = std::max(info.Cell().max.x, info.xAdvance),
            .visible = info.isVisible};
}

} // namespace

bool PointerBeamBands::CodeWindowTakesBeam(const CodeWindow& codeWindow) {
    return codeWindow.IsEditFullscreen() || codeWindow.IsFloatingEdit();
}

bool PointerBeamBands::PopupOverText(const Workspace& workspace) {
    return IsOpen(workspace.overlays.codeCompleter.Get()) || IsOpen(workspace.overlays.searchBox.Get());
}

void PointerBeamBands::Collect(const Workspace& workspace, std::vector<Rect>& bands) {
    // Cleared first, so each early return below leaves no bands rather than those of an earlier
    // call.
    bands.clear();
    if (!workspace.IsActiveAndEnabled() || PopupOverText(workspace))
        return;
    const engine::Device* device = engine::Device::Inst();
    if (!device)
        return;
    const Rect screen = Rect::FromSize(Vec2(0), Vec2(device->ScreenSize()));
    if (Window* fullscreen = Window::ActiveFullscreenWindow()) {
        AddWindow(workspace, *fullscreen, screen, bands);
    } else {
        for (const engine::Ref<Window>& window : workspace.OpenWindowRefs()) {
            if (window)
                AddWindow(workspace, *window, screen, bands);
        }
    }
    const Tooltip* tooltip = workspace.overlays.tooltip.Get();
    // CutForeignAt leaves the tooltip alone, so it is cut here, from index 0 to reach the bands of
    // all windows.
    if (!bands.empty() && tooltip && tooltip->Panel().IsVisible())
        PointerBeam::Subtract(bands, 0, ScreenRect(tooltip->Panel().container));
}

void PointerBeamBands::AddWindow(const Workspace& workspace, Window& window, const Rect& screen,
                                 std::vector<Rect>& bands) {
    if (!window.IsActiveAndEnabled() || window.IsMinimized())
        return;
    // Bands from here on belong to this window. The cuts below start at this index, since what
    // covers this window need not cover those added before it.
    const size_t first = bands.size();
    if (CodeWindow* code = window.Content<CodeWindow>()) {
        if (!CodeWindowTakesBeam(*code))
            return;
        Rect clip = Clip(screen, ScreenRect(code->CodeInput().TextViewport()));
        if (!clip.IsEmpty())
            clip = Clip(clip, ScreenRect(code->View().Scroller().GetRect()));
        if (clip.IsEmpty())
            return;
        AddText(code->View().CodeText(), clip, bands, false);
    } else if (window.Content<IDocsWindowContent>()) {
        AddDocs(window, screen, bands);
    }
    if (bands.size() == first)
        return;
    if (!window.IsFullscreen())
        CutWindowsAbove(workspace, window, bands, first);
    CutErrorPopups(workspace, window, bands, first);
    CutWhatLiesOver(workspace, bands, first);
}

void PointerBeamBands::AddDocs(Window& window, const Rect& screen, std::vector<Rect>& bands) {
    docsFields.clear();
    docsExamples.clear();
    window.Owner().AppendAllInChildren(docsFields);
    window.Owner().AppendAllInChildren(docsExamples);
    for (CodeInputField* field : docsFields) {
        // Fields within a code window are left to the loop over the examples; taking them here too
        // would add the same text twice.
        if (IsRunning(field) && !field->Owner().GetInParents<CodeWindow>())
            AddText(field->TextComponent(), screen, bands, true);
    }
    for (CodeWindow* example : docsExamples) {
        if (IsRunning(example))
            AddText(example->View().CodeText(), screen, bands, false);
    }
    docsFields.clear();
    docsExamples.clear();
}

// Adds the bands of one label in three steps: narrow the clip by each active mask above it, halve
// to the first line in the clip, then add a clipped band per line until one lies past it.
void PointerBeamBands::AddText(engine::Label& label, Rect clip, std::vector<Rect>& bands, bool mayLink) {
    if (!label.IsActiveAndEnabled())
        return;
    const engine::TextLayout& layout = label.Layout();
    if (layout.LineCount() == 0)
        return;
    for (const engine::Object* at = &label.Owner(); at; at = at->Parent()) {
        const engine::RectClip* mask = at->Get<engine::RectClip>();
        if (IsRunning(mask))
            clip = Clip(clip, ScreenRect(mask->GetRect()));
        if (clip.IsEmpty())
            return;
    }
    linkSpans.clear();
    if (mayLink)
        CollectLinkSpans(label);
    const engine::RectTransform& rect = label.GetRect();
    const int count = layout.CharacterCount();
    const int lineCount = layout.LineCount();
    // Lines run down the label, so those in the clip are found by halving, and a long text costs no
    // walk over the lines scrolled out of it.
    const auto screenBand = [&](int i) {
        const float top = layout.Line(i).ascender;
        // A line reaches down to the next ascender, and the last one to its own descender.
        // Ascenders of 0 and -20 with a last descender of -35 give 0 to -20 and -20 to -35.
        const float bottom = i + 1 < lineCount ? layout.Line(i + 1).ascender : layout.Line(i).descender;
        return ScreenRect(rect, {{0, std::min(bottom, top)}, {0, top}});
    };
    // True when later lines lie higher on the screen, as in a flipped label; the tests for before
    // and past the clip then trade sides.
    const bool runsUp = lineCount > 1 && screenBand(lineCount - 1).min.y > screenBand(0).min.y;
    const auto isBeforeClip = [&](int i) {
        const Rect height = screenBand(i);
        return runsUp ? height.max.y <= clip.min.y : height.min.y >= clip.max.y;
    };
    const auto indices = std::views::iota(0, lineCount);
    // The halving needs all lines before the clip to come first. With lines at 80 to 100, 60 to
    // 80, 40 to 60, 20 to 40 and 0 to 20 and a clip from 30 to 70, it finds the second, and the
    // loop breaks at the fifth.
    for (int i = *std::ranges::partition_point(indices, isBeforeClip); i < lineCount; ++i) {
        const engine::LineInfo line = layout.Line(i);
        // Bands of consecutive lines touch.
        const float top = line.ascender;
        const float bottom = i + 1 < lineCount ? layout.Line(i + 1).ascender : line.descender;
        if (top <= bottom)
            continue;
        const Rect height = ScreenRect(rect, {{0, bottom}, {0, top}});
        if (runsUp ? height.min.y >= clip.max.y : height.max.y <= clip.min.y)
            break;
        if (height.max.y <= clip.min.y || height.min.y >= clip.max.y)
            continue;
        lineCharacters.clear();
        for (int c = std::max(line.firstCharacter, 0); c <= std::min(line.lastCharacter, count - 1); ++c)
            lineCharacters.push_back(CharacterOf(layout.Character(c)));
        // A line of blanks has no span.
        const std::optional<PointerBeam::TextSpan> span = PointerBeam::TryTextSpan(lineCharacters);
        if (!span)
            continue;
        const std::optional<Rect> band =
            PointerBeam::TryClip(ScreenRect(rect, {{span->left, bottom}, {span->right, top}}), clip);
        if (!band)
            continue;
        // Cutting from this index on leaves earlier lines alone and still reaches every piece when
        // one link has split the band and another follows.
        const size_t index = bands.size();
        bands.push_back(*band);
        for (const LinkSpan& link : linkSpans) {
            if (link.line == i)
                PointerBeam::Subtract(bands, index,
                                      ScreenRect(rect, {{link.left, bottom}, {link.right, top}}));
        }
    }
    linkSpans.clear();
}

// Records one span for each unbroken run of link characters on a line. A link that wraps once
// gives two spans, which AddText matches to their lines by number. Two links side by side merge
// into one span, which cuts the same area.
void PointerBeamBands::CollectLinkSpans(engine::Label& label) {
    linkSpans.clear();
    // Code is never linked, so most texts need no walk.
    if (!label.Format().richText || label.Text().find(u"<link") == std::u16string::npos)
        return;
    const engine::TextLayout& layout = label.Layout();
    bool previousInLink = false;
    for (int c = 0; c < layout.CharacterCount(); ++c) {
        const bool inLink = layout.IsLinkCharacter(c);
        if (inLink) {
            const engine::CharacterInfo info = layout.Character(c);
            const PointerBeam::Character character = CharacterOf(info);
            if (previousInLink && !linkSpans.empty() && linkSpans.back().line == info.lineNumber) {
                linkSpans.back().left = std::min(linkSpans.back().left, character.left);
                linkSpans.back().right = std::max(linkSpans.back().right, character.right);
            } else {
                linkSpans.push_back({info.lineNumber, character.left, character.right});
            }
        }
        previousInLink = inLink;
    }
}

void PointerBeamBands::CutWindowsAbove(const Workspace& workspace, Window& window, std::vector<Rect>& bands,
                                       size_t first) const {
    const Window& top = window.HighestDockedParent();
    for (const engine::Ref<Window>& ref : workspace.OpenWindowRefs()) {
        Window* other = ref.Get();
        if (!other || other == &window || !other->IsActiveAndEnabled())
            continue;
        const Window& otherTop = other->HighestDockedParent();
        // Sibling order tells which window is on top just among children of one parent. Windows
        // docked together share a highest parent and do not cut one another here.
        const bool siblings = otherTop.Owner().Parent() == top.Owner().Parent();
        if (&otherTop != &top && siblings && otherTop.Owner().SiblingIndex() > top.Owner().SiblingIndex())
            PointerBeam::Subtract(bands, first, ScreenRect(other->GetRect()));
    }
}

// Every error notice belongs to a code window, which is a window's content or an example on a page, so the
// notices of the windows docked together are found without searching all that they hold.
void PointerBeamBands::CutErrorPopups(const Workspace& workspace, Window& window, std::vector<Rect>& bands,
                                      size_t first) {
    const engine::Object& group = window.HighestDockedParent().Owner();
    docsExamples.clear();
    for (const engine::Ref<Window>& ref : workspace.OpenWindowRefs()) {
        Window* member = ref.Get();
        if (!member || !member->Owner().IsInside(group))
            continue;
        if (CodeWindow* code = member->Content<CodeWindow>())
            docsExamples.push_back(code);
        else if (member->Content<IDocsWindowContent>())
            member->Owner().AppendAllInChildren(docsExamples);
    }
    for (const CodeWindow* code : docsExamples) {
        const CodeErrorDisplay* display = code->Owner().Get<CodeErrorDisplay>();
        const ErrorPopup* popup = display ? display->Notice() : nullptr;
        if (!IsRunning(popup))
            continue;
        if (const std::optional<Rect> drawn = popup->Bounds())
            PointerBeam::Subtract(bands, first, *drawn);
    }
    docsExamples.clear();
}

// Probes two points instead of the whole area: the middle of the box around this window's bands,
// and the pointer if a band is left under it. Something that covers neither point is not cut.
void PointerBeamBands::CutWhatLiesOver(const Workspace& workspace, std::vector<Rect>& bands,
                                       size_t first) const {
    if (bands.size() <= first)
        return;
    Rect box = bands[first];
    for (size_t i = first; i < bands.size(); ++i)
        box = box.Union(bands[i]);
    CutForeignAt(workspace, box.Center(), bands, first);
    const Vec2 pointer = GameInput::PointerPosition();
    for (size_t i = first; i < bands.size(); ++i) {
        if (Contains(bands[i], pointer)) {
            CutForeignAt(workspace, pointer, bands, first);
            // The cut has changed the list that this loop runs over, and one probe at the pointer
            // is enough, so the search ends.
            return;
        }
    }
}

void PointerBeamBands::CutForeignAt(const Workspace& workspace, Vec2 point, std::vector<Rect>& bands,
                                    size_t first) const {
    const engine::Object* hit = engine::Raycast(point);
    // A hit inside a window needs no cut here: it is either the text's own window or one that
    // CutWindowsAbove deals with.
    if (!hit || InsideAnyWindow(*hit))
        return;
    const Tooltip* tooltip = workspace.overlays.tooltip.Get();
    if (tooltip && tooltip->IsInsideTooltip(hit))
        return;
    if (const engine::RectTransform* rect = engine::RectOf(*hit))
        PointerBeam::Subtract(bands, first, ScreenRect(*rect));
}

} // namespace qeld
