/*
 * Turns bytes into a hexadecimal SHA-256 text, and derives from that one function both a player's
 * key and the name a player's document is stored under.
 */
#include "cloudsave/records/payload_hash.h"

#include "engine/base/crypto.h"

namespace qeld::cloudsave {

std::string PayloadHashOf(std::span<const std::uint8_t> bytes) {
    static constexpr std::string_view HEX_DIGITS = "0123456789abcdef";
    const auto digest = engine::Sha256(bytes);
    std::string text(digest.size() * 2, '0');
    // Each byte gives two digits, high half first: 0xA7 fills positions 2i and 2i + 1 with "a7".
    for (std::size_t i = 0; i < digest.size(); ++i) {
        text[2 * i] = HEX_DIGITS[digest[i] >> 4];
        text[2 * i + 1] = HEX_DIGITS[digest[i] & 0xF];
    }
    return text;
}

std::string PayloadHashOf(const SharedBytes& payload) {
    if (!payload)
        throw ArgumentError::Missing("payload");
    return PayloadHashOf(std::span<const std::uint8_t>(*payload));
}

namespace players {

std::optional<std::string> KeyOf(std::string_view playerId) {
    if (playerId.empty())
        return std::nullopt;
    return PayloadHashOf(std::span(reinterpret_cast<const std::uint8_t*>(playerId.data()), playerId.size()));
}

std::string SavedGameName(std::string_view documentName, std::string_view playerKey) {
    std::string name(documentName);
    name += NAME_SEPARATOR;
    // A key shorter than the limit is taken whole, since `substr` stops at the end.
    name += playerKey.substr(0, NAME_FINGERPRINT_LENGTH);
    return name;
}

} // namespace players
} // namespace qeld::cloudsave
