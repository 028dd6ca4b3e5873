/*
 * Pins down exact results of the number helpers: casts and rounding, Euler angles, curves, seeded
 * random numbers, noise and SHA-256. Most tests compare with values worked out beforehand, while
 * the last compares two ways of hashing the same bytes.
 */
#include "engine/base/crypto.h"
#include "engine/base/math/curve.h"
#include "engine/base/math/noise.h"
#include "engine/base/math/random.h"
#include "engine/base/sha256_extensions.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sodium.h>

#include <vector>

namespace qeld::engine {
namespace {

TEST(Math, CastsSaturateAndRoundingGoesToEven) {
    EXPECT_EQ(SaturatingCast(1e300), INT32_MAX);
    EXPECT_EQ(SaturatingCast(NAN), INT32_MIN);
    // 0x1p63 is one more than INT64_MAX, the first double too large for the type.
    EXPECT_EQ(SaturatingCast<std::int64_t>(0x1p63), INT64_MAX);
    EXPECT_EQ(RoundToInt(2.5), 2);
    // A tie goes to the even neighbour: 2.5 to 2, -3.5 to -4.
    EXPECT_EQ(RoundToInt(-3.5), -4);
}

TEST(Math, EulerAnglesTurnTheDocumentedWayAndReadBack) {
    EXPECT_LT(glm::distance(FromEuler({0, 0, 90}) * Vec3(0, 1, 0), Vec3(-1, 0, 0)), 1e-5f);
    // Angles read back from 0 up to 360, so the -10 put in returns as 350.
    EXPECT_LT(glm::distance(ToEuler(FromEuler({-10, 170, 30})), Vec3(350, 170, 30)), 1e-3f);
}

TEST(Curve, FollowsItsTangentsAndWraps) {
    Curve curve = Curve::Linear(1, 0, 3, 4);
    // The line climbs from 0 at time 1 to 4 at time 3, thus 2 per unit: half a unit in, it stands
    // at 1.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(9), 4);
    curve.wrap = Curve::Wrap::PingPong;
    // Half a unit past the end folds back to time 2.5, where the line gives (2.5 - 1) * 2 = 3.
    EXPECT_FLOAT_EQ(curve.Evaluate(3.5f), 3);
    EXPECT_EQ(Curve().Evaluate(1), 0);
}

// Seeded farms rest on these numbers: the first is the top half of SplitMix64's published first output.
TEST(Random, GivesTheSameNumbersEverywhere) {
    Random random(0);
    // The 64-bit operand keeps the sum from wrapping in 32 bits: the result is 0x6220A838.
    EXPECT_EQ(random.Next(INT32_MIN, INT32_MAX), 0xE220A838 + std::int64_t{INT32_MIN});
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_THROW(random.Next(2, 1), std::invalid_argument);
}

TEST(Noise, IsSmoothAndSpansItsRange) {
    float lowest = 0, highest = 0;
    for (double x = -50; x < 50; x += 0.01) {
        const float flat = SimplexNoise(7, x, x * 0.37), deep = SimplexNoise(7, x, x * 0.37, -x * 0.61);
        ASSERT_NEAR(flat, SimplexNoise(7, x + 0.001, x * 0.37), 0.02);
        ASSERT_NEAR(deep, SimplexNoise(7, x + 0.001, x * 0.37, -x * 0.61), 0.02);
        lowest = std::min({lowest, flat, deep});
        highest = std::max({highest, flat, deep});
    }
    EXPECT_LT(lowest, -0.8);
    EXPECT_GT(highest, 0.8);
    EXPECT_NE(SimplexNoise(7, 0.3, 0.4), SimplexNoise(8, 0.3, 0.4));
}

TEST(Crypto, HashesTheStandardExample) {
    const std::uint8_t abc[] = {'a', 'b', 'c'};
    EXPECT_TRUE(fmt::format("{:02x}", fmt::join(Sha256(abc), "")).starts_with("ba7816bf8f01cfea"));
}

// The processor's hash instructions, where it has them, give the portable digest at every length around
// the block and padding edges.
TEST(Crypto, HashInstructionsAgreeWithThePortableRounds) {
    std::vector<std::uint8_t> bytes(1100);
    // Each byte differs by 200, modulo 256, from the one 64 places earlier, so neighbouring blocks
    // are never alike and a mix-up of blocks changes the digest.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 131 + (i >> 3));
    // Takes each length up to 200, then strides of 97, the last being 1073.
    for (std::size_t length = 0; length <= bytes.size(); length += length < 200 ? 1 : 97) {
        const std::span<const std::uint8_t> input(bytes.data(), length);
        const auto fast = detail::Sha256WithExtensions(input);
        if (!fast)
            GTEST_SKIP() << "This processor has no hash instructions.";
        std::array<std::uint8_t, crypto_hash_sha256_BYTES> portable{};
        crypto_hash_sha256(portable.data(), input.data(), input.size());
        ASSERT_EQ(*fast, portable) << length << " bytes";
    }
}

} // namespace
} // namespace qeld::engine
