#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qeld {

// One message of the companion channel: two bytes of length, high byte first, then the text in UTF-16
// little-endian. A text longer than 65,535 bytes is cut.
std::string FrameOfText(std::u16string_view text);
// The text of a whole frame at the start of `bytes`, and how many bytes it took; none while incomplete.
struct ReadFrame {
    std::u16string text;
    size_t size = 0;
};
std::optional<ReadFrame> TextOfFrame(std::string_view bytes);

} // namespace qeld
