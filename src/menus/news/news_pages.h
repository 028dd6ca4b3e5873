#pragma once

#include "docs/markdown/metadata.h"
#include "engine/base/math/math.h"

#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qeld {

// The news that ship with the game: one markdown page per piece of news, in a folder per language, each
// declaring what it is in meta tags. Named by date, so that the newest sorts last.
namespace news {

inline constexpr std::string_view FILE_PATH = "filePath";
inline constexpr std::string_view FILE_NAME = "fileName";
// The shipped folder that the page was read from: English for a page that the language lacks.
inline constexpr std::string_view FILE_FOLDER = "fileFolder";
inline constexpr std::string_view NEWS_TYPE = "newsType";
inline constexpr std::string_view TYPE_UPDATE = "update";
inline constexpr std::string_view TYPE_PINNED = "pinned";
inline constexpr std::string_view OPEN_ON_CLOSE = "openOnClose";
inline constexpr std::string_view WINDOW_TYPE = "windowType";
inline constexpr std::string_view WINDOW_WIDTH = "windowWidth";
inline constexpr std::string_view WINDOW_HEIGHT = "windowHeight";
inline constexpr std::string_view WINDOW_X = "windowX";
inline constexpr std::string_view WINDOW_Y = "windowY";
inline constexpr std::string_view TITLEBAR = "titlebar";
inline constexpr std::string_view TITLE = "title";
// The page that lists all the others.
inline constexpr std::string_view INDEX_PAGE = "index";
inline constexpr std::string_view INDEX_WINDOW = "news_index";

// What a shipped folder offers, so that tests can hand in pages of their own.
struct Shelf {
    std::function<bool(const std::string& folder)> exists;
    std::function<std::vector<std::string>(const std::string& folder)> files;
    std::function<std::u16string(const std::string& path)> read;
};

struct Scan {
    // The language whose folder was read: English when the wanted one has none.
    std::string language;
    std::vector<Metadata> pages;
};

std::string Folder(std::string_view language);
// The pages of a language's folder in the shelf's order, then those of English that it lacks, each with its
// file name, path and folder set.
Scan FindAll(const Shelf& shelf, std::string_view language);
// The folder of the scanned page at `path`; the scan's own for any other.
std::string FolderOf(const Scan& scan, std::string_view path);

// A value of a page's meta tags, empty when it is not there.
std::string Value(const Metadata& page, std::string_view key);
// A number of the meta tags; 0 when it is missing or no number.
float Number(const Metadata& page, std::string_view key);

// What opens as the title shows: pinned pages not seen before, and, except on a first start, the newest other
// page when it is unseen. On a first start update notes count as seen. Everything it names goes into `seen`.
std::vector<const Metadata*> ToOpen(const std::vector<Metadata>& pages,
                                    std::set<std::string, std::less<>>& seen, bool firstTime);

// The index in markdown: its heading, then a link to each page, newest first.
std::u16string IndexPage(const std::vector<Metadata>& pages, std::u16string_view heading);

// The page to open when the one shown is closed, or null.
const Metadata* FollowUp(const std::vector<Metadata>& pages, const Metadata& closed,
                         std::string_view closedPage);

// Where a news window opens, in units of its container: the top left corner measured from the container's top
// left (y grows upward), and the size.
struct Placement {
    engine::Vec2 topLeft;
    engine::Vec2 size;
};
// By "windowType": "maximized" nearly fills the container, "corner" is small in the bottom right, anything
// else is a large window 375 units in from the left. "windowWidth" and "windowHeight" above 0 replace the
// type's size.
Placement NewWindowPlace(const Metadata& page, engine::Vec2 container);
// A pinned page declares its size, and in "windowX" and "windowY" where its bottom right corner lies from the
// container's. Its top left is then measured from that corner too.
Placement PinnedPlace(const Metadata& page);

// Where a news window stands clear of the title's controls, all in one space with y upward: where it is when
// that covers none of them, else in the widest column of the room that no control reaches into, `gap` from
// its sides, narrowed to it but not below `minSize`, its top as near as it can be and below the other windows
// where there is room. None where no such column is wide enough. Where it would cover any of the other
// windows' `titleBars` it steps down below them, shorter where the room ends but not below `minSize`, as far
// as it stays clear of the controls; with no place that leaves them all in reach, it takes the one that
// covers fewest.
std::optional<engine::Rect> ClearOfTheTitle(const engine::Rect& room, const engine::Rect& window,
                                            engine::Vec2 minSize, float gap,
                                            std::span<const engine::Rect> controls,
                                            std::span<const engine::Rect> others,
                                            std::span<const engine::Rect> titleBars = {});

// How far a window must move so that its top edge stays inside the container and `margin` of its top band
// shows across; both rectangles in one space with y upward.
engine::Vec2 KeepInView(const engine::Rect& container, const engine::Rect& window, float margin);

} // namespace news
} // namespace qeld
