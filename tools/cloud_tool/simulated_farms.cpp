#include "simulated_farms.h"

#include "cloud/cloud_save_apply.h"
#include "cloudsave/service/cloud_save_service.h"
#include "core/platform_kind.h"
#include "engine/base/files/json.h"
#include "engine/base/log.h"
#include "saves/files/backups.h"
#include "saves/files/directory_bundle.h"
#include "saves/files/open_slot.h"
#include "saves/files/save_folders.h"
#include "saves/files/save_game.h"
#include "saves/files/save_writer.h"
#include "saves/files/saves_at_start.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>

namespace qeld::cloudsave::tool {
namespace {

using engine::FileSystem;
using engine::Path;

// A player mostly plays one farm and now and then another, so that the backups of the first are thinned.
constexpr std::array<std::string_view, 4> FARMS = {"Save0", "Save0", "Save0", "River farm"};
constexpr std::string_view ACTIVE_FARM = FARMS.front();
constexpr std::string_view CODE_WINDOW = NEW_FARM_WINDOW;
constexpr std::string_view CODE_FILE = "main.py";
// A save takes some thirty changes to the disk, an apply of two farms some fifty.
constexpr std::uint64_t MOST_CHANGES_BEFORE_THE_CUT = 60;
// Where a copy takes its name in an apply, the farms it set aside are replaced within some thirty changes;
// a cut that would come later comes as the apply ends.
constexpr std::uint64_t MOST_CHANGES_AFTER_A_COPY = 100;
constexpr std::string_view BACKUP_FOLDER = "Backup";
// Bytes that are no UTF-8, which the disk's damage leaves in the code and a player never types.
constexpr std::string_view GARBLE = "\xC3\x28\xFF\xFE garbled";

bool IsStagedCopy(const Path& folder) {
    return folder.filename().string().starts_with('.') && folder.parent_path().filename() == BACKUP_FOLDER;
}

bool InAStagedCopy(const Path& path) {
    for (Path folder = path; folder.has_relative_path(); folder = folder.parent_path())
        if (IsStagedCopy(folder))
            return true;
    return false;
}

// The line of the code that names the save.
std::string TagLine(std::string_view tag) {
    return fmt::format("# {}\n", tag);
}

// The tag that the code names, none for code that names none.
std::optional<std::string> TagIn(std::string_view code) {
    if (!code.starts_with("# "))
        return std::nullopt;
    const std::size_t end = code.find('\n');
    return end == std::string_view::npos ? std::nullopt : std::optional(std::string(code.substr(2, end - 2)));
}

std::string ReadCode(const Path& folder) {
    const Path file = folder / CODE_FILE;
    return FileSystem::FileExists(file) ? FileSystem::ReadBytes(file) : std::string();
}

// The bridge's packing and unpacking, done at once so that a seed plays the same way every time.
engine::Task<> InPlace(std::function<void()> work) {
    work();
    co_return;
}

engine::Task<> NoSignInToWaitFor(engine::CancellationToken) {
    co_return;
}

// As the bridge owes the cloud a sync after it.
bool GotThrough(CloudSaveBridge::ESyncOutcome outcome) {
    using enum CloudSaveBridge::ESyncOutcome;
    return outcome != Unreachable && outcome != TimedOut && outcome != Canceled && outcome != Overtaken &&
           outcome != Failed;
}

} // namespace

bool CopyTakesItsName(engine::FileOperation operation, const Path& path) {
    return operation == engine::FileOperation::Rename && path.parent_path().filename() == BACKUP_FOLDER &&
           !path.filename().string().starts_with('.');
}

std::unique_ptr<engine::LostFileChanges> LostForTheRun(const FarmBreakage& breakage) {
    if (breakage.setAsideMarksLost)
        return std::make_unique<engine::LostFileChanges>(
            [](engine::FileOperation, const Path& path) { return IsSetAsideMark(path); });
    if (breakage.copyFlushesLost)
        return std::make_unique<engine::LostFileChanges>(
            [](engine::FileOperation operation, const Path& path) {
                return operation == engine::FileOperation::Flush && InAStagedCopy(path);
            });
    return nullptr;
}

SimulatedFarms::SimulatedFarms(Path folder, int device, FarmBreakage breakage)
    : folder(std::move(folder)),
      saves{this->folder},
      device(device),
      breakage(breakage),
      activeSlot(ACTIVE_FARM) {
    FileSystem::Remove(this->folder);
    FileSystem::CreateFolders(this->folder);
}

SimulatedFarms::~SimulatedFarms() {
    Closed();
    power.reset();
    engine::CallLogged([&] { FileSystem::Remove(folder); });
}

// Half the cuts wait for the next version that the player chooses over the device's own, and land just after
// a copy that sets a farm aside took its name: a copy that is not yet on the disk then costs the only farm
// that holds the device's save.
void SimulatedFarms::CutThePowerSoon(std::mt19937_64& random) {
    if (random() % 2 == 0) {
        cutInTheNextChoice = static_cast<std::int64_t>(1 + random() % MOST_CHANGES_AFTER_A_COPY);
        return;
    }
    if (!power)
        power = std::make_unique<engine::PowerCut>(folder);
    power->CutAt(static_cast<std::int64_t>(1 + random() % MOST_CHANGES_BEFORE_THE_CUT));
}

// The disk as it was when the power went: what was flushed, under the names its folders were flushed with.
void SimulatedFarms::PowerComesBack() {
    if (!power)
        return;
    power->Restore();
    power.reset();
    // A copy whose name was not yet on the disk is gone, and another may take its name.
    copies.clear();
}

// As a phone opens the farm that the player goes on with: a record that does not read is recovered first.
OpenSlot SimulatedFarms::OpenTheFarm(const std::string& slot) const {
    try {
        return OpenSlot(saves, slot);
    } catch (const engine::JsonError&) {
        MendSlot(saves, slot, EUnreadableRecords::Recover);
    }
    return OpenSlot(saves, slot);
}

// Through the game's writer, as the autosave hands it the farm with its one code window: a copy first, then
// each changed file replaced whole. The identity that the cloud knows the farm by is given with the farm
// where the game's pack would give it one, so that a seed packs the same bytes each run.
void SimulatedFarms::WriteTheFarm(const std::string& slot, const std::string& tag, engine::UtcTime now) {
    OpenSlot opened = OpenTheFarm(slot);
    const SaveJob job{
        .name = slot,
        .record = SaveGame{.openFilePositions = {{std::string(CODE_WINDOW), {}}},
                           .openFileScrollPositions = {{std::string(CODE_WINDOW), 0}},
                           .unlocks = {"loops", "speed"},
                           .version = SaveGame::CURRENT_VERSION},
        .code = {{std::string(CODE_WINDOW),
                  std::make_shared<const std::string>(TagLine(tag) +
                                                      "while True:\n    harvest()\n    move(North)\n")}},
        .writesCode = true,
        .handedOver = now,
    };
    if (const SaveOutcome outcome = WriteSave(opened, job); !outcome.Succeeded())
        throw std::runtime_error(outcome.failure);
    if (const Path id = saves.Slot(slot) / DirectoryBundle::SLOT_ID_FILE; !FileSystem::FileExists(id))
        FileSystem::WriteAtomically(id, fmt::format("{}-{}", device, slot));
}

SharedBytes SimulatedFarms::Save(const std::string& tag, std::mt19937_64& random, engine::UtcTime now) {
    const std::string slot(FARMS[random() % FARMS.size()]);
    if (std::exchange(tearTheNextWrite, false)) {
        // The next write into the farms stops half-way, as a disk cut off mid-write leaves it.
        bool torn = false;
        const Path root = saves.Saves();
        const engine::FileFaults faults([&](engine::FileOperation operation, const Path& path) {
            const bool tears = !torn && operation == engine::FileOperation::Write &&
                               path.native().starts_with(root.native());
            torn |= tears;
            return tears;
        });
        WriteTheFarm(slot, tag, now);
    } else {
        WriteTheFarm(slot, tag, now);
    }
    // As the game's saver tells of every save it wrote.
    saved.Raise();
    return Pack();
}

// The game's own start: the saves are mended as the game opens them, and the game's cloud bridge of this
// run takes back what the mend put back from the device's copy of the cloud's save, where that holds it
// whole, before its boot's sync packs the saves.
void SimulatedFarms::Launch(const SimulatedLaunch& launch) {
    Closed();
    PowerComesBack();
    served = &launch.service;
    deviceTime = launch.deviceTime;
    seconds = launch.seconds;
    player = launch.player;
    // As the start did before it mended first: the farms go to the service as the disk left them.
    if (breakage.uploadBeforeRepair)
        if (const SharedBytes unmended = Pack())
            served->WriteAsync(unmended, cloudsave::CloudSaveHints{});
    start = std::make_unique<SavesAtStart>(OpenSavesAtStart(saves, EUnreadableRecords::Recover));
    deletedBeforeTheStart = std::exchange(deletedWhileClosed, std::nullopt);
    bridge = std::make_unique<CloudSaveBridge>(Ports());
    bridge->Register(hooks);
    // The boot scene's conflict screen, then the title's until the player presses Play.
    bridge->SetBootPicker(player);
    bridge->SetViewPicker(player);
    bridge->LetRetriesReplaceTheFarm(player);
    if (breakage.noSyncForAWaitingSave)
        WatchForAWaitingSave();
    booting = true;
    BootAsync(run);
}

void SimulatedFarms::WatchForAWaitingSave() {
    waitWatch.push_back(served->StatusChanged().Subscribe([this](cloudsave::CloudSyncStatus status) {
        if (status == cloudsave::CloudSyncStatus::Diverged && bridge && !bridge->IsSyncing())
            saveWaits = true;
        else if (status == cloudsave::CloudSyncStatus::InSync)
            saveWaits = false;
    }));
    waitWatch.push_back(bridge->syncingChanged.Subscribe([this] {
        if (saveWaits && bridge->IsSyncing() && !bridge->HoldsPlay())
            bridge->GiveWayToThePlayer();
    }));
}

void SimulatedFarms::Closed() {
    ++run;
    waitWatch.clear();
    saveWaits = false;
    bridge.reset();
    hooks = {};
    served = nullptr;
    booting = playPressed = playing = silenced = false;
}

CloudSaveBridgePorts SimulatedFarms::Ports() {
    return {
        .folders = saves,
        .service = [this]() -> cloudsave::ICloudSaveService* { return silenced ? nullptr : served; },
        .signIn = []() -> PlayerSignIn* { return nullptr; },
        .waitForSignIn = NoSignInToWaitFor,
        .platformKind = [] { return EPlatform::Android; },
        .activeSlot = [this] { return activeSlot; },
        .playSlot =
            [this](const std::string& slot) {
                activeSlot = slot;
                return true;
            },
        .saved = &saved,
        .savesAreWriting = [] { return false; },
        .waitForSaves = [] {},
        .work = {.run = InPlace, .now = seconds, .utcNow = deviceTime},
    };
}

// As the boot scene runs it: a sync that throws starts the game on the saves of the device.
engine::Task<> SimulatedFarms::BootAsync(int launched) {
    CloudSaveBridge::SyncResult result{.Outcome = CloudSaveBridge::ESyncOutcome::Failed};
    try {
        result = co_await bridge->BootAsync(bridge->TimeLimitSeconds(), *start);
    } catch (const engine::TaskCancelled&) {
        throw;
    } catch (const std::exception& error) {
        engine::LogError("The simulated boot's sync threw: {}", error.what());
    }
    if (launched != run)
        co_return;
    // What the start left in place of the deleted code, unless the sync brought the farms down anew.
    if (const auto deleted = std::exchange(deletedBeforeTheStart, std::nullopt);
        deleted && !result.SavesChanged)
        afterTheStart = CodeAfterTheStart{deleted->second, CodeIn(deleted->first)};
    silenced = breakage.noRetryAfterAFailedBoot && !GotThrough(result.Outcome);
    bridge->SetBootPicker(nullptr);
    booting = false;
}

// Kept while a sync that the player waits for runs, as the title keeps it, and acted on as it ends; a sync
// that the device tries again on its own gives way at once.
void SimulatedFarms::PressPlay() {
    if (!bridge || playing || playPressed)
        return;
    if (booting || bridge->HoldsPlay()) {
        playPressed = true;
        PlayOnceTheSyncEndsAsync(run);
        return;
    }
    bridge->GiveWayToThePlayer();
    Play();
}

engine::Task<> SimulatedFarms::PlayOnceTheSyncEndsAsync(int pressed) {
    co_await engine::WaitUntil(
        [this, pressed] { return pressed != run || (!booting && bridge && !bridge->HoldsPlay()); });
    if (pressed != run)
        co_return;
    playPressed = false;
    Play();
}

// The farm is played: a sync that the device tries again on its own no longer replaces it.
void SimulatedFarms::Play() {
    playing = true;
    bridge->LetRetriesReplaceTheFarm(nullptr);
}

void SimulatedFarms::ToTheTitle() {
    if (!bridge || !playing)
        return;
    playing = false;
    bridge->LetRetriesReplaceTheFarm(player);
}

void SimulatedFarms::SyncNow() {
    if (bridge && bridge->IsOn() && !bridge->IsSyncing())
        bridge->SyncAsync(bridge->SyncNowTimeLimitSeconds(), CloudSaveBridge::ESyncCaller::SyncNow);
}

bool SimulatedFarms::CloudIsIdle() const {
    return bridge && bridge->IsOn() && !bridge->IsSyncing() && !bridge->IsUploading() &&
           !bridge->IsApplyingCloudSave();
}

// As the platform's rule asks through the hook that the bridge registered.
engine::Task<SharedSave> SimulatedFarms::PickConflict(SharedConflict conflict,
                                                      engine::CancellationToken token) {
    if (!hooks.conflictPicker)
        co_return nullptr;
    co_return co_await hooks.conflictPicker(std::move(conflict), std::move(token));
}

void SimulatedFarms::ToTheBackground() {
    if (bridge && !breakage.skipBackgroundHandOver)
        bridge->HandOverBeforeSleep();
}

// The game's save-file writer, which the bridge registered: each farm that changes is set aside first.
engine::Task<> SimulatedFarms::Apply(std::string document, SharedBytes payload, bool judged,
                                     engine::CancellationToken token) {
    if (!hooks.saveFileWriter)
        throw std::runtime_error("The app is closed.");
    // One disk of the run at a time can lose its power; the cut waits for a later choice meanwhile.
    const bool cutsThePower = judged && cutInTheNextChoice && !engine::power_cut_hooks::IsLive();
    if (cutsThePower) {
        power = std::make_unique<engine::PowerCut>(folder);
        power->CutAfter(CopyTakesItsName, *std::exchange(cutInTheNextChoice, std::nullopt));
    }
    std::optional<engine::LostFileChanges> dropped;
    if (judged && breakage.dropUnchosen)
        dropped.emplace(CopyTakesItsName);
    const engine::Task<> write =
        hooks.saveFileWriter(std::move(document), std::move(payload), std::move(token));
    try {
        co_await write;
    } catch (...) {
        if (cutsThePower && power)
            power->CutNow();
        throw;
    }
    // At the latest as the apply ends, so that the cut never waits into another device's turn.
    if (cutsThePower && power)
        power->CutNow();
}

SharedBytes SimulatedFarms::Pack() const {
    DirectoryBundle::PackResult packed = DirectoryBundle::Pack(saves.Saves(), false);
    return packed.SlotNames.empty() ? nullptr : Share(std::move(packed.Compressed));
}

// Garbled or deleted: an emptied file is not played, as the game cannot tell it from code the player
// cleared.
std::string SimulatedFarms::DamageWhileClosed(std::mt19937_64& random) {
    PowerComesBack();
    const std::vector<std::string> slots = DirectoryBundle::SlotNamesOnDisk(saves.Saves());
    if (slots.empty())
        return "finds no farm to damage";
    const std::string& slot = slots[random() % slots.size()];
    const Path code = saves.Saves() / slot / CODE_FILE;
    if (!FileSystem::FileExists(code))
        return fmt::format("finds no code in {}", slot);
    const std::string bytes = FileSystem::ReadBytes(code);
    if (random() % 2 == 0) {
        FileSystem::WriteAtomically(code, bytes + std::string(GARBLE));
        return fmt::format("garbles {}/{}", slot, CODE_FILE);
    }
    FileSystem::Remove(code);
    if (const std::optional<std::string> tag = TagIn(bytes))
        deletedWhileClosed.emplace(slot, *tag);
    return fmt::format("deletes {}/{}", slot, CODE_FILE);
}

// Every farm that the game saved holds code that names its save, so code that is empty or garbled is the
// disk's.
std::optional<std::string> SimulatedFarms::DamageIn(const SharedBytes& payload) const {
    std::string hash;
    for (const DirectoryBundle::Entry& entry : DirectoryBundle::Read(View(payload), hash)) {
        if (entry.File != CODE_FILE)
            continue;
        if (entry.Data.empty())
            return fmt::format("the farm {} with its {} emptied", entry.Slot, CODE_FILE);
        if (entry.Data.find(GARBLE) != std::string::npos)
            return fmt::format("the farm {} with its {} garbled", entry.Slot, CODE_FILE);
    }
    return std::nullopt;
}

std::optional<std::string> SimulatedFarms::CodeIn(std::string_view slot) const {
    return TagIn(ReadCode(saves.Saves() / slot));
}

std::optional<SimulatedGame::CodeAfterTheStart> SimulatedFarms::CodeDeletedBeforeTheStart() {
    return std::exchange(afterTheStart, std::nullopt);
}

bool SimulatedFarms::CarriesCode(const SharedBytes& payload, std::string_view tag) const {
    std::string hash;
    std::vector<DirectoryBundle::Entry> entries;
    engine::CallLogged([&] { entries = DirectoryBundle::Read(View(payload), hash); });
    return std::ranges::any_of(entries, [&](const DirectoryBundle::Entry& entry) {
        return entry.File == CODE_FILE && entry.Data.find(TagLine(tag)) != std::string::npos;
    });
}

bool SimulatedFarms::Keeps(std::string_view tag) {
    // The app died with the power, and its disk is what comes back.
    if (PowerWent())
        PowerComesBack();
    const std::string line = TagLine(tag);
    for (const std::string& slot : DirectoryBundle::SlotNamesOnDisk(saves.Saves()))
        if (ReadCode(saves.Slot(slot)).find(line) != std::string::npos)
            return true;
    if (!FileSystem::FolderExists(saves.Backup()))
        return false;
    for (const Path& copy : FileSystem::ListFolders(saves.Backup())) {
        const std::string name = copy.filename();
        if (name.starts_with('.'))
            continue;
        auto read = copies.find(name);
        if (read == copies.end())
            read = copies.emplace(name, ReadCode(copy)).first;
        if (read->second.find(line) != std::string::npos)
            return true;
    }
    return false;
}

void SimulatedFarms::Wipe() {
    Closed();
    PowerComesBack();
    activeSlot = ACTIVE_FARM;
    FileSystem::Remove(folder);
    FileSystem::CreateFolders(folder);
    copies.clear();
    deletedWhileClosed.reset();
}

} // namespace qeld::cloudsave::tool
