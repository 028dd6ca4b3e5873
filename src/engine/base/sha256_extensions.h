#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// SHA-256 on the processor's own hash instructions, where it has them: several times faster than the
// portable rounds for the small payloads and envelopes that the cloud save fingerprints over and over.
namespace qeld::engine::detail {

// None where the processor lacks the instructions.
std::optional<std::array<std::uint8_t, 32>> Sha256WithExtensions(std::span<const std::uint8_t> bytes);

} // namespace qeld::engine::detail
