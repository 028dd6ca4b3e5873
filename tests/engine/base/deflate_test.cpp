#include "engine/base/deflate.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace qeld::engine {
namespace {

std::vector<std::uint8_t> BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> Noise(std::size_t count) {
    std::mt19937 random(7);
    std::vector<std::uint8_t> bytes(count);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    return bytes;
}

TEST(Deflate, RoundTripsTextNoiseAndNothing) {
    std::string farm;
    for (int i = 0; i < 5000; ++i)
        farm += "{\"cell\":" + std::to_string(i % 17) + ",\"crop\":\"grass\"},";
    const auto first = DeflateRaw(BytesOf(farm));
    for (const auto& bytes : {BytesOf(farm), Noise(300'000), std::vector<std::uint8_t>{}}) {
        const auto stream = DeflateRaw(bytes);
        EXPECT_EQ(InflateRaw(stream, bytes.size()), bytes);
    }
    EXPECT_LT(first.size(), farm.size() / 10);
    // Streams before it leave nothing behind in the compressor.
    EXPECT_EQ(DeflateRaw(BytesOf(farm)), first);
}

TEST(Deflate, HasNoWrapper) {
    // A zlib stream would open with 0x78; a raw one of stored or fixed blocks opens with its block header.
    const auto stream = DeflateRaw(BytesOf("hay"));
    ASSERT_FALSE(stream.empty());
    EXPECT_NE(stream[0], 0x78);
    // The fixed-code form of "hay" as written by hand: BFINAL 1, BTYPE 01.
    EXPECT_EQ(InflateRaw(std::vector<std::uint8_t>{0xcb, 0x48, 0xac, 0x04, 0x00}, 16), BytesOf("hay"));
}

TEST(Deflate, RefusesDamagedCutAndOversizedStreams) {
    const auto bytes = BytesOf(std::string(10'000, 'a') + "tail");
    const auto stream = DeflateRaw(bytes);

    auto cut = stream;
    cut.resize(cut.size() / 2);
    EXPECT_THROW(InflateRaw(cut, bytes.size()), InflateError);
    EXPECT_THROW(InflateRaw(std::vector<std::uint8_t>{0xff, 0xff, 0xff}, 100), InflateError);
    EXPECT_THROW(InflateRaw({}, 100), InflateError);
    EXPECT_THROW(InflateRaw(stream, bytes.size() - 1), InflateError);
    EXPECT_EQ(InflateRaw(stream, bytes.size()).size(), bytes.size());
}

} // namespace
} // namespace qeld::engine
