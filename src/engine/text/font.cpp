/*
 * Maps font asset names to typefaces by exact match, and passes the East Asian region on to the
 * shared font library.
 */
#include "engine/text/font.h"

#include "engine/text/font_library.h"

namespace qeld::engine {

std::optional<Font> FontByName(std::u16string_view name) {
    if (name == u"FiraCode-Regular SDF")
        return Font::Code;
    if (name == u"Manrope SDF")
        return Font::Interface;
    return std::nullopt;
}

void SetCjkRegion(CjkRegion region) {
    FontLibrary::Shared().SetCjkRegion(region);
}

} // namespace qeld::engine
