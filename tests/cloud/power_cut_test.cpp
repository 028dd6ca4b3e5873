#include "cloud/bridge_in_place.h"
#include "cloud/cloud_save_bridge.h"
#include "cloud/cloud_save_owner.h"
#include "cloudsave/development/mock_cloud_driver.h"
#include "cloudsave/development/mock_cloud_store.h"
#include "cloudsave/device/file_storage.h"
#include "cloudsave/envelope/envelope.h"
#include "cloudsave/service/payload_work.h"
#include "cloudsave/service/service_core.h"
#include "cloudsave/service/steered_sign_in.h"
#include "cloudsave/task_runner.h"
#include "engine/base/files/power_cut.h"
#include "engine/base/log.h"
#include "platform/platform_handler.h"
#include "saves/files/backups.h"
#include "saves/files/directory_bundle.h"
#include "saves/files/downloaded_bundle.h"
#include "saves/files/open_slot.h"
#include "saves/files/save_writer.h"
#include "saves/files/saves_at_start.h"
#include "saves/transfer/save_transfer.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <thread>

// Each way that the game changes its saves, with the power cut at each of its changes to the disk in turn:
// the next start finds the farm as it was or as it was to become, whole, in its slot or through recovery.
namespace qeld {
namespace {

using engine::FileSystem;
using engine::Path;

const CodeTexts OLD_CODE{{"main", "old main"}, {"util", "old util"}};
const CodeTexts NEW_CODE{{"main", "new main"}, {"util", "new util"}};

// Loads the slot and saves it through the game's writer on its worker, as the autosave and the menu do.
void SaveAs(const std::string& slotName, const std::string& research, const CodeTexts& texts) {
    SharedCodeTexts code;
    for (const auto& [name, text] : texts)
        code.emplace(name, std::make_shared<const std::string>(text));
    const auto slot = std::make_shared<OpenSlot>(slotName);
    for (const auto& [name, text] : slot->code)
        slot->Adopt(name);
    SaveWriter writer;
    writer.Hand(slot,
                {.name = slotName,
                 .record = SaveGame{.unlocks = {research}, .version = 3},
                 .writesCode = true,
                 .builtins = std::make_shared<const std::string>("builtins"),
                 .handedOver = engine::UtcTime::Now()},
                {.whole = true, .texts = code});
    writer.Wait();
}

// What the game does with its saves as it starts on a phone.
void Start(const TempFolder& data) {
    OpenSavesAtStart({data.path}, EUnreadableRecords::Recover);
}

// The research of the farm in the folder when its record and its code read, and its main code is that
// farm's or the other's. A cut between the record and the code may pair them either way.
std::optional<std::string> WholeFarmIn(const Path& folder) try {
    const Path record = folder / SAVE_FILE;
    if (!FileSystem::FileExists(record))
        return std::nullopt;
    const std::optional<SaveGame> save = SaveGame::Parse(FileSystem::ReadText(record));
    const CodeTexts code = CodeIn(folder);
    const auto main = code.find("main");
    if (!save || main == code.end() ||
        (main->second != OLD_CODE.at("main") && main->second != NEW_CODE.at("main")))
        return std::nullopt;
    // An import cleans out research that the game does not know.
    return save->unlocks.empty() ? std::string() : save->unlocks.front();
} catch (const std::exception&) {
    return std::nullopt;
}

// Every folder under the two roots that holds a whole farm, with its research.
std::vector<std::pair<Path, std::string>> WholeFarms() {
    std::vector<std::pair<Path, std::string>> farms;
    const std::function<void(const Path&)> visit = [&](const Path& folder) {
        if (const std::optional<std::string> research = WholeFarmIn(folder))
            farms.emplace_back(folder, *research);
        for (const Path& child : FileSystem::ListFolders(folder))
            visit(child);
    };
    for (const Path& root : {SavesRoot(), BackupRoot()}) {
        if (FileSystem::FolderExists(root))
            visit(root);
    }
    return farms;
}

bool IsFound(const std::string& research) {
    return std::ranges::any_of(WholeFarms(), [&](const auto& farm) { return farm.second == research; });
}

// Each slot on the disk opens as a whole farm, or as a new one that never held code.
void ExpectEverySlotWhole() {
    for (const std::string& slot : DirectoryBundle::SlotNamesOnDisk(SavesRoot())) {
        const Path folder = GetPathOfSaveDirectory(slot);
        const bool isNew = FileSystem::ReadBytes(folder / SAVE_FILE).empty() && ListCodeFiles(folder).empty();
        EXPECT_TRUE(isNew || WholeFarmIn(folder)) << slot;
    }
}

// A download of another device's farm, applied as the game applies it.
void ApplyTheCloudsFarm() {
    std::vector<DirectoryBundle::Entry> entries{
        {"Save0", std::string(SAVE_FILE), SaveGame{.unlocks = {"cloud"}, .version = 3}.ToJson()}};
    for (const auto& [name, text] : NEW_CODE)
        entries.push_back({"Save0", name + ".py", text});
    const std::vector<std::uint8_t> bundle = DirectoryBundle::Compress(DirectoryBundle::Serialize(entries));
    ApplyDownloadedBundle(GameSaves(), bundle, "Save0");
}

struct PowerCutPath {
    std::string name;
    std::function<void(const TempFolder&)> prepare;
    std::function<void()> work;
    // After the start that follows the cut.
    std::function<void()> check;
};

void PrintTo(const PowerCutPath& path, std::ostream* out) {
    *out << path.name;
}

// Four saves first, so that the next backup thins one out.
void PlayedFarm(const TempFolder&) {
    for (int i = 0; i < 4; ++i)
        SaveAs("Save0", "old", OLD_CODE);
}

void TwoFarms(const TempFolder& data) {
    PlayedFarm(data);
    SaveAs("Save1", "old", OLD_CODE);
    SaveAs("Save1", "old", OLD_CODE);
}

const PowerCutPath PATHS[] = {
    {"Autosave", PlayedFarm, [] { SaveAs("Save0", "new", NEW_CODE); },
     [] {
         EXPECT_THAT(WholeFarmIn(GetPathOfSaveDirectory("Save0")),
                     testing::Optional(testing::AnyOf("old", "new")));
     }},
    {"CloudApply", PlayedFarm, ApplyTheCloudsFarm,
     [] {
         EXPECT_THAT(WholeFarmIn(GetPathOfSaveDirectory("Save0")),
                     testing::Optional(testing::AnyOf("old", "cloud")));
         EXPECT_TRUE(IsFound("old"));
     }},
    // The first copy of the data folder makes its Backup folder, which the power must not take with it.
    {"CloudApplyOverAFarmSavedOnce", [](const TempFolder&) { SaveAs("Save0", "old", OLD_CODE); },
     ApplyTheCloudsFarm, [] { EXPECT_TRUE(IsFound("old")); }},
    {"FreshStart", PlayedFarm, [] { CloudSaveOwner::ClearForFreshStart(GameSaves(), ActiveSave()); },
     [] {
         ExpectEverySlotWhole();
         EXPECT_TRUE(IsFound("old"));
     }},
    {"SignOutPutBack", PlayedFarm,
     [] {
         const SetAsideSaves setAside = SetAsideSaves::Note(GameSaves());
         CloudSaveOwner::ClearForFreshStart(GameSaves(), ActiveSave());
         setAside.PutBack(GameSaves(), "Save0");
     },
     [] {
         ExpectEverySlotWhole();
         EXPECT_TRUE(IsFound("old"));
     }},
    {"Recovery",
     [](const TempFolder& data) {
         PlayedFarm(data);
         data.Write("Saves/Save0/save.json", "damaged");
     },
     [] { RecoverUnreadableSave(GameSaves(), "Save0"); },
     [] { EXPECT_EQ(WholeFarmIn(GetPathOfSaveDirectory("Save0")), "old"); }},
    {"Rename", PlayedFarm, [] { RenameSave("Save0", "Farm"); },
     [] {
         const auto old = WholeFarmIn(GetPathOfSaveDirectory("Save0"));
         EXPECT_EQ(old ? old : WholeFarmIn(GetPathOfSaveDirectory("Farm")), "old");
     }},
    {"Delete", TwoFarms, [] { DeleteSave("Save1"); },
     [] {
         EXPECT_EQ(WholeFarmIn(GetPathOfSaveDirectory("Save0")), "old");
         ExpectEverySlotWhole();
     }},
    {"Import",
     [](const TempFolder& data) {
         PlayedFarm(data);
         SaveTransfer::Export(GetPathOfSaveDirectory("Save0"), data.path / "Picked.zip");
     },
     [] {
         const std::vector<std::string> names{"Save0"};
         SaveTransfer::Commit(SaveTransfer::Stage(FileSystem::DataFolder() / "Picked.zip", names, "Save1"));
     },
     [] {
         EXPECT_EQ(WholeFarmIn(GetPathOfSaveDirectory("Save0")), "old");
         ExpectEverySlotWhole();
     }},
};

class PowerCut : public testing::TestWithParam<PowerCutPath> {
protected:
    LogCapture log;
};

TEST_P(PowerCut, TheNextStartFindsTheOldOrTheNewFarmWhole) {
    const PowerCutPath& path = GetParam();
    std::int64_t changes = 0;
    for (std::int64_t cut = 1;; ++cut) {
        SCOPED_TRACE(cut);
        const TempDataFolder data;
        path.prepare(data);
        engine::PowerCut power(data.path);
        power.CutAt(cut);
        engine::CallLogged(path.work);
        const bool wasCut = power.IsCut();
        changes = std::max(changes, power.Changes());
        power.Restore();
        Start(data);
        path.check();
        if (!wasCut || HasFailure())
            break;
    }
    EXPECT_GT(changes, 3);
}

INSTANTIATE_TEST_SUITE_P(, PowerCut, testing::ValuesIn(PATHS),
                         [](const auto& info) { return info.param.name; });

// The cloud of every account, which no power cut on the device reaches, and the clock of the device's runs.
struct Accounts {
    cloudsave::TaskRunner runner;
    cloudsave::MockCloud cloud;
    const std::shared_ptr<cloudsave::ManualCloudSaveClock> clock =
        std::make_shared<cloudsave::ManualCloudSaveClock>();

    // The research of each farm that the account's cloud holds.
    std::vector<std::string> FarmsOf(const std::string& player) const {
        std::vector<std::string> farms;
        const auto signIn = std::make_shared<cloudsave::SteeredCloudSaveSignIn>();
        signIn->SignIn(player);
        const cloudsave::MockCloudSaveStore store(std::string(PlatformHandler::CLOUD_SAVE_DOCUMENT), signIn,
                                                  nullptr, cloud.storage, clock);
        for (const cloudsave::CloudStoreVersion& version :
             store.Snapshot(std::string(PlatformHandler::CLOUD_SAVE_DOCUMENT))) {
            const cloudsave::SharedBytes bundle = cloudsave::envelope::Open(version.bytes).payload;
            std::string hash;
            for (const DirectoryBundle::Entry& entry : DirectoryBundle::Read(*bundle, hash))
                if (entry.File == SAVE_FILE)
                    if (const std::optional<SaveGame> save = SaveGame::Parse(entry.Data))
                        farms.push_back(save->unlocks.empty() ? std::string() : save->unlocks.front());
        }
        return farms;
    }
};

// One run of the game on the device, signed in to an account: the game's bridge over the library, which
// keeps its records on the device's disk. It boots with a sync, and the player saves once it has.
class SignedInRun {
public:
    SignedInRun(Accounts& accounts, const std::string& player) : accounts(accounts) {
        bridge.Register(hooks);
        signIn->SignIn(player);
        const std::string document(PlatformHandler::CLOUD_SAVE_DOCUMENT);
        store = std::make_shared<cloudsave::MockCloudSaveStore>(document, signIn, nullptr,
                                                                accounts.cloud.storage, accounts.clock);
        cloudsave::CloudSaveConfiguration configuration =
            PlatformHandler::CreateCloudSaveConfiguration(hooks);
        configuration.payloadWork = std::make_shared<cloudsave::ImmediatePayloadWork>();
        service = std::make_unique<cloudsave::CloudSaveServiceCore>(
            std::move(configuration), signIn, store, EPlatform::Android,
            std::make_shared<cloudsave::FileCloudSaveLocalCopyStorage>(document), accounts.clock, nullptr,
            std::make_shared<cloudsave::FixedCloudSaveInstallIdentity>("install-phone", "Phone"));
    }
    ~SignedInRun() { service->Dispose(); }

    // A disk that lost its power fails the run at some step, which the next run takes over.
    void Boot() {
        SavesAtStart mended;
        engine::CallLogged(
            [&] { accounts.runner.Finish(bridge.BootAsync(bridge.TimeLimitSeconds(), mended)); });
    }
    void BootAndSave() {
        Boot();
        saved.Raise();
        // The device's files are written on workers, in real time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline &&
               (bridge.IsUploading() || service->IsUploading() || !service->IsIdle())) {
            accounts.runner.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    Accounts& accounts;
    engine::Event<> saved;
    CloudSaveHooks hooks;
    const std::shared_ptr<cloudsave::SteeredCloudSaveSignIn> signIn =
        std::make_shared<cloudsave::SteeredCloudSaveSignIn>();
    std::shared_ptr<cloudsave::MockCloudSaveStore> store;
    std::unique_ptr<cloudsave::CloudSaveServiceCore> service;
    CloudSaveBridge bridge{PortsInPlace(
        GameSaves(), [this]() -> cloudsave::ICloudSaveService* { return service.get(); }, saved,
        accounts.clock)};
};

// Another account, with nothing anywhere, signs in on a device whose farm is the first account's: the sync
// tells the change and the game clears the farm for a fresh start. Wherever the power goes in between, the
// next start takes the farm out of the folder as well, and never sends it to the new account's cloud. Two
// farms, so that a cut between the clearing of one and of the other leaves a folder that no upload has seen.
TEST_F(PowerCut, AnotherAccountsFreshStartNeverSendsItTheFarmItClears) {
    std::int64_t changes = 0;
    for (std::int64_t cut = 1;; ++cut) {
        SCOPED_TRACE(cut);
        Accounts accounts;
        const TempDataFolder data;
        TwoFarms(data);
        SignedInRun(accounts, "ada").Boot();
        ASSERT_EQ(accounts.FarmsOf("ada"), (std::vector<std::string>{"old", "old"}));

        engine::PowerCut power(data.path);
        power.CutAt(cut);
        SignedInRun(accounts, "bea").Boot();
        const bool wasCut = power.IsCut();
        changes = std::max(changes, power.Changes());
        power.Restore();
        Start(data);
        SignedInRun(accounts, "bea").BootAndSave();

        EXPECT_THAT(accounts.FarmsOf("bea"), testing::Not(testing::Contains("old")));
        EXPECT_TRUE(DirectoryBundle::SlotNamesOnDisk(SavesRoot()).empty());
        EXPECT_TRUE(IsFound("old"));
        if (!wasCut || HasFailure())
            break;
    }
    EXPECT_GT(changes, 3);
}

} // namespace
} // namespace qeld
