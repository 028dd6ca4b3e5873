/*
 * Packs text into length-prefixed frames and unpacks them, taking each value apart by shifts so
 * that the machine's own byte order plays no part.
 */
#include "platform/companion/stream_string.h"

#include <algorithm>

namespace qeld {
namespace {

constexpr size_t LONGEST_PAYLOAD = 0xFFFF;

} // namespace

std::string FrameOfText(std::u16string_view text) {
    std::string payload;
    for (const char16_t unit : text) {
        payload += static_cast<char>(unit & 0xFF);
        payload += static_cast<char>(unit >> 8);
    }
    payload.resize(std::min(payload.size(), LONGEST_PAYLOAD));
    // The text "1" is the unit 0x0031, so its frame is 00 02 31 00.
    std::string frame{static_cast<char>(payload.size() >> 8), static_cast<char>(payload.size() & 0xFF)};
    return frame + payload;
}

std::optional<ReadFrame> TextOfFrame(std::string_view bytes) {
    if (bytes.size() < 2)
        return std::nullopt;
    const size_t length = static_cast<std::uint8_t>(bytes[0]) << 8 | static_cast<std::uint8_t>(bytes[1]);
    if (bytes.size() < 2 + length)
        return std::nullopt;
    ReadFrame frame{{}, 2 + length};
    // An odd last byte, as a frame cut at 65,535 bytes has, is left out of the text but counted in
    // the size.
    for (size_t i = 2; i + 1 < 2 + length; i += 2)
        frame.text += static_cast<char16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                            static_cast<std::uint8_t>(bytes[i + 1]) << 8);
    return frame;
}

} // namespace qeld
