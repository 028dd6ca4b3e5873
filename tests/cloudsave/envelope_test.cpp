/*
 * Pins the envelope that wraps a cloud save: a short binary prefix, a JSON header and a payload
 * stored raw or deflated. Fixture files hold the expected bytes for Wrap, Unwrap and ReadHeader,
 * while a small builder makes envelopes that Wrap itself would not write. Failures are compared by
 * message, since each kind of damage has its own reason. The header carries the payload's hash, so
 * a header built for one payload does not open with another.
 */
#include "cloudsave/envelope/envelope.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave_fixtures.h"
#include "engine/base/deflate.h"
#include "services/platform_result.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace qeld::cloudsave {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

constexpr std::string_view INSTALL = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

CloudSaveEnvelopeHeader PlainHeader(const SharedBytes& payload) {
    return {std::string(INSTALL), "Pixel 7", At("2026-01-02T10:00:00Z"), PayloadHashOf(payload), {}, {}, 0};
}

// Quotes, a line break, a non-ASCII letter and a control character in the texts make the JSON
// escaping part of the byte comparison.
CloudSaveEnvelopeHeader FullHeader(const SharedBytes& payload) {
    CloudSaveEnvelopeHeader header = PlainHeader(payload);
    header.deviceName = "Küchentisch";
    header.hints = {3725.5, 120, "Farm \"north\"\nwith ä field\x01"};
    header.playthroughStartedUtc = At("2025-12-24T08:30:00Z");
    header.saveVersion = 2;
    return header;
}

// 256 bytes of one repeated word, so that deflating them makes them smaller and Wrap picks the
// compressed form.
SharedBytes Hays() {
    std::string text;
    for (int i = 0; i < 64; ++i)
        text += "hay ";
    return BytesOf(text);
}

// Gives the refusal's message, or "read" when the bytes open. Other exception types pass through
// and fail the test.
std::string FailureOf(std::span<const std::uint8_t> bytes) {
    try {
        envelope::Unwrap(bytes);
    } catch (const CloudSaveException& failure) {
        return failure.what();
    }
    return "read";
}

// Lays out the four letters, the format byte 1, the flags, a two-byte little-endian header length,
// the header and the payload part. For "{}" the first eight bytes are 49 56 52 4F 01 00 02 00.
// Nothing is checked here, so flags and part must fit each other unless the test wants a broken
// envelope.
ByteBuffer Envelope(std::string_view header, std::span<const std::uint8_t> part, std::uint8_t flags = 0) {
    ByteBuffer bytes = {
        'I', 'V', 'R', 'O', 1, flags, std::uint8_t(header.size()), std::uint8_t(header.size() >> 8)};
    bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

TEST(Envelope, WritesTheHandWrittenBytes) {
    const SharedBytes hay = BytesOf("hay");
    EXPECT_EQ(envelope::Wrap(hay, PlainHeader(hay)), FixtureBytes("envelope_raw.bin"));
    const SharedBytes hays = Hays();
    EXPECT_EQ(envelope::Wrap(hays, FullHeader(hays)), FixtureBytes("envelope_compressed.bin"));
}

TEST(Envelope, ReadsTheHandWrittenBytes) {
    const auto raw = envelope::Unwrap(FixtureBytes("envelope_raw.bin"));
    EXPECT_EQ(*raw.payload, *BytesOf("hay"));
    EXPECT_EQ(raw.header, PlainHeader(BytesOf("hay")));
    const auto compressed = envelope::Unwrap(FixtureBytes("envelope_compressed.bin"));
    EXPECT_EQ(*compressed.payload, *Hays());
    EXPECT_EQ(compressed.header, FullHeader(Hays()));
    EXPECT_EQ(envelope::ReadHeader(FixtureBytes("envelope_compressed.bin")), FullHeader(Hays()));
}

TEST(Envelope, StoresRawWhatDoesNotShrink) {
    // The fixed seed gives the same noise on each run. Random bytes don't shrink when deflated,
    // and neither does an empty payload, so both must be stored with flags of 0.
    std::mt19937 random(3);
    ByteBuffer noise(4096);
    for (auto& byte : noise)
        byte = std::uint8_t(random());
    for (const SharedBytes& payload : {Share(noise), Share({})}) {
        const ByteBuffer bytes = envelope::Wrap(payload, PlainHeader(payload));
        EXPECT_EQ(bytes[5], 0);
        EXPECT_EQ(*envelope::Unwrap(bytes).payload, *payload);
    }
    EXPECT_THROW(envelope::Wrap(nullptr, {}), ArgumentError);
}

TEST(Envelope, ReadsOnlyBitZeroOfTheFlagsAndFormatZeroLikeOne) {
    ByteBuffer bytes = FixtureBytes("envelope_raw.bin");
    // 0xFE sets all flag bits except bit zero, the one that marks a compressed payload, so the
    // payload must still be read as raw.
    bytes[5] = 0xFE;
    bytes[4] = 0;
    EXPECT_EQ(*envelope::Unwrap(bytes).payload, *BytesOf("hay"));
}

TEST(Envelope, RefusesBrokenBytesWithTheirOwnReason) {
    const ByteBuffer good = FixtureBytes("envelope_compressed.bin");
    const auto changed = [&](std::size_t at, std::uint8_t value) {
        ByteBuffer bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // Loses the last four bytes of the deflated payload while the header stays whole.
    ByteBuffer cutPayload = good;
    cutPayload.resize(good.size() - 4);
    ByteBuffer flipped = good;
    flipped[good.size() - 5] ^= 0x40;
    // Bytes 6 and 7 are the header length, so this envelope claims a header of zero bytes.
    ByteBuffer noHeader = changed(6, 0);
    noHeader[7] = 0;
    // Clearing only byte 6 leaves a shorter length that is not zero, which cuts the JSON inside a
    // string; 0xFF in byte 7 claims at least 65280 bytes, more than there are. For the flipped bit
    // the expected text stops early, because such damage may show up while inflating or only in
    // the hash.
    const struct {
        ByteBuffer bytes;
        std::string_view reason;
    } cases[] = {
        {{}, "too short to be a save"},
        {ByteBuffer(good.begin(), good.begin() + 7), "too short to be a save"},
        {changed(0, 'X'), "carries no envelope"},
        {changed(4, 2), "uses save format 2 and this build reads up to 1. Update the app"},
        {noHeader, "header that does not fit its own bytes"},
        {changed(7, 0xFF), "header that does not fit its own bytes"},
        {changed(6, 0), "envelope header could not be read: A string never ends.. Treat"},
        {changed(8, ' '), "envelope header could not be read: A '{' was expected at position 1."},
        {cutPayload, "payload could not be decompressed: "},
        {flipped, "This cloud version's payload "},
    };
    for (const auto& [bytes, reason] : cases) {
        const std::string failure = FailureOf(bytes);
        EXPECT_THAT(failure, HasSubstr(reason));
        // The size test protects the read of byte 4. A newer format is left out because its
        // message advises an update of the app.
        if (bytes.size() > 4 && bytes[4] <= 1)
            EXPECT_THAT(failure, EndsWith("Treat the document as unreadable and keep the local copy."));
    }
}

TEST(Envelope, ProvesThePayloadAgainstItsFingerprint) {
    ByteBuffer bytes = FixtureBytes("envelope_raw.bin");
    bytes.back() = 'Y';
    EXPECT_THAT(FailureOf(bytes), HasSubstr("does not match the fingerprint in its own envelope header"));
    // ReadHeader does not check the payload, so the header of a damaged save can still be shown.
    EXPECT_EQ(envelope::ReadHeader(bytes).deviceName, "Pixel 7");
    // A header without a payload hash is refused like one with the wrong hash; a missing hash does
    // not switch the check off.
    const ByteBuffer unsigned_ = Envelope(R"({"writtenAtUtc":""})", std::span<const std::uint8_t>());
    EXPECT_THAT(FailureOf(unsigned_), HasSubstr("does not match the fingerprint"));
}

// Buffers met again are remembered, more buffers than are remembered each open as their own, and a buffer
// that cannot be opened fails every time.
TEST(Envelope, OpensASharedBufferAsUnwrapDoesWhetherMetBeforeOrNot) {
    std::vector<SharedBytes> payloads, envelopes;
    // Twenty payloads that differ in length and ending, from "0" up to 190 letters followed by
    // "19", so an answer remembered for the wrong buffer would not match.
    for (int i = 0; i < 20; ++i) {
        payloads.push_back(BytesOf(std::string(static_cast<std::size_t>(i) * 10, 'h') + std::to_string(i)));
        envelopes.push_back(Share(envelope::Wrap(payloads.back(), FullHeader(payloads.back()))));
    }
    // The rounds step by one, two and three, which mixes buffers met a moment ago with ones met
    // long before.
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < envelopes.size(); i += round + 1) {
            const CloudSaveEnvelope opened = envelope::Open(envelopes[i]);
            EXPECT_EQ(*opened.payload, *payloads[i]);
            EXPECT_EQ(opened.header, FullHeader(payloads[i]));
        }
    ByteBuffer broken = FixtureBytes("envelope_raw.bin");
    broken.back() = 'Y';
    const SharedBytes shared = Share(broken);
    // The second attempt shows that a failed opening is not remembered as a success.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(envelope::Open(shared), CloudSaveException);
}

TEST(Envelope, StopsInflatingFarAboveAnyPayload) {
    // One byte over the limit, all zeros, so the deflated form is tiny. The refusal must come from
    // the inflating itself, before the empty hash in the header could matter.
    const ByteBuffer zeros(envelope::MAX_INFLATED_BYTES + 1);
    const ByteBuffer bomb = engine::DeflateRaw(zeros);
    EXPECT_THAT(FailureOf(Envelope(R"({"payloadHash":""})", bomb, 1)),
                HasSubstr("payload could not be decompressed: the stream holds more than"));
}

TEST(Envelope, ReadsEachHeaderFieldAsItsFormSays) {
    // Most fields are lenient: a time outside years 1 to 9999 or text that is no number reads as
    // unset, and numbers may come as strings with spaces, signs or exponents. A surrogate pair in
    // the summary becomes one character, and a lone half becomes U+FFFD.
    const struct {
        std::string_view json;
        std::function<bool(const CloudSaveEnvelopeHeader&)> holds;
    } cases[] = {
        {R"({})", [](auto& h) { return h.writtenAtUtc.ticks == 0 && !h.installId && h.saveVersion == 0; }},
        {R"({"saveVersion":"7"})", [](auto& h) { return h.saveVersion == 7; }},
        {R"({"writtenAtUtc":"10000-01-01T00:00:00Z"})", [](auto& h) { return h.writtenAtUtc.ticks == 0; }},
        {R"({"writtenAtUtc":"0000-01-01T00:00:00Z"})", [](auto& h) { return h.writtenAtUtc.ticks == 0; }},
        {R"({"playthroughStartedUtc":"yesterday"})", [](auto& h) { return !h.playthroughStartedUtc; }},
        {R"({"playtimeSeconds":" -1.5e2 ","progressScore":"+12"})",
         [](auto& h) { return h.hints.playtimeSeconds == -150.0 && h.hints.progressScore == 12; }},
        {R"({"playtimeSeconds":"ten","progressScore":1.5})",
         [](auto& h) { return !h.hints.playtimeSeconds && !h.hints.progressScore; }},
        {R"({"summary":"\ud83c\udf3e and \ud83c alone"})",
         [](auto& h) { return h.hints.summary == "\U0001F33E and \uFFFD alone"; }},
    };
    for (const auto& [json, holds] : cases) {
        const ByteBuffer bytes = Envelope(json, std::span<const std::uint8_t>());
        EXPECT_TRUE(holds(envelope::ReadHeader(bytes))) << json;
    }
    // The save version is strict, as a wrong guess would misjudge the payload: signs, spaces,
    // fractions and an empty text are refused, and so is 2147483648, one more than a 32-bit int
    // holds.
    for (const std::string_view version : {"+1", "-1", " 1", "2147483648", "1.0", ""}) {
        const std::string json = fmt::format(R"({{"saveVersion":"{}"}})", version);
        EXPECT_THAT(FailureOf(Envelope(json, std::span<const std::uint8_t>())),
                    HasSubstr(fmt::format("names save version '{}', which is not a number", version)));
    }
}

TEST(Envelope, ATimeWithoutAZoneIsTheDevicesLocalTime) {
    // POSIX zone strings count westward, so "UTC-2" lies two hours ahead of UTC and 12:00 there is
    // 10:00Z. tzset must follow each change of the variable, and the pair at the end keeps this
    // zone out of later tests.
    setenv("TZ", "UTC-2", 1);
    tzset();
    const auto header = envelope::ReadHeader(Envelope(R"({"writtenAtUtc":"2026-01-02T12:00:00"})", {}));
    EXPECT_EQ(header.writtenAtUtc, At("2026-01-02T10:00:00Z"));
    unsetenv("TZ");
    tzset();
}

TEST(Envelope, TellsASaveOfANewerBuild) {
    const SharedBytes hays = Hays();
    const ByteBuffer three = [&] {
        auto header = FullHeader(hays);
        header.saveVersion = 3;
        return envelope::Wrap(hays, header);
    }();
    // A newer format answers the question by itself, so the header length of 0 and the high
    // supported version don't matter.
    ByteBuffer format2 = {'I', 'V', 'R', 'O', 2, 0, 0, 0};
    EXPECT_TRUE(envelope::NeedsANewerBuild(three, 2));
    EXPECT_FALSE(envelope::NeedsANewerBuild(three, 3));
    EXPECT_TRUE(envelope::NeedsANewerBuild(format2, 99));
    // Broken or cut bytes are not taken for a newer build, since an update would not make them
    // readable.
    EXPECT_FALSE(envelope::NeedsANewerBuild(Envelope("{\"saveVersion\":9", {}), 0));
    EXPECT_FALSE(envelope::NeedsANewerBuild(ByteBuffer{'I', 'V', 'R'}, 0));
}

TEST(Envelope, RefusesAHeaderThatDoesNotFit) {
    const SharedBytes hay = BytesOf("hay");
    auto header = PlainHeader(hay);
    // The summary alone fills the limit, so the JSON around it pushes the header over.
    header.hints.summary = std::string(envelope::MAX_HEADER_BYTES, 'a');
    try {
        envelope::Wrap(hay, header);
        FAIL();
    } catch (const CloudSaveException& failure) {
        // Only the leading digits are compared, because the exact size depends on the other header
        // fields.
        EXPECT_THAT(failure.what(), StartsWith("The envelope header is 65"));
        EXPECT_THAT(failure.what(), HasSubstr("bytes and at most 65535 fit. Shorten the summary hint"));
    }
}

TEST(PayloadHash, IsSixtyFourLowerCaseDigits) {
    // The hash is SHA-256, shown here by its known values for empty input and for "abc". Empty
    // bytes have a hash but a null buffer is an error, and an empty player name gives no key at
    // all. The saved game's name carries only the first 16 digits of the key.
    EXPECT_EQ(PayloadHashOf(std::span<const std::uint8_t>()),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_THROW(PayloadHashOf(SharedBytes()), ArgumentError);
    EXPECT_EQ(players::KeyOf(""), std::nullopt);
    EXPECT_EQ(players::KeyOf("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(players::SavedGameName("saves", *players::KeyOf("abc")), "saves.ba7816bf8f01cfea");
}

} // namespace
} // namespace qeld::cloudsave
