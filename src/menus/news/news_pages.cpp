/*
 * Turns the news folders into pages to read and into places for their windows. FindAll gathers the
 * metadata of the markdown files, keyed by strings, and ToOpen, IndexPage and FollowUp choose from
 * that list or write it out. They hand back pointers into the caller's list, which has to outlive
 * them unchanged. The rest is geometry that moves no window itself: a Placement holds the top left
 * corner with y negative below the container's top, while in a Rect y grows upwards, so that max.y
 * is the top.
 */
#include "menus/news/news_pages.h"

#include "engine/base/text/strings.h"
#include "engine/base/text/unicode.h"

#include <algorithm>
#include <charconv>

namespace qeld::news {
namespace {

constexpr std::string_view FALLBACK_LANGUAGE = "EN";
constexpr std::string_view EXTENSION = ".md";
constexpr float MAXIMIZED_MARGIN = 50;
constexpr engine::Vec2 CORNER_SIZE{250, 150};
constexpr float CORNER_MARGIN = 20;
constexpr float SIDE_LEFT = 375;
// What a side window leaves free of the container: of the 450 in width, 375 lie to its left and 75
// to its right; the 150 in height are halved above and below.
constexpr engine::Vec2 SIDE_ROOM{450, 150};

std::string_view LastPart(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string Folder(std::string_view language) {
    return "news/" + std::string(language);
}

namespace {

void AddPages(const Shelf& shelf, std::string_view language, Scan& scan) {
    const std::string folder = Folder(language);
    for (const std::string& file : shelf.files(folder)) {
        // Pages are told apart by file name without the folder, so a file that was already added
        // from the translation keeps its English namesake out.
        const bool known = std::ranges::any_of(
            scan.pages, [&](const Metadata& page) { return Value(page, FILE_PATH) == file; });
        if (!file.ends_with(EXTENSION) || known)
            continue;
        Metadata page;
        ProcessMetadata(shelf.read(folder + "/" + file), &page);
        // Set after the file's own metadata was read, so that these three keys hold where the page
        // really came from, whatever the file says.
        page[std::string(FILE_NAME)] = engine::ToUtf16(file.substr(0, file.size() - EXTENSION.size()));
        page[std::string(FILE_PATH)] = engine::ToUtf16(file);
        page[std::string(FILE_FOLDER)] = engine::ToUtf16(folder);
        scan.pages.push_back(std::move(page));
    }
}

} // namespace

Scan FindAll(const Shelf& shelf, std::string_view language) {
    Scan scan{.language = std::string(language)};
    if (!shelf.exists(Folder(scan.language))) {
        // Without any news the scan comes back empty, with the fallback as its language.
        scan.language = FALLBACK_LANGUAGE;
        if (!shelf.exists(Folder(scan.language)))
            return scan;
    }
    // The chosen language goes first, because the first page added under a file name wins.
    AddPages(shelf, scan.language, scan);
    // News written after a translation shows in English until it is translated too.
    if (scan.language != FALLBACK_LANGUAGE && shelf.exists(Folder(FALLBACK_LANGUAGE)))
        AddPages(shelf, FALLBACK_LANGUAGE, scan);
    return scan;
}

std::string FolderOf(const Scan& scan, std::string_view path) {
    const auto found = std::ranges::find_if(
        scan.pages, [&](const Metadata& page) { return Value(page, FILE_PATH) == path; });
    // A page taken from the English folder keeps that folder even in a translated scan; a path
    // that the scan does not hold is looked for in the scan's language.
    return found == scan.pages.end() ? Folder(scan.language) : Value(*found, FILE_FOLDER);
}

std::string Value(const Metadata& page, std::string_view key) {
    const auto found = page.find(key);
    return found == page.end() ? std::string() : engine::ToUtf8(found->second);
}

float Number(const Metadata& page, std::string_view key) {
    const std::string text = Value(page, key);
    float number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number: "460" gives 460, while "460px", an empty text and a missing
    // key give 0, which NewWindowPlace takes as not set.
    return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

// Pinned pages open once each, and of the others only the one with the greatest name, if it is not
// in the seen set yet. An older unseen page stays closed and unmarked. What opens is added to the
// set here, so a second call with the same set does not return it again.
std::vector<const Metadata*> ToOpen(const std::vector<Metadata>& pages,
                                    std::set<std::string, std::less<>>& seen, bool firstTime) {
    std::vector<const Metadata*> open;
    const Metadata* latest = nullptr;
    for (const Metadata& page : pages) {
        const std::string name = Value(page, FILE_NAME);
        if (name.empty() || Value(page, FILE_PATH).empty())
            continue;
        const std::string type = Value(page, NEWS_TYPE);
        if (firstTime && type == TYPE_UPDATE) {
            seen.insert(name);
        } else if (type == TYPE_PINNED) {
            if (seen.insert(name).second)
                open.push_back(&page);
        } else if (!latest || name > Value(*latest, FILE_NAME)) {
            latest = &page;
        }
    }
    // On the first start the latest page is neither opened nor marked, so it can still open at a
    // later one.
    if (!firstTime && latest && seen.insert(Value(*latest, FILE_NAME)).second)
        open.push_back(latest);
    return open;
}

std::u16string IndexPage(const std::vector<Metadata>& pages, std::u16string_view heading) {
    std::vector<const Metadata*> newestFirst;
    for (const Metadata& page : pages) {
        if (!Value(page, FILE_PATH).empty())
            newestFirst.push_back(&page);
    }
    // Names that differ only in case count as equal and keep the order of the scan.
    std::ranges::stable_sort(newestFirst, [](const Metadata* a, const Metadata* b) {
        return engine::ToLower(Value(*a, FILE_NAME)) > engine::ToLower(Value(*b, FILE_NAME));
    });
    std::u16string text =
        u"<meta windowType=side windowWidth=460 windowHeight=400>\n# " + std::u16string(heading) + u"\n";
    for (const Metadata* page : newestFirst) {
        std::string title = Value(*page, TITLE);
        if (title.empty())
            title = Value(*page, TITLEBAR);
        if (title.empty())
            title = Value(*page, FILE_NAME);
        text += engine::ToUtf16("[" + title + "](" + Value(*page, FILE_PATH) + ")\n");
    }
    return text;
}

const Metadata* FollowUp(const std::vector<Metadata>& pages, const Metadata& closed,
                         std::string_view closedPage) {
    const std::string next = Value(closed, OPEN_ON_CLOSE);
    // A page that names itself as its successor would otherwise come back each time it is closed.
    if (next.empty() || next == closedPage)
        return nullptr;
    // The value is matched against the last part of the path, so it has to include the extension.
    const auto found = std::ranges::find_if(
        pages, [&](const Metadata& page) { return LastPart(Value(page, FILE_PATH)) == next; });
    return found == pages.end() ? nullptr : &*found;
}

Placement NewWindowPlace(const Metadata& page, engine::Vec2 container) {
    const std::string type = engine::ToLower(Value(page, WINDOW_TYPE));
    const float width = Number(page, WINDOW_WIDTH);
    const float height = Number(page, WINDOW_HEIGHT);
    const auto orDefault = [](float wanted, float fallback) { return wanted > 0 ? wanted : fallback; };
    if (type == "maximized") {
        // The margins come off a size that the page asks for too: a width of 460 gives a window
        // 360 wide.
        const engine::Vec2 size(orDefault(width, container.x) - 2 * MAXIMIZED_MARGIN,
                                orDefault(height, container.y) - 2 * MAXIMIZED_MARGIN);
        return {{MAXIMIZED_MARGIN, -MAXIMIZED_MARGIN}, size};
    }
    if (type == "corner") {
        const engine::Vec2 size(orDefault(width, CORNER_SIZE.x), orDefault(height, CORNER_SIZE.y));
        // Bottom right: in a container of 1000 by 800 the default size lands at 730, -630, which
        // leaves 20 to the right and below.
        return {{container.x - CORNER_MARGIN - size.x, -(container.y - CORNER_MARGIN - size.y)}, size};
    }
    const engine::Vec2 size(orDefault(width, container.x - SIDE_ROOM.x),
                            orDefault(height, container.y - SIDE_ROOM.y));
    return {{SIDE_LEFT, -(container.y - size.y) / 2}, size};
}

// The page gives the bottom right corner of its window, from which the top left is derived: 900,
// -700 with a size of 300 by 200 gives 600, -500. No defaults apply, so a missing size is 0.
Placement PinnedPlace(const Metadata& page) {
    const engine::Vec2 size(Number(page, WINDOW_WIDTH), Number(page, WINDOW_HEIGHT));
    return {{Number(page, WINDOW_X) - size.x, Number(page, WINDOW_Y) + size.y}, size};
}

namespace {

// The widest stretch of the room's width that none of the rectangles reaches into.
engine::Vec2 WidestFreeColumn(const engine::Rect& room, std::span<const engine::Rect> taken) {
    // Sweeps from left to right over the rectangles' widths. In a room from 0 to 1000 with 300 to
    // 500 and 400 to 600 taken, the free stretches are 0 to 300 and 600 to 1000, and the second
    // wins. Of equal ones the leftmost stays, and a room without a gap gives a width of 0.
    std::vector<engine::Vec2> spans;
    for (const engine::Rect& rect : taken)
        spans.emplace_back(rect.min.x, rect.max.x);
    std::ranges::sort(spans, {}, [](engine::Vec2 span) { return span.x; });
    engine::Vec2 widest(room.min.x, room.min.x);
    float left = room.min.x;
    const auto consider = [&](float right) {
        if (right - left > widest.y - widest.x)
            widest = {left, right};
    };
    for (const engine::Vec2& span : spans) {
        consider(std::min(span.x, room.max.x));
        // The maximum matters where a narrow rectangle lies within a wider one: the sweep must not
        // step back to its right edge.
        left = std::max(left, span.y);
    }
    consider(room.max.x);
    return widest;
}

bool CoversAny(const engine::Rect& rect, std::span<const engine::Rect> rects) {
    return std::ranges::any_of(rects, [&](const engine::Rect& other) { return rect.Overlaps(other); });
}

// Steps the window down below the lowest of the title bars that it covers, until it covers none.
engine::Rect BelowTheTitleBars(const engine::Rect& room, const engine::Rect& window, float minHeight,
                               float gap, std::span<const engine::Rect> controls,
                               std::span<const engine::Rect> titleBars) {
    const auto covered = [&](const engine::Rect& rect) {
        return std::ranges::count_if(titleBars, [&](const engine::Rect& bar) { return rect.Overlaps(bar); });
    };
    // The best step so far is kept apart from the current one, as a step may land on further title
    // bars and still lead to a clear place below them.
    engine::Rect best = window;
    auto fewest = covered(window);
    engine::Rect step = window;
    while (fewest > 0) {
        float top = step.max.y;
        for (const engine::Rect& bar : titleBars) {
            if (step.Overlaps(bar))
                top = std::min(top, bar.min.y - gap);
        }
        // The window shrinks to stay above the room's bottom, though not below its least height.
        // With the room's bottom at 0, a gap of 10 and a lowest covered bar at 280, a window 400
        // high gets its top at 270 and a height of 260.
        const float height = std::max(std::min(window.Height(), top - gap - room.min.y), minHeight);
        // Each step must go down, which also ends the loop; one that would leave the room is
        // dropped for the best so far.
        if (top >= step.max.y || top - height < room.min.y)
            break;
        step = {{step.min.x, top - height}, {step.max.x, top}};
        if (CoversAny(step, controls))
            break;
        if (const auto count = covered(step); count < fewest) {
            best = step;
            fewest = count;
        }
    }
    return best;
}

} // namespace

std::optional<engine::Rect> ClearOfTheTitle(const engine::Rect& room, const engine::Rect& window,
                                            engine::Vec2 minSize, float gap,
                                            std::span<const engine::Rect> controls,
                                            std::span<const engine::Rect> others,
                                            std::span<const engine::Rect> titleBars) {
    const auto covers = [&](const engine::Rect& rect) { return CoversAny(rect, controls); };
    if (!covers(window))
        return BelowTheTitleBars(room, window, minSize.y, gap, controls, titleBars);
    // The gap is kept on both sides of the column: 600 to 1000 with a gap of 10 becomes 610 to
    // 990.
    const engine::Vec2 column = WidestFreeColumn(room, controls) + engine::Vec2(gap, -gap);
    const float width = std::min(window.Width(), column.y - column.x);
    // No column is wide enough, and the caller gets no place at all.
    if (width < minSize.x)
        return std::nullopt;
    const float height = std::max(std::min(window.Height(), room.Height()), minSize.y);
    // Beside the title's middle, on the side of the column.
    const float left = column.x < window.min.x ? column.y - width : column.x;
    float top = std::min(window.max.y, room.max.y - gap);
    for (const engine::Rect& other : others) {
        // Goes below another window in the way only where the full height still fits under it;
        // otherwise the two overlap.
        const bool sameColumn = other.min.x < left + width && other.max.x > left;
        if (sameColumn && other.max.y > top - height && other.min.y < top &&
            other.min.y - gap - height >= room.min.y)
            top = other.min.y - gap;
    }
    return BelowTheTitleBars(room, {{left, top - height}, {left + width, top}}, minSize.y, gap, controls,
                             titleBars);
}

// Returns the shift that brings a strayed window back, zero on an axis that needs none. The top
// edge must lie within the container, at least the margin above its bottom, while the lower part
// may hang out. Sideways a strip as wide as the margin is enough: with a container from 0 to 1000
// and a margin of 50, a window starting at 980 moves by -30.
engine::Vec2 KeepInView(const engine::Rect& container, const engine::Rect& window, float margin) {
    engine::Vec2 shift(0);
    const float top = window.max.y;
    if (top > container.max.y)
        shift.y = container.max.y - top;
    else if (container.min.y > top - margin)
        shift.y = container.min.y + margin - top;
    if (window.min.x + margin > container.max.x)
        shift.x = container.max.x - margin - window.min.x;
    else if (container.min.x > window.max.x - margin)
        shift.x = container.min.x + margin - window.max.x;
    return shift;
}

} // namespace qeld::news
