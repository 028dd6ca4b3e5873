#pragma once

#include "engine/base/event.h"
#include "engine/text/font.h"
#include "engine/text/typeface.h"

#include <optional>

namespace qeld::engine {

using FaceId = std::uint8_t;

// The faces behind the fonts, opened on first use and kept for the life of the process. Main thread only.
class FontLibrary {
public:
    static FontLibrary& Shared();

    // The face that draws a character: the font's own when it can, else the first fallback that can.
    FaceId FaceFor(char32_t character, Font font, bool bold);
    const Typeface& Face(FaceId id);
    static FaceId PrimaryFace(Font font, bool bold);
    static FontFile FileOf(FaceId id);
    // How far a face's glyphs are raised to sit in the shared line box, in ems.
    static float BaselineShift(FaceId id);

    void SetCjkRegion(CjkRegion region);

    // Grows whenever text laid out earlier would now get other glyphs.
    int Revision() const { return revision; }
    // Quads made earlier are out of date: the revision grew, or the glyph atlas was emptied.
    Event<> changed;

private:
    std::vector<std::unique_ptr<Typeface>> faces;
    CjkRegion cjkRegion = CjkRegion::SimplifiedChinese;
    int revision = 0;
};

} // namespace qeld::engine
