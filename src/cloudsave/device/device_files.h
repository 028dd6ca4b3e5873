#pragma once

#include "cloudsave/device/device_records.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The byte layout of the files in which a device keeps its cloud save records.
//
//     local copy   int32 header length H > 0, little-endian; H bytes of JSON; the payload
//     owner.json   the JSON of the owner pointer alone
//     kept set     64 ASCII hex digits: the SHA-256 of everything after them; int32 H; H bytes of JSON
//                  listing each version's length and time; the versions' bytes, ending exactly with the file
//
// JSON is compact UTF-8 with every key written in a fixed order; on reading, a missing key takes its default
// and unknown keys are ignored. Readers never throw for bad data: they log why, with the texts the device
// storage is known by, and answer none, so that a damaged file reads as absent and stays for inspection.
namespace qeld::cloudsave::device_files {

constexpr int SCHEMA_VERSION = 1;
constexpr std::size_t FINGERPRINT_LENGTH = 64;
constexpr std::size_t LENGTH_BYTES = 4;

// Exactly 64 characters of 0-9 and a-f.
bool IsAFingerprint(std::string_view name);

ByteBuffer EncodeLocalCopy(const LocalCopy& copy);
// The payload must match the header's fingerprint: always in a temporary file, whose write may have been
// cut off, and in a final file whenever it names one, so that damaged bytes are never uploaded as the save.
std::optional<LocalCopy> DecodeLocalCopy(std::span<const std::uint8_t> bytes, bool fromTemporaryFile);

std::string EncodeOwnerPointer(const OwnerPointer& pointer);
std::optional<OwnerPointer> DecodeOwnerPointer(std::string_view json);

// A missing or empty list is an argument error.
ByteBuffer EncodeKeptSet(const std::vector<CloudStoreVersion>& versions);
// Whether the first 64 bytes are the fingerprint of the rest: the test for a finished temporary file.
bool CarriesItsOwnFingerprint(std::span<const std::uint8_t> bytes);
// The versions, without handles. The fingerprint of a final file is not checked.
std::optional<std::vector<CloudStoreVersion>> DecodeKeptSet(std::span<const std::uint8_t> bytes);

// "KEY.bin" for index 0, else "KEY.N.bin".
std::string KeptSetName(std::string_view playerKey, int index);
// The index of a set file name of that player: nothing or "." and digits without a leading zero, between
// the key and ".bin".
std::optional<int> TryParseKeptSet(std::string_view playerKey, std::string_view name);

} // namespace qeld::cloudsave::device_files
