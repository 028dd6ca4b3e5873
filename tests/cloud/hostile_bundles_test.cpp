#include "cloud/two_devices.h"
#include "cloudsave/envelope/envelope.h"
#include "cloudsave/records/payload_hash.h"
#include "engine/base/files/file_system.h"
#include "engine/base/files/json.h"
#include "engine/base/files/json_view.h"
#include "saves/files/backups.h"
#include "saves/files/directory_bundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

// What a hostile or broken device could leave in the cloud, pulled by a real sync at boot: the apply
// refuses each before the disk changes, the farm plays on, and the log says why.
namespace qeld {
namespace {

using engine::FileSystem;
using engine::Path;
using testing::HasSubstr;
using namespace std::string_view_literals;

// The layout of a bundle with one entry, whatever the count says.
std::string Layout(std::int32_t count, std::string_view path, std::string_view data) {
    std::string raw = "QELD";
    raw.push_back(1);
    const auto put = [&raw](std::int32_t value) { raw.append(reinterpret_cast<const char*>(&value), 4); };
    put(count);
    put(static_cast<std::int32_t>(path.size()));
    raw.append(path);
    put(static_cast<std::int32_t>(data.size()));
    raw.append(data);
    return raw;
}

// One entry whose file claims more bytes than follow.
std::string LengthPastTheEnd() {
    std::string raw = Layout(1, "Save0/main.py", "x");
    const std::int32_t claimed = 1000;
    raw.replace(raw.size() - 5, 4, reinterpret_cast<const char*>(&claimed), 4);
    return raw;
}

// About a megabyte of DEFLATE that inflates to more than a gigabyte of zeros.
std::vector<std::uint8_t> InflatesPastAGigabyte() {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<std::uint8_t> zeros(1 << 20);
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> chunk(1 << 16);
    for (int megabyte = 0; megabyte <= 1030; ++megabyte) {
        stream.next_in = zeros.data();
        stream.avail_in = static_cast<uInt>(zeros.size());
        const int flush = megabyte == 1030 ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = chunk.data();
            stream.avail_out = static_cast<uInt>(chunk.size());
            deflate(&stream, flush);
            out.insert(out.end(), chunk.data(), chunk.data() + chunk.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

// A bundle as a device would pack it, with whatever names and sizes it holds.
std::vector<std::uint8_t> Packed(const std::vector<DirectoryBundle::Entry>& entries) {
    return DirectoryBundle::Compress(DirectoryBundle::Serialize(entries));
}

std::vector<DirectoryBundle::Entry> ManyCodeFiles(int slots, int filesEach) {
    std::vector<DirectoryBundle::Entry> entries;
    for (int slot = 0; slot < slots; ++slot) {
        const std::string name = slots == 1 ? "Save0" : "Farm" + std::to_string(slot);
        entries.push_back({name, "save.json", "{}"});
        for (int file = 0; file < filesEach; ++file)
            entries.push_back({name, "f" + std::to_string(file) + ".py", "x=1\n"});
    }
    return entries;
}

struct StoredVersion {
    Path file;
    std::int64_t revision = 0;
    cloudsave::CloudSaveEnvelopeHeader header;
};

// The current version of the account's only document, as the phone left it.
StoredVersion CurrentVersion(const Path& service) {
    const Path folder = service / "accounts" / "player" / "saved games";
    for (const Path& file : FileSystem::ListFiles(folder)) {
        if (file.extension() != ".save")
            continue;
        const std::string raw = FileSystem::ReadBytes(file);
        const std::size_t end = raw.find('\n');
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(raw.data()) + end + 1;
        return {file, engine::JsonView::Parse(raw.substr(0, end)).Get<std::int64_t>("revision", 0),
                cloudsave::envelope::ReadHeader({bytes, raw.size() - end - 1})};
    }
    ADD_FAILURE() << "no version in " << folder;
    return {};
}

// Puts `payload` in the cloud as a newer version from another device, as a broken or hostile one would.
void PlaceInTheCloud(const Path& service, const std::vector<std::uint8_t>& payload) {
    StoredVersion current = CurrentVersion(service);
    const auto shared = cloudsave::Share(cloudsave::ByteBuffer(payload.begin(), payload.end()));
    cloudsave::CloudSaveEnvelopeHeader header = current.header;
    header.installId = "a-broken-tablet";
    header.deviceName = "Broken tablet";
    header.writtenAtUtc = engine::UtcTime::Now();
    header.payloadHash = cloudsave::PayloadHashOf(shared);
    const cloudsave::ByteBuffer wrapped = cloudsave::envelope::Wrap(shared, header);
    const engine::Json about = engine::Json::Object{{"revision", current.revision + 1},
                                                    {"modified", engine::UtcTime::Now().ToIso8601()}};
    FileSystem::WriteAtomically(current.file,
                                about.ToText() + "\n" + std::string(wrapped.begin(), wrapped.end()));
}

// The paths in the bundle that the account's current version holds.
std::vector<std::string> FilesInTheCloud(const Path& service) {
    const StoredVersion current = CurrentVersion(service);
    const std::string raw = FileSystem::ReadBytes(current.file);
    const std::string_view body = std::string_view(raw).substr(raw.find('\n') + 1);
    const cloudsave::CloudSaveEnvelope opened =
        cloudsave::envelope::Open(cloudsave::Share(cloudsave::ByteBuffer(body.begin(), body.end())));
    std::string hash;
    std::vector<std::string> paths;
    for (const DirectoryBundle::Entry& entry : DirectoryBundle::Read(*opened.payload, hash))
        paths.push_back(entry.Path());
    return paths;
}

// Every file under the data folder's saves and backups, with its bytes.
std::map<std::string, std::string> Disk(const Path& data) {
    std::map<std::string, std::string> files;
    for (const char* folder : {"Saves", "Backup"}) {
        if (!FileSystem::FolderExists(data / folder))
            continue;
        for (const Path& slot : FileSystem::ListFolders(data / folder))
            for (const Path& file : FileSystem::ListFiles(slot))
                files[(file.lexically_relative(data)).string()] = FileSystem::ReadBytes(file);
    }
    return files;
}

TEST(HostileBundles, APulledHostileBundleChangesNothingOnDiskAndTheFarmPlaysOn) {
    struct Case {
        std::string_view what;
        std::vector<std::uint8_t> payload;
        std::string_view reason;
    };
    const auto compressed = [](const std::string& raw) { return DirectoryBundle::Compress(raw); };
    const Case cases[] = {
        {"a step up", compressed(Layout(1, "../main.py", "x")), "not allowed"},
        {"a step up inside", compressed(Layout(1, "Save0/../../main.py", "x")), "not allowed"},
        {"a slash in the slot", compressed(Layout(1, "Sa/ve/main.py", "x")), "not allowed"},
        {"a rooted path", compressed(Layout(1, "/Save0/main.py", "x")), "not allowed"},
        {"a NUL", compressed(Layout(1, "Save0/x\0.py"sv, "x")), "not allowed: 'Save0/x\\x00.py'"},
        {"a backslash", compressed(Layout(1, "Sa\\ve/main.py", "x")), "not allowed"},
        {"a million entries", compressed(Layout(1'000'000, "Save0/main.py", "x")), "Save bundle"},
        {"a cut layout", compressed(Layout(1, "Save0/main.py", "x").substr(0, 20)), "Save bundle"},
        {"a length past the end", compressed(LengthPastTheEnd()), "Save bundle"},
        {"a blob past a gigabyte", InflatesPastAGigabyte(), "more than 268435456 bytes"},
        {"a code file of 100 MiB",
         Packed({{"Save0", "save.json", "{}"}, {"Save0", "main.py", std::string(100 << 20, 'x')}}),
         "'Save0/main.py' takes its farm past 1048576 bytes"},
        {"20,000 code files", Packed(ManyCodeFiles(1, 20'000)), "takes its farm past 1000 files"},
        {"101 farms", Packed(ManyCodeFiles(101, 1)), "takes the saves past 100 farms"},
        {"a slot name of 10,000 characters", Packed({{std::string(10'000, 'n'), "save.json", "{}"}}),
         "slot name not allowed: 'nnnn"},
        {"a file name of 300 characters", Packed({{"Save0", std::string(297, 'f') + ".py", "x"}}),
         "file name not allowed"},
        {"a line break in a slot's name", Packed({{"Evil\ncolor theme = Dusk", "save.json", "{}"}}),
         "slot name not allowed: 'Evil\\x0Acolor theme = Dusk'"},
        {"control characters in a file name", Packed({{"Save0", "a\x1b[2J\nb.py", "x"}}),
         "file name not allowed: 'Save0/a\\x1B[2J\\x0Ab.py'"},
    };

    TwoDevices devices;
    GameDriver& phone = devices.Phone();
    Launch(phone);
    PlayAndSave(phone, "phone.py");
    phone.Quit();
    const std::map<std::string, std::string> before = Disk(phone.data.path);
    ASSERT_TRUE(before.contains("Saves/Save0/phone.py"));
    // A refused save stays owed to this device, so each case starts from the device as it was here.
    const TempFolder played;
    std::filesystem::copy(phone.data.path, played.path, std::filesystem::copy_options::recursive);

    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        ASSERT_LT(each.payload.size(), 2'621'440u);
        for (const Path& entry : std::filesystem::directory_iterator(phone.data.path))
            std::filesystem::remove_all(entry);
        std::filesystem::copy(played.path, phone.data.path, std::filesystem::copy_options::recursive);
        PlaceInTheCloud(devices.service.path, each.payload);
        // The version stays in the cloud, so that the next start meets it again and refuses it alike.
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start == 0 ? "the first start" : "the next start");
            LogText log;
            Launch(phone);
            EXPECT_THAT(log.Text(),
                        HasSubstr(start == 0 ? "Took the cloud's save from Broken tablet. The game's "
                                               "save file writer then threw"
                                             : "Handed the save still owed to the game's save file "
                                               "to its writer, which threw"));
            EXPECT_THAT(log.Text(), HasSubstr(each.reason));
            EXPECT_EQ(Disk(phone.data.path), before);
            phone.Kill();
        }
    }

    // The farm still plays after the last.
    Launch(phone);
    phone.Tap("Play");
    phone.Wait(2);
    EXPECT_EQ(phone.Scene().name, "MainScene");
    EXPECT_EQ(phone.FindReachable("Play"), nullptr);
    EXPECT_EQ(FileSystem::ReadBytes(phone.data.path / "Saves" / "Save0" / "phone.py"),
              before.at("Saves/Save0/phone.py"));
}

// A version that can never be applied holds back no upload: the device's next save goes up over it, and
// the other devices of the account get that farm. One that a newer game may read waits for an update.
TEST(HostileBundles, TheNextSaveGoesUpOverAVersionThatCanNeverBeApplied) {
    std::string newerFormat = Layout(1, "Save0/main.py", "x");
    newerFormat[4] = 2;
    const struct {
        std::string_view what;
        std::vector<std::uint8_t> payload;
        bool replaced;
    } cases[] = {
        {"a cut layout", DirectoryBundle::Compress(Layout(1, "Save0/main.py", "x").substr(0, 20)), true},
        {"101 farms", Packed(ManyCodeFiles(101, 1)), true},
        {"a bundle of a newer format", DirectoryBundle::Compress(newerFormat), false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        TwoDevices devices;
        PlayARun(devices.Phone(), "phone.py");
        PlaceInTheCloud(devices.service.path, each.payload);
        const std::string hostile = *CurrentVersion(devices.service.path).header.payloadHash;

        LogText log;
        PlayARun(devices.Phone(), "after.py");
        const StoredVersion now = CurrentVersion(devices.service.path);
        if (!each.replaced) {
            EXPECT_EQ(now.header.payloadHash, hostile);
            continue;
        }
        ASSERT_NE(now.header.payloadHash, hostile);
        EXPECT_THAT(FilesInTheCloud(devices.service.path), testing::Contains("Save0/after.py"));
        EXPECT_THAT(log.Text(), HasSubstr(hostile));

        GameDriver& tablet = devices.Tablet();
        Launch(tablet);
        EXPECT_EQ(FileSystem::ReadBytes(tablet.data.path / "Saves" / "Save0" / "after.py"), "harvest()\n");
    }
}

} // namespace
} // namespace qeld
