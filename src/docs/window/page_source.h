#pragma once

// Where the text of a documentation page comes from.
//
// A page is a file of the current language, such as "docs/home.md", or is built from the game's own texts:
// "functions/", "unlocks/", "items/", "objects/" or "grounds/", followed by a name.

#include <string>
#include <string_view>

namespace qeld {

class MainSim;

inline constexpr std::string_view HOME_DOC = "docs/home.md";
inline constexpr std::string_view OUTPUT_DOC = "docs/output.md";

// In markdown, worded for the player's farm. A page that is named after something that farm has still to
// research says so instead. Empty for a page
// that does not exist, and for a name that would leave the language's folder.
std::u16string PageText(std::string_view doc, const MainSim& farm);

// The text of the page's first heading, without its markup, for a window that shows only its header; empty
// when the page has none.
std::u16string PageHeading(std::u16string_view markdown);

// The asset folder in which the page's pictures lie.
std::string PageFolder(std::string_view doc);

} // namespace qeld
