#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace qeld::engine {

std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> bytes);

void FillSecureRandom(std::span<std::uint8_t> bytes);

// A random GUID as 32 lower-case hexadecimal digits.
std::string NewGuid();

} // namespace qeld::engine
