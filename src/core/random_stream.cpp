/*
 * Supplies random numbers either from a seeded generator or from the system's secure source. A
 * RandomStream that owns a BufferedCryptoRandom sends its draws there, and otherwise to its seeded
 * generator. Secure bytes are XORed with a salted stream before use.
 */
#include "core/random_stream.h"

#include "engine/base/crypto.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <stdexcept>

namespace qeld {
namespace {

constexpr int LARGEST = std::numeric_limits<int>::max();
constexpr std::size_t SEED_SOURCE_BYTES = 16;

// Four little-endian bytes without their sign bit.
int Read31Bits(std::span<const std::uint8_t> bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | (bytes[3] & 0x7F) << 24;
}

std::int64_t UniqueSaltState(int salt) {
    static std::atomic<std::int64_t> instances = 0;
    // The instance count fills the upper 32 bits and the salt the lower ones, so equal salts still
    // give different states. The first instance with salt 7 gets 4294967303. The unsigned cast
    // keeps a negative salt from spreading into the count.
    return ++instances << 32 | static_cast<std::uint32_t>(salt);
}

} // namespace

BufferedCryptoRandom::BufferedCryptoRandom(int salt) : saltStream(UniqueSaltState(salt)) {}

int BufferedCryptoRandom::Next() {
    if (position == buffer.size()) {
        NextBytes(buffer);
        position = 0;
    }
    const int value = Read31Bits(std::span(buffer).subspan(position));
    position += sizeof(std::int32_t);
    // The largest int is lowered by one, so that NextDouble, which divides by 2147483647, stays
    // below 1.
    return std::min(value, LARGEST - 1);
}

void BufferedCryptoRandom::NextBytes(std::span<std::uint8_t> data) {
    engine::FillSecureRandom(data);
    ApplySalt(data);
}

void BufferedCryptoRandom::ApplySalt(std::span<std::uint8_t> data) {
    std::vector<std::uint8_t> salt(data.size());
    saltStream.NextBytes(salt);
    std::ranges::transform(data, salt, data.begin(), std::bit_xor<std::uint8_t>{});
}

RandomStream RandomStream::Secure(int salt) {
    RandomStream stream(0);
    stream.secure = std::make_unique<BufferedCryptoRandom>(salt);
    return stream;
}

void RandomStream::ThrowReversedRange() {
    throw std::out_of_range("The range of a random number is reversed.");
}

int RandomStream::NextSecure(int minValue, int maxValue) {
    // The width is computed in double because it may not fit an int: from -2000000000 to
    // 2000000000 it is 4000000000.
    const double offset = NextDouble() * (static_cast<double>(maxValue) - minValue);
    return static_cast<int>(minValue + static_cast<std::int64_t>(offset));
}

void RandomStream::NextBytes(std::span<std::uint8_t> data) {
    if (secure)
        secure->NextBytes(data);
    else
        seeded.NextBytes(data);
}

int JustSha256It(RandomStream& random) {
    std::array<std::uint8_t, SEED_SOURCE_BYTES> bytes{};
    random.NextBytes(bytes);
    return Read31Bits(engine::Sha256(bytes));
}

} // namespace qeld
