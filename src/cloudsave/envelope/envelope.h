#pragma once

#include "cloudsave/records/save_records.h"

#include <cstdint>
#include <optional>
#include <string>

// The form of every version that the library writes to a store.
//
//     offset  size  content
//     0       4     "IVRO"
//     4       1     format version: written as 1, 0 reads like 1, above 1 is refused
//     5       1     flags: bit 0 set when the payload part is raw DEFLATE; other bits are ignored
//     6       2     header length H, little-endian, 1 to 65,535
//     8       H     the header: one flat JSON object in UTF-8
//     8 + H   rest  the payload part, compressed only when that made it shorter
//
// The header lets another device judge a version (who wrote it, when, how far the player got, which
// playthrough and save format) without understanding the game's payload, and its fingerprint proves that
// the payload arrived whole. Every way a version can be unreadable is a CloudSaveException: nothing is
// repaired or guessed. All functions are pure and may run on any thread.
namespace qeld::cloudsave {

struct CloudSaveEnvelopeHeader {
    std::optional<std::string> installId;
    std::optional<std::string> deviceName;
    // The zero date when the header states none that can be read.
    engine::UtcTime writtenAtUtc;
    std::optional<std::string> payloadHash;
    CloudSaveHints hints;
    std::optional<engine::UtcTime> playthroughStartedUtc;
    std::int32_t saveVersion = 0;

    bool operator==(const CloudSaveEnvelopeHeader&) const = default;
};

struct CloudSaveEnvelope {
    CloudSaveEnvelopeHeader header;
    // Uncompressed.
    SharedBytes payload;
};

namespace envelope {

constexpr std::uint8_t FORMAT_VERSION = 1;
constexpr std::size_t PREFIX_LENGTH = 8;
constexpr std::uint8_t COMPRESSED_FLAG = 1;
constexpr std::size_t MAX_HEADER_BYTES = 65535;
// Far above any payload a game may write, so that a few hostile bytes cannot inflate to gigabytes.
constexpr std::size_t MAX_INFLATED_BYTES = 64 * 1024 * 1024;

// A missing payload is an argument error; a header past 65,535 bytes a CloudSaveException.
ByteBuffer Wrap(const SharedBytes& payload, const CloudSaveEnvelopeHeader& header);
// The header and the payload, the payload proven against the header's fingerprint.
CloudSaveEnvelope Unwrap(std::span<const std::uint8_t> bytes);
// Unwrap of a shared buffer. A sync opens the same few versions again and again, on every device, so each
// thread keeps the last few small envelopes it opened by their buffer, which never changes once shared.
CloudSaveEnvelope Open(const SharedBytes& bytes);
// Neither inflates nor checks the payload.
CloudSaveEnvelopeHeader ReadHeader(std::span<const std::uint8_t> bytes);
// ReadHeader(bytes).payloadHash, failing as it does, without judging the rest of the header.
std::optional<std::string> ReadPayloadHash(std::span<const std::uint8_t> bytes);
// Written by a build newer than one that writes `saveVersion`. Bytes that are merely unreadable are not.
bool NeedsANewerBuild(std::span<const std::uint8_t> bytes, std::int32_t saveVersion);

// The header's JSON, as Wrap writes it.
std::string HeaderJson(const CloudSaveEnvelopeHeader& header);

} // namespace envelope
} // namespace qeld::cloudsave
