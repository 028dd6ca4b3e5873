/*
 * Pins the device file formats to fixture files. Local copy, owner pointer and kept set are each
 * encoded from hand-built values, compared with the stored bytes and decoded again, so a change of
 * format shows up as a mismatch in one direction or the other. Unreadable input must give an empty
 * result and one warning, which a WarningCapture collects; it has to exist before the decode call.
 */
#include "cloudsave/device/device_files.h"
#include "cloudsave/records/payload_hash.h"
#include "cloudsave_fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qeld::cloudsave {
namespace {

using namespace device_files;
using testing::ElementsAre;
using testing::HasSubstr;

// KeyOf returns an empty optional for an empty name, so the dereference relies on this name having
// text. The owner fixture holds the resulting key, so the name and the fixture belong together.
const std::string PLAYER = *players::KeyOf("player-one");

// These values mirror local_copy.bin, so both must change together. The synced hash belongs to
// "hay" and the payload is longer, which fits a copy whose push is still pending.
LocalCopy HandWrittenCopy() {
    LocalCopy copy;
    copy.payload = BytesOf("hay and more hay");
    copy.payloadHash = PayloadHashOf(copy.payload);
    copy.writtenAtUtc = At("2026-01-02T10:00:00Z");
    copy.hints = {3725.5, 120, "North field"};
    copy.syncedHash = PayloadHashOf(BytesOf("hay"));
    copy.pendingPush = true;
    copy.playerKey = PLAYER;
    copy.conflictMet = true;
    copy.holdsAPlaythrough = true;
    copy.playthroughStartedUtc = At("2025-12-24T08:30:00Z");
    copy.saveVersion = 2;
    copy.uploadHistory = {PayloadHashOf(BytesOf("one")), PayloadHashOf(BytesOf("two"))};
    return copy;
}

std::string AsText(const ByteBuffer& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Builds a file from a four-byte little-endian header length, the header and the payload: "{}"
// gives 02 00 00 00 7B 7D. The upper two length bytes are fixed at zero, so a header here must
// stay below 65536 bytes.
ByteBuffer CopyFile(std::string_view header, std::string_view payload = "") {
    ByteBuffer bytes = {std::uint8_t(header.size()), std::uint8_t(header.size() >> 8), 0, 0};
    bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

TEST(DeviceFiles, WriteAndReadTheHandWrittenLocalCopy) {
    const LocalCopy copy = HandWrittenCopy();
    EXPECT_EQ(AsText(EncodeLocalCopy(copy)), AsText(FixtureBytes("local_copy.bin")));
    const auto read = DecodeLocalCopy(FixtureBytes("local_copy.bin"), true);
    ASSERT_TRUE(read);
    // Encoding the decoded copy again compares all stored fields at once, including those not
    // checked one by one below.
    EXPECT_EQ(AsText(EncodeLocalCopy(*read)), AsText(FixtureBytes("local_copy.bin")));
    EXPECT_EQ(*read->payload, *copy.payload);
    EXPECT_EQ(read->hints, copy.hints);
    EXPECT_FALSE(read->agreedUnderThePlainName);
}

// The header leaves out the playthrough fields, so they are derived: a copy with a synced hash
// counts as holding a playthrough, one with an empty hash does not. The unknown key with nested
// values must be skipped, and a missing write time reads as zero ticks.
TEST(DeviceFiles, ReadAnOlderCopyAsTheRulesExpect) {
    for (const bool synced : {true, false}) {
        const std::string header =
            fmt::format(R"({{"schemaVersion":1,"syncedHash":"{}","unknown":[1,{{}}]}})", synced ? "abc" : "");
        const auto copy = DecodeLocalCopy(CopyFile(header, "x"), false);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->holdsAPlaythrough, synced);
        EXPECT_EQ(copy->saveFileHoldsAPlaythrough, synced);
        EXPECT_EQ(copy->agreedUnderThePlainName, synced);
        EXPECT_EQ(copy->writtenAtUtc.ticks, 0);
        EXPECT_EQ(AsText(*copy->payload), "x");
    }
}

TEST(DeviceFiles, ReadADamagedCopyAsAbsentWithItsReason) {
    ByteBuffer negative = CopyFile("{}");
    // Sets the top bit of the length's highest byte, so the length reads as 0x80000002, which is
    // negative as a signed 32-bit number.
    negative[3] = 0x80;
    // The faults differ in how far reading gets: too few bytes for a length, a length of 9 with
    // only 2 bytes behind it, then JSON of the wrong version, type or shape. The last case turns
    // verify on, because its fault is a payload hash that does not match.
    const struct {
        ByteBuffer bytes;
        bool verify;
        std::string_view warning;
    } cases[] = {
        {{1, 0, 0}, false, "is too short to read"},
        {CopyFile(""), false, "has an unreadable header"},
        {negative, false, "has an unreadable header"},
        {ByteBuffer{9, 0, 0, 0, '{', '}'}, false, "has an unreadable header"},
        {CopyFile(R"({"schemaVersion":2})"), false, "has an unknown format"},
        {CopyFile(R"({"schemaVersion":1,"pendingPush":"yes"})"), false, "has an unknown format"},
        {CopyFile(R"({"schemaVersion":1,"writtenAtUtc":"soon"})"), false, "has an unknown format"},
        {CopyFile("[1,2]"), false, "has an unknown format"},
        {CopyFile(R"({"schemaVersion":1,"payloadHash":"00"})", "x"), true,
         "An unfinished cloud save local copy"},
    };
    for (const auto& test : cases) {
        // A new capture per case, so the count of one belongs to this decode alone.
        WarningCapture log;
        EXPECT_FALSE(DecodeLocalCopy(test.bytes, test.verify));
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_THAT(log.warnings[0], HasSubstr(test.warning));
    }
}

TEST(DeviceFiles, WriteAndReadTheHandWrittenOwnerPointer) {
    const OwnerPointer pointer{PLAYER, false, true, CloudSaveOwnerChange::OtherAccount, true};
    EXPECT_EQ(EncodeOwnerPointer(pointer), AsText(FixtureBytes("owner.json")));
    EXPECT_EQ(DecodeOwnerPointer(AsText(FixtureBytes("owner.json"))), pointer);

    // An owner change this build does not know reads as None, and the flag about the previous
    // owner's unsent save is dropped with it. An empty owner string means no owner.
    const auto unknownChange = DecodeOwnerPointer(
        R"({"schemaVersion":1,"owner":"","untoldOwnerChange":7,"untoldPreviousOwnerHasUnsentSave":true})");
    ASSERT_TRUE(unknownChange);
    EXPECT_EQ(unknownChange->owner, std::nullopt);
    EXPECT_EQ(unknownChange->untoldOwnerChange, CloudSaveOwnerChange::None);
    EXPECT_FALSE(unknownChange->untoldPreviousOwnerHasUnsentSave);

    // Two near misses of a valid key: one upper-case digit, and one character too few.
    std::string upper = PLAYER;
    upper[0] = 'A';
    for (const std::string& owner : {upper, PLAYER.substr(1)}) {
        WarningCapture log;
        EXPECT_FALSE(DecodeOwnerPointer(fmt::format(R"({{"schemaVersion":1,"owner":"{}"}})", owner)));
        EXPECT_THAT(log.warnings, ElementsAre(HasSubstr("recorded in a form this build cannot read")));
    }
    WarningCapture log;
    EXPECT_FALSE(DecodeOwnerPointer("{\"schemaVersion\":"));
    EXPECT_THAT(log.warnings, ElementsAre(HasSubstr("could not be read; treating it as a first launch: ")));
}

TEST(DeviceFiles, WriteAndReadTheHandWrittenKeptSet) {
    // The explicit length of 10 keeps the zero bytes inside the first body; without it the text
    // would end after six characters. The second body is empty, which shows that a set may hold a
    // version without bytes.
    const std::vector<CloudStoreVersion> versions = {
        {BytesOf(std::string_view("IVRO\x01\x00\x02\x00{}", 10)), At("2026-01-02T10:00:00Z"), {}},
        {BytesOf(""), At("2026-01-03T11:30:00.5Z"), {}},
    };
    const ByteBuffer file = FixtureBytes("kept_set.bin");
    EXPECT_EQ(AsText(EncodeKeptSet(versions)), AsText(file));
    EXPECT_TRUE(CarriesItsOwnFingerprint(file));
    const auto read = DecodeKeptSet(file);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ(*(*read)[0].bytes, *versions[0].bytes);
    EXPECT_EQ((*read)[1].modifiedUtc, versions[1].modifiedUtc);
    EXPECT_THROW(EncodeKeptSet({}), ArgumentError);
}

// The stored lengths must add up to the end of the file exactly, so one byte too many, one too few
// and an early cut are all refused.
TEST(DeviceFiles, RefuseAKeptSetWhoseBodiesDoNotEndWithTheFile) {
    const ByteBuffer file = FixtureBytes("kept_set.bin");
    ByteBuffer longer = file;
    longer.push_back('!');
    ByteBuffer shorter = file;
    shorter.erase(shorter.end() - 3);
    ByteBuffer stamped = file;
    // Flips one bit of the fingerprint and leaves the lengths intact, so the set still decodes
    // while the separate fingerprint check fails.
    stamped[0] ^= 1;
    for (const ByteBuffer& bytes : {longer, shorter, ByteBuffer(file.begin(), file.begin() + 67)}) {
        WarningCapture log;
        EXPECT_FALSE(DecodeKeptSet(bytes));
        EXPECT_THAT(log.warnings, ElementsAre(HasSubstr("is in a form this build cannot read")));
    }
    EXPECT_FALSE(CarriesItsOwnFingerprint(stamped));
    EXPECT_TRUE(DecodeKeptSet(stamped)) << "the fingerprint of a final file is not checked";
}

// Index 0 is written without a number. Parsing accepts only the form that KeptSetName writes, so
// "07" with its leading zero is no second name for 7, and a number beyond the range of int is
// refused and not wrapped. Temporary files and other prefixes don't match either.
TEST(DeviceFiles, NameKeptSetsOfOnePlayer) {
    EXPECT_EQ(KeptSetName(PLAYER, 0), PLAYER + ".bin");
    EXPECT_EQ(KeptSetName(PLAYER, 12), PLAYER + ".12.bin");
    const struct {
        std::string name;
        std::optional<int> index;
    } cases[] = {
        {PLAYER + ".bin", 0},
        {PLAYER + ".7.bin", 7},
        {PLAYER + ".07.bin", {}},
        {PLAYER + "..bin", {}},
        {PLAYER + ".BIN", {}},
        {PLAYER + ".99999999999.bin", {}},
        {"other" + PLAYER + ".bin", {}},
        {PLAYER + ".1.bin.tmp", {}},
    };
    for (const auto& [name, index] : cases)
        EXPECT_EQ(TryParseKeptSet(PLAYER, name), index) << name;
    EXPECT_TRUE(IsAFingerprint(PLAYER));
    EXPECT_FALSE(IsAFingerprint("A" + PLAYER.substr(1)));
}

} // namespace
} // namespace qeld::cloudsave
