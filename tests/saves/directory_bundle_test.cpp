/*
 * Checks the way of a saves folder into one compressed bundle and back onto a disk. Pack gathers
 * slot, file and data entries, which are serialized, hashed and compressed; Read undoes the
 * compression and layout, and Unpack checks the entries before it replaces slots. Tests on the
 * SavesFolder fixture work with real folders, while the layout tests build raw bytes by hand, so
 * the reader is held to the format and not merely to what the writer produces. The limit tests
 * compare packing with opening and with a full download between two devices.
 */
#include "core/file_names.h"
#include "engine/base/deflate.h"
#include "saves/files/directory_bundle.h"
#include "saves/files/downloaded_bundle.h"
#include "saves/files/save_folders.h"
#include "saves/files/save_limits.h"
#include "support/temp_folder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <filesystem>

namespace qeld {
namespace {

namespace Bundle = DirectoryBundle;
using engine::FileSystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

std::vector<std::string> FoldersIn(const engine::Path& folder) {
    std::vector<std::string> names;
    for (const engine::Path& path : FileSystem::ListFolders(folder))
        names.push_back(path.filename());
    return names;
}

// Gives each entry as slot/file and keeps the order, so one matcher checks names and sorting
// together.
std::vector<std::string> PathsOf(const std::vector<Bundle::Entry>& entries) {
    std::vector<std::string> paths;
    for (const Bundle::Entry& entry : entries)
        paths.push_back(entry.Path());
    return paths;
}

// Lowest byte first: 258 becomes 02 01 00 00. The cast to unsigned keeps the shifts well defined
// for negative values, and -1 becomes four FF bytes.
std::string Int32(std::int32_t value) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> shift) & 0xFF));
    return bytes;
}

// Four letters, a version byte and a four-byte count make 9 bytes. The count is written as given,
// so a test can claim more entries than follow.
std::string Header(std::int32_t count) {
    return std::string("QELD\x01", 5) + Int32(count);
}

// The path goes in as one string, unsplit and unchecked, so that paths no Entry could give, such
// as "x" without a slash, can be put before the reader.
std::string RawEntry(std::string_view path, std::string_view data) {
    return Int32(static_cast<std::int32_t>(path.size())) + std::string(path) +
           Int32(static_cast<std::int32_t>(data.size())) + std::string(data);
}

// Returns "read" when the bytes are accepted. Just BundleError is caught; another exception type
// escapes and fails the test, so the reader must refuse with its own error.
std::string MessageOfDeserializing(const std::string& raw) {
    try {
        Bundle::Deserialize(raw);
    } catch (const Bundle::BundleError& error) {
        return error.what();
    }
    return "read";
}

class SavesFolder : public testing::Test {
protected:
    TempFolder saves;
};

TEST(BundleNames, TellSlotsStagingAndTravellingFiles) {
    for (const std::string_view name : {"Save0", "my farm", "Save10"})
        EXPECT_TRUE(Bundle::IsSlotName(name)) << name;
    // The explicit length of 3 keeps the zero byte in the name; as a plain literal it would end
    // after "x".
    for (const std::string_view name : std::initializer_list<std::string_view>{
             "", ".import", ".incoming", "a/b", "a\\b", std::string_view("x\0y", 3)})
        EXPECT_FALSE(Bundle::IsSlotName(name)) << name;
    // Being a dot folder is not enough to be staging: .import is no slot either, but it belongs to
    // the user's side of the folder and is kept by an unpack.
    EXPECT_TRUE(Bundle::IsStagingName(".incoming"));
    EXPECT_TRUE(Bundle::IsStagingName(".outgoing"));
    EXPECT_FALSE(Bundle::IsStagingName(".import"));
    for (const std::string_view file : {".cloudslot", "save.json", "main.py", "B.py"})
        EXPECT_TRUE(Bundle::IsBundledFile(file)) << file;
    // The check minds case, so MAIN.PY is left out, and __builtins__.py is left out by name
    // although its ending fits.
    for (const std::string_view file : {"__builtins__.py", "notes.txt", "MAIN.PY", "save.json.bak"})
        EXPECT_FALSE(Bundle::IsBundledFile(file)) << file;
}

TEST_F(SavesFolder, PacksTravellingFilesInOrdinalOrder) {
    saves.Write("Save2/save.json", "{}");
    saves.Write("Save10/B.py", "b");
    saves.Write("Save10/a.py", "a");
    saves.Write("Save10/MAIN.PY", "no");
    saves.Write("Save10/notes.txt", "no");
    saves.Write("Save10/__builtins__.py", "no");
    saves.Write("Save10/deeper/inner.py", "no");
    saves.Write("Only builtins/__builtins__.py", "no");
    saves.Write(".import/x/save.json", "no");

    const Bundle::PackResult pack = Bundle::Pack(saves.path, false);
    // Ordinal order compares bytes: "Save10" comes before "Save2" because '1' is below '2', and
    // "B.py" before "a.py" because capitals come before small letters. A locale's order would let
    // the hash differ between devices.
    EXPECT_THAT(PathsOf(pack.Entries), ElementsAre("Save10/B.py", "Save10/a.py", "Save2/save.json"));
    EXPECT_THAT(pack.SlotNames, ElementsAre("Save10", "Save2"));
    EXPECT_FALSE(pack.IsEmptyFolder);
    // Packing with false leaves the disk as it was, so no identity file appears.
    EXPECT_FALSE(FileSystem::FileExists(saves.path / "Save2" / ".cloudslot"));

    std::string hash;
    // Read returns the entries and fills `hash` with that of the bundle, which must equal the one
    // Pack gave.
    EXPECT_EQ(Bundle::Read(pack.Compressed, hash), pack.Entries);
    EXPECT_EQ(hash, pack.Hash);
    EXPECT_EQ(pack.UncompressedSize, Bundle::Serialize(pack.Entries).size());
}

TEST_F(SavesFolder, GivesEverySlotAnIdentityWhenAsked) {
    saves.Write("Save0/save.json", "{}");
    const Bundle::PackResult pack = Bundle::Pack(saves.path, true);

    EXPECT_THAT(PathsOf(pack.Entries), ElementsAre("Save0/.cloudslot", "Save0/save.json"));
    const std::string id = Bundle::ReadSlotId(saves.path, "Save0");
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    // A second pack keeps the identity, so the hash of an unchanged folder stays.
    EXPECT_EQ(Bundle::Pack(saves.path, true).Hash, pack.Hash);
    // White space around an identity is trimmed, and one made of white space alone reads as empty.
    saves.Write("Save0/.cloudslot", "  abc\n");
    EXPECT_EQ(Bundle::ReadSlotId(saves.path, "Save0"), "abc");
    saves.Write("Save0/.cloudslot", " \n");
    EXPECT_EQ(Bundle::ReadSlotId(saves.path, "Save0"), "");
}

// What the game makes of a slot before anything is played in it is no farm: it neither travels nor gets an
// identity, while a record or a code file alone, even empty, is one.
TEST_F(SavesFolder, PacksOnlySlotsThatHoldAFarm) {
    FileSystem::CreateFolders(saves.path / "Made");
    saves.Write("Named/.cloudslot", "abc");
    saves.Write("Only builtins/__builtins__.py", "b");
    saves.Write("Empty record/save.json", "");
    saves.Write("Code only/main.py", "");
    const Bundle::PackResult pack = Bundle::Pack(saves.path, true);

    EXPECT_THAT(pack.SlotNames, ElementsAre("Code only", "Empty record"));
    EXPECT_THAT(PathsOf(pack.Entries), ElementsAre("Code only/.cloudslot", "Code only/main.py",
                                                   "Empty record/.cloudslot", "Empty record/save.json"));
    // The flag speaks of the folder on the disk, not of the entries.
    EXPECT_FALSE(pack.IsEmptyFolder);
    for (const std::string_view slot : {"Made", "Only builtins"})
        EXPECT_FALSE(FileSystem::FileExists(saves.path / slot / ".cloudslot")) << slot;
    EXPECT_EQ(Bundle::ReadSlotId(saves.path, "Named"), "abc");

    // Once it is played, the slot travels under the identity that it already had.
    saves.Write("Named/save.json", "{}");
    EXPECT_THAT(PathsOf(Bundle::Pack(saves.path, true).Entries), testing::Contains("Named/.cloudslot"));
    EXPECT_EQ(Bundle::ReadSlotId(saves.path, "Named"), "abc");
}

TEST_F(SavesFolder, TellsAnEmptyFolderFromAMissingOne) {
    const Bundle::PackResult missing = Bundle::Pack(saves.path / "none", true);
    EXPECT_FALSE(missing.IsEmptyFolder);
    // A bundle without entries is its header alone: 4 letters, 1 version byte and 4 bytes of
    // count.
    EXPECT_EQ(missing.UncompressedSize, 9);
    EXPECT_TRUE(Bundle::Pack(saves.path, true).IsEmptyFolder);
    // Staging folders do not count as content, but .import does, so the flag turns false once it
    // exists.
    FileSystem::CreateFolders(saves.path / ".incoming");
    FileSystem::CreateFolders(saves.path / ".outgoing");
    EXPECT_TRUE(Bundle::Pack(saves.path, true).IsEmptyFolder);
    FileSystem::CreateFolders(saves.path / ".import");
    EXPECT_FALSE(Bundle::Pack(saves.path, true).IsEmptyFolder);
    // An existing folder and a missing one both pack to no entries and the same hash, so the flag
    // is needed to tell them apart.
    EXPECT_EQ(Bundle::Pack(saves.path, true).Hash, missing.Hash);
}

TEST_F(SavesFolder, LeavesOutAFileThatAnotherDeviceWouldRefuse) {
    saves.Write("Save0/main.py", "a");
    // On this file system a backslash is an ordinary character in a name, but Unpack refuses it.
    // Packed, this one file would make the whole bundle unusable, so it is left out alone.
    saves.Write("Save0/back\\slash.py", "b");
    const Bundle::PackResult pack = Bundle::Pack(saves.path, false);
    EXPECT_THAT(PathsOf(pack.Entries), ElementsAre("Save0/main.py"));
    EXPECT_NO_THROW(Bundle::Unpack(pack.Entries, saves.path));
}

TEST_F(SavesFolder, UnpackReplacesSlotsAndKeepsBuiltinsAndDotFolders) {
    saves.Write("Save0/main.py", "old");
    saves.Write("Save0/stale.py", "old");
    saves.Write("Save0/__builtins__.py", "builtins");
    saves.Write("Gone/save.json", "{}");
    saves.Write(".import/keep.txt", "k");
    saves.Write(".incoming/leftover/x.py", "x");

    // The same path comes twice, and the later entry wins.
    const std::vector<Bundle::Entry> entries{
        {"Save0", "main.py", "new"}, {"Save0", "main.py", "newer"}, {"Save1", "save.json", "{}"}};
    const Bundle::UnpackResult result = Bundle::Unpack(entries, saves.path);

    EXPECT_THAT(result.SlotNames, ElementsAre("Save0", "Save1"));
    EXPECT_THAT(result.Renamed, IsEmpty());
    // Gone is removed as the bundle lacks it, and .incoming as leftover staging, while .import
    // stays.
    EXPECT_THAT(FoldersIn(saves.path), ElementsAre(".import", "Save0", "Save1"));
    EXPECT_EQ(FileSystem::ReadBytes(saves.path / "Save0" / "main.py"), "newer");
    EXPECT_EQ(FileSystem::ReadBytes(saves.path / "Save0" / "__builtins__.py"), "builtins");
    EXPECT_FALSE(FileSystem::FileExists(saves.path / "Save0" / "stale.py"));

    // An empty bundle removes the slots themselves, the kept __builtins__.py with them; that file
    // survives just as long as its slot does.
    Bundle::Unpack({}, saves.path);
    EXPECT_THAT(FoldersIn(saves.path), ElementsAre(".import"));
}

// What an unpack leaves as it is needs no copy set aside before it: only a slot whose travelling files
// come back byte for byte, whatever stays on the device beside them.
TEST_F(SavesFolder, TellsTheSlotsThatABundleBringsBackAsTheyAre) {
    for (const char* slot : {"Same", "Changed", "More", "Gone"}) {
        saves.Write(std::string(slot) + "/save.json", "{}");
        saves.Write(std::string(slot) + "/main.py", "harvest()");
    }
    saves.Write("Same/__builtins__.py", "this device's");
    saves.Write("More/util.py", "pass");
    // More differs by what is missing: util.py is on the disk but not in the bundle, so an unpack
    // would delete it. New has no folder yet and Gone no entries, so neither counts as unchanged.
    const std::vector<Bundle::Entry> entries{
        {"Same", "main.py", "harvest()"}, {"Same", "save.json", "{}"},
        {"Changed", "save.json", "{}"},   {"Changed", "main.py", "harvest()\nmove(North)"},
        {"More", "save.json", "{}"},      {"More", "main.py", "harvest()"},
        {"New", "main.py", "harvest()"}};
    EXPECT_THAT(Bundle::SlotsUnchangedBy(saves.path, entries), ElementsAre("Same"));
    EXPECT_THAT(Bundle::SlotsUnchangedBy(saves.path, {}), IsEmpty());
}

TEST_F(SavesFolder, SlotsDifferingInCaseGetTheirOwnFolders) {
    saves.Write("save0/main.py", "only on disk");
    const std::vector<Bundle::Entry> entries{{"Save0", "a.py", "1"}, {"save0", "a.py", "2"}};
    const Bundle::UnpackResult result = Bundle::Unpack(entries, saves.path);

    // Names that differ in case alone would meet in one folder on some file systems, so the first
    // in the bundle keeps its name and the next gets a number. SlotNames holds the names after
    // that change.
    EXPECT_THAT(result.SlotNames, ElementsAre("Save0", "save0 (2)"));
    EXPECT_THAT(result.Renamed, ElementsAre(Pair("save0", "save0 (2)")));
    // Exact names decide what stays: the folder "save0" is not in the bundle.
    EXPECT_THAT(FoldersIn(saves.path), ElementsAre("Save0", "save0 (2)"));
}

TEST_F(SavesFolder, ANameThatAClashWouldLengthenIsCutToTheSlotNameRule) {
    // 217 bytes, the longest that a slot's name may be, with a two-byte character across the cut.
    const std::string name = std::string(212, 'a') + "\xC3\xA9" + "bcd";
    // Differs from `name` in the case of its first letter alone, which makes the two clash.
    std::string other = name;
    other[0] = 'A';
    // The third entry's slot equals `other`, so its file must follow that slot into the renamed
    // folder.
    const Bundle::UnpackResult result = Bundle::Unpack(
        std::vector<Bundle::Entry>{
            {name, "a.py", "1"}, {other, "a.py", "2"}, {"A" + name.substr(1), "b.py", "3"}},
        saves.path);

    // The suffix " (2)" takes 4 of the 217 bytes and leaves 213, which would split the two-byte
    // character at bytes 213 and 214. The cut moves back to 212, giving 216 bytes in total.
    EXPECT_THAT(result.SlotNames, ElementsAre(name, other.substr(0, 212) + " (2)"));
    EXPECT_LE(result.SlotNames[1].size(), 217u);
    EXPECT_TRUE(IsValidSlotName(result.SlotNames[1]));
    EXPECT_EQ(FileSystem::ReadBytes(saves.path / result.SlotNames[1] / "b.py"), "3");
}

TEST_F(SavesFolder, LinksAreNeitherPackedNorFollowedNorWrittenThrough) {
    const TempFolder outside;
    outside.Write("farm/save.json", "{\"outside\": true}");
    outside.Write("farm/deep/secret.py", "secret");
    outside.Write("secret.txt", "secret");
    saves.Write("Save0/main.py", "mine");
    std::filesystem::create_directory_symlink(outside.path / "farm", saves.path / "LinkSlot");
    std::filesystem::create_symlink(outside.path / "secret.txt", saves.path / "Save0" / "linked.py");
    std::filesystem::create_symlink(outside.path / "secret.txt", saves.path / "Save0" / ".cloudslot");
    const auto outsideFiles = [&] {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(outside.path))
            files.push_back(entry.path().lexically_relative(outside.path).string());
        // Directory iteration has no set order, so the list is sorted before two of them are
        // compared.
        std::ranges::sort(files);
        return files;
    };
    const std::vector<std::string> before = outsideFiles();

    const Bundle::PackResult packed = Bundle::Pack(saves.path, true);
    // The linked .cloudslot is not read: a new identity of 32 characters takes its place, while
    // linked.py and LinkSlot are left out. That secret.txt keeps its text, checked below, shows
    // that the identity was not written through the link.
    EXPECT_THAT(PathsOf(packed.Entries), ElementsAre("Save0/.cloudslot", "Save0/main.py"));
    EXPECT_THAT(Bundle::SlotNamesOnDisk(saves.path), ElementsAre("Save0"));
    EXPECT_EQ(Bundle::ReadSlotId(saves.path, "Save0").size(), 32u);

    // A bundle that brings the link's name back replaces the link, and one that drops it leaves it be.
    Bundle::Unpack(std::vector<Bundle::Entry>{{"Save0", "main.py", "new"}}, saves.path);
    EXPECT_TRUE(std::filesystem::is_symlink(saves.path / "LinkSlot"));
    Bundle::Unpack(std::vector<Bundle::Entry>{{"LinkSlot", "main.py", "new"}}, saves.path);
    EXPECT_TRUE(FileSystem::IsPlainFolder(saves.path / "LinkSlot"));
    EXPECT_EQ(outsideFiles(), before);
    EXPECT_EQ(FileSystem::ReadBytes(outside.path / "farm" / "save.json"), "{\"outside\": true}");
    EXPECT_EQ(FileSystem::ReadBytes(outside.path / "secret.txt"), "secret");
}

// A farm past the limits on this device opens what keeps within them, and travels as it opens: another
// device takes the version, and what stayed closed here stays here, through the version coming back too.
TEST(BundleLimits, APackTravelsWhatOpeningTakesAndLeavesTheRestOnTheDevice) {
    const TempFolder first;
    const TempFolder second;
    const TempFolder outside;
    const engine::Path slot = first.path / "Saves" / "Save0";
    const engine::Path many = first.path / "Saves" / "Many";
    first.Write("Saves/Save0/save.json", "{}");
    first.Write("Saves/Save0/main.py", "harvest()");
    // Larger than a whole slot may be, so this file is over the limit by itself, whatever lies
    // beside it.
    const std::string huge(SaveLimits::MAX_SLOT_BYTES + (100 << 10), 'x');
    first.Write("Saves/Save0/huge.py", huge);
    first.Write("Saves/Save0/a:b.py", "bad name");
    first.Write("Saves/Save0/" + std::string(201, 'f') + ".py", "long name");
    std::filesystem::create_symlink(outside.Write("secret.py", "secret"), slot / "link.py");
    first.Write("Saves/Many/save.json", "{}");
    // These code files alone fill the slot's count; the record and the identity then push it two
    // past.
    for (std::size_t file = 0; file < SaveLimits::MAX_SLOT_FILES; ++file)
        first.Write(fmt::format("Saves/Many/f{:04}.py", file), "pass");
    // Runs after the pack and after each download applied to the first device, since those are the
    // steps that could delete or overwrite a closed file.
    const auto leftHere = [&] {
        EXPECT_EQ(FileSystem::ReadBytes(slot / "huge.py"), huge);
        EXPECT_EQ(FileSystem::ReadBytes(slot / "a:b.py"), "bad name");
        EXPECT_TRUE(std::filesystem::is_symlink(slot / "link.py"));
        EXPECT_EQ(FileSystem::ReadBytes(many / "f0999.py"), "pass");
        EXPECT_EQ(FileSystem::ReadBytes(outside.path / "secret.py"), "secret");
    };

    const Bundle::PackResult pack = Bundle::Pack(first.path / "Saves", true);
    EXPECT_NO_THROW(Bundle::Check(pack.Entries));
    std::vector<std::string> travelled;
    for (const Bundle::Entry& entry : pack.Entries) {
        if (entry.Slot == "Save0")
            travelled.push_back(entry.File);
    }
    EXPECT_THAT(travelled, ElementsAre(".cloudslot", "main.py", "save.json"));
    // Opening counts the same files: the identity and the record, then the code up to the slot's count.
    LeftClosed closed;
    EXPECT_THAT(CodeIn(slot, closed), ElementsAre(Pair("main", "harvest()")));
    EXPECT_THAT(closed.tooLarge, ElementsAre("huge.py"));
    // With room for 1000 files, the identity and the record leave 998 places, taken by f0000.py to
    // f0997.py, so f0998.py is the first past the count.
    EXPECT_EQ(CodeIn(many, closed).size(), SaveLimits::MAX_SLOT_FILES - 2);
    EXPECT_EQ(closed.firstPastCount, "f0998.py");
    leftHere();

    const AppliedBundle there = ApplyDownloadedBundle({second.path}, pack.Compressed, "Save0");
    EXPECT_EQ(there.hash, pack.Hash);
    EXPECT_EQ(FileSystem::ReadBytes(second.path / "Saves" / "Save0" / "main.py"), "harvest()");
    EXPECT_FALSE(FileSystem::FileExists(second.path / "Saves" / "Save0" / "huge.py"));

    // Its own version back, and then the other device's next one: the closed files stay, and the slot that
    // comes back as it is gets no copy set aside.
    ApplyDownloadedBundle({first.path}, pack.Compressed, "Save0");
    leftHere();
    // Both slots came back unchanged, so nothing had to be set aside and the Backup folder was not
    // even made.
    EXPECT_FALSE(FileSystem::FolderExists(first.path / "Backup"));
    second.Write("Saves/Save0/main.py", "harvest()\nplant()");
    ApplyDownloadedBundle({first.path}, Bundle::Pack(second.path / "Saves", false).Compressed, "Save0");
    EXPECT_EQ(FileSystem::ReadBytes(slot / "main.py"), "harvest()\nplant()");
    leftHere();
}

TEST(BundleLimits, TakeAFolderUpToEachLimitAndRefuseOneFileMore) {
    // `slots` farms of `files` files each, the first file of each carrying `firstBytes`.
    const auto folder = [](int slots, int files, std::size_t firstBytes) {
        std::vector<Bundle::Entry> entries;
        for (int slot = 0; slot < slots; ++slot)
            for (int file = 0; file < files; ++file)
                entries.push_back({fmt::format("Farm{}", slot), fmt::format("f{}.py", file),
                                   std::string(file == 0 ? firstBytes : 0, 'x')});
        return entries;
    };
    const std::size_t slotBytes = SaveLimits::MAX_SLOT_BYTES;
    EXPECT_NO_THROW(Bundle::Check(folder(1, 1000, slotBytes)));
    EXPECT_NO_THROW(Bundle::Check(folder(100, 100, 0)));
    // One case for each limit: files in a slot, bytes in a slot, number of slots, and files in
    // total. The last has 100 slots of 101 files, within the first and third limits, but its
    // 10,100 files exceed the total, of which 10,000 were accepted above.
    for (const auto& past :
         {folder(1, 1001, 0), folder(1, 1, slotBytes + 1), folder(101, 1, 0), folder(100, 101, 0)})
        EXPECT_THROW(Bundle::Check(past), Bundle::BundleError) << past.size() << " files";
}

TEST_F(SavesFolder, RefusesHostileEntriesBeforeTouchingTheDisk) {
    saves.Write("Save0/main.py", "mine");
    // Where a fine entry comes before a bad one, a check made while writing would leave a Save1
    // folder behind. The name of 218 bytes is one past the longest allowed.
    const std::vector<Bundle::Entry> hostile[] = {
        {{"..", "main.py", "x"}},
        {{".", "main.py", "x"}},
        {{"a\\b", "main.py", "x"}},
        {{std::string("x\0y", 3), "main.py", "x"}},
        {{"Save0", "..", "x"}},
        {{"Save0", "a\\b.py", "x"}},
        {{"Save0", std::string("x\0.py", 5), "x"}},
        {{"Save0", "notes.txt", "x"}},
        {{"Save0", "", "x"}},
        {{"Save1", "main.py", "fine"}, {"Save1", "__builtins__.py", "x"}},
        {{"Evil\ncolor theme = Dusk", "save.json", "{}"}},
        {{"Save0", "a\x1b[2J\nb.py", "x"}},
        {{std::string(218, 'n'), "save.json", "{}"}},
        {{"Save0", std::string(201, 'f') + ".py", "x"}},
        {{"Save1", "save.json", "{}"}, {"Save1", "main.py", std::string(1 << 20, 'x')}},
    };
    for (const auto& entries : hostile) {
        // The refusal must come before staging or replacing starts, so the folder list and the old
        // file are checked after each attempt.
        EXPECT_THROW(Bundle::Unpack(entries, saves.path), Bundle::BundleError) << entries.back().Path();
        EXPECT_THAT(FoldersIn(saves.path), ElementsAre("Save0"));
        EXPECT_EQ(FileSystem::ReadBytes(saves.path / "Save0" / "main.py"), "mine");
    }
}

TEST(BundleLayout, RefusesDamagedLayoutsWithTheirReasons) {
    const std::string fine = RawEntry("Save0/main.py", "abc");
    // "Out of range" is about the number itself: 1 << 30 is refused as a length whatever follows.
    // "Truncated" means an allowed length with too few bytes behind it, as 20 with the 13 of
    // "Save0/main.py". "Ends too early" means that a fixed field is missing, as the second entry's
    // length after Header(2).
    const std::pair<std::string, std::string> cases[] = {
        {"QEL", "Not a save bundle."},
        {"QELX\x01", "Not a save bundle."},
        {std::string("QELD\x02", 5) + Int32(0),
         "Save bundle format 2 is not supported by this build (expects 1)."},
        {Header(-1), "Save bundle entry count out of range."},
        {Header(1'000'001), "Save bundle entry count out of range."},
        {Header(1) + Int32(-5), "Save bundle length out of range."},
        {Header(1) + Int32(1 << 30) + "Save0/main.py", "Save bundle length out of range."},
        {Header(1) + Int32(20) + "Save0/main.py", "Save bundle truncated."},
        {Header(1) + fine.substr(0, fine.size() - 1), "Save bundle truncated."},
        {Header(2) + fine, "Save bundle ends too early."},
        {std::string("QELD"), "Save bundle ends too early."},
        {Header(1) + RawEntry("a/b/c", ""), "Bundle path not allowed: 'a/b/c'"},
        {Header(1) + RawEntry("/x", ""), "Bundle path not allowed: '/x'"},
        {Header(1) + RawEntry("x/", ""), "Bundle path not allowed: 'x/'"},
        {Header(1) + RawEntry("x", ""), "Bundle path not allowed: 'x'"},
    };
    for (const auto& [raw, message] : cases)
        EXPECT_EQ(MessageOfDeserializing(raw), message) << message;

    // Reading stops after the counted entries, so bytes behind them are ignored.
    std::vector<Bundle::Entry> read = Bundle::Deserialize(Header(1) + fine + "trailing bytes");
    EXPECT_THAT(PathsOf(read), ElementsAre("Save0/main.py"));
    EXPECT_EQ(read[0].Data, "abc");
}

TEST(BundleLayout, AMillionEntriesFromNineBytesAskForNoMemory) {
    // The count is the largest allowed, so it passes, and the read then fails at the first entry's
    // missing length. Room must not be reserved from the count alone, as nothing yet shows that
    // the entries exist.
    EXPECT_EQ(MessageOfDeserializing(Header(1'000'000)), "Save bundle ends too early.");
}

// A DEFLATE stream of one fixed block: a zero, then copies of 258 bytes from one back, until `length`.
std::vector<std::uint8_t> ZerosStream(std::size_t length) {
    std::vector<std::uint8_t> out;
    int bit = 0;
    // Appends `count` bits of `value`, filling each byte from its lowest bit; `bit` is the next
    // free position, and 0 starts a new byte. DEFLATE stores plain numbers lowest bit first but
    // Huffman codes highest bit first, which `codeOrder` selects.
    const auto put = [&](std::uint32_t value, int count, bool codeOrder) {
        for (int index = 0; index < count; ++index) {
            if (bit == 0)
                out.push_back(0);
            const int shift = codeOrder ? count - 1 - index : index;
            out.back() |= static_cast<std::uint8_t>((value >> shift & 1) << bit);
            bit = (bit + 1) % 8;
        }
    };
    // This bit, the two after it and the first five of the literal's code fill the first byte: 1,
    // then 1 0, then 0 0 1 1 0, which reads as 0x63.
    put(1, 1, false);   // the last block
    put(1, 2, false);   // with the fixed codes
    put(0x30, 8, true); // the literal 0
    // Goes up in whole copies, so the output may pass `length`: asked for 1000, it makes 1 + 4 *
    // 258 = 1033 zeros.
    for (std::size_t made = 1; made < length; made += 258) {
        // The fixed code of symbol 285, which stands for 258 without extra bits. With the 5 bits
        // of distance, 13 bits make 258 bytes, so a short stream inflates to a very long one.
        put(0xC5, 8, true); // length 258
        put(0, 5, true);    // distance 1
    }
    put(0, 7, true); // end of block
    return out;
}

TEST(BundleLayout, StopsInflatingAtItsCap) {
    const std::vector<std::uint8_t> bomb = ZerosStream(Bundle::MAX_UNCOMPRESSED_BYTES + 1000);
    ASSERT_LT(bomb.size(), 2'621'440u);
    // Shows that the hand-made stream is well formed, so the failure below comes from the cap and
    // not from a bad stream.
    EXPECT_EQ(Bundle::Decompress(ZerosStream(1 + 258 * 4)), std::string(1 + 258 * 4, '\0'));
    std::string hash;
    // The cap stops the inflating itself, so the error is InflateError and not the BundleError of
    // a bad layout.
    EXPECT_THROW(Bundle::Read(bomb, hash), engine::InflateError);
}

} // namespace
} // namespace qeld
