#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

// Raw DEFLATE streams, with no zlib or gzip wrapper around them.
//
// Both directions hold the whole stream in memory: they serve files of a few megabytes. Inflation stops at a
// limit that the caller names, so that a few hostile bytes cannot ask for gigabytes.
namespace qeld::engine {

// Damaged or truncated input, or output beyond the limit. The message says which.
class InflateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// At zlib's default level.
std::vector<std::uint8_t> DeflateRaw(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> InflateRaw(std::span<const std::uint8_t> stream, std::size_t maxBytes);

} // namespace qeld::engine
