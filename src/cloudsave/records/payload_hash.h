#pragma once

#include "cloudsave/records/bytes.h"

#include <optional>
#include <string>
#include <string_view>

// The fingerprint of a payload, and the names under which a player's data is filed.
namespace qeld::cloudsave {

// SHA-256 as 64 lower-case hexadecimal digits. Any thread may call it.
std::string PayloadHashOf(std::span<const std::uint8_t> bytes);
// A missing buffer is an argument error naming "payload".
std::string PayloadHashOf(const SharedBytes& payload);

namespace players {

constexpr std::size_t NAME_FINGERPRINT_LENGTH = 16;
constexpr char NAME_SEPARATOR = '.';

// The fingerprint of the id's UTF-8 bytes; none for an empty id, which is nobody rather than the hash of
// no bytes.
std::optional<std::string> KeyOf(std::string_view playerId);

// Where a store on which a device's players share one cloud keeps each player's document: "saves." and
// the first 16 digits of the key.
std::string SavedGameName(std::string_view documentName, std::string_view playerKey);

} // namespace players
} // namespace qeld::cloudsave
