/*
 * Hashes bytes with SHA-256 and draws random bytes and GUIDs, using libsodium.
 */
#include "engine/base/crypto.h"

#include "engine/base/sha256_extensions.h"

#include <fmt/format.h>
#include <sodium.h>

#include <stdexcept>

namespace qeld::engine {

std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> bytes) {
    // An empty result falls through to libsodium's own hash below.
    if (const auto digest = detail::Sha256WithExtensions(bytes))
        return *digest;
    std::array<std::uint8_t, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), bytes.data(), bytes.size());
    return digest;
}

void FillSecureRandom(std::span<std::uint8_t> bytes) {
    // Runs once, even when threads race here; sodium_init gives 1 if it had already run.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("The system has no secure random source.");
    if (!bytes.empty())
        randombytes_buf(bytes.data(), bytes.size());
}

std::string NewGuid() {
    std::array<std::uint8_t, 16> bytes{};
    FillSecureRandom(bytes);
    // The marks of a random GUID: version 4, variant 1.
    bytes[6] = (bytes[6] & 0x0F) | 0x40;
    // Keeps the low six bits: 0xFF becomes 0xBF.
    bytes[8] = (bytes[8] & 0x3F) | 0x80;
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

} // namespace qeld::engine
