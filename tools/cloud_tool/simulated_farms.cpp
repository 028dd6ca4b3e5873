#include "simulated_farms.h"

#include "engine/base/log.h"
#include "saves/files/directory_bundle.h"
#include "saves/files/save_folders.h"
#include "saves/files/save_game.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace qeld::cloudsave::tool {
namespace {

using engine::FileSystem;
using engine::Path;

// A player mostly plays one farm and now and then another, so that the backups of the first are thinned.
constexpr std::array<std::string_view, 4> FARMS = {"Save0", "Save0", "Save0", "River farm"};
constexpr std::string_view CODE_FILE = "main.py";
// A save takes some thirty changes to the disk, an apply of two farms some fifty.
constexpr std::uint64_t MOST_CHANGES_BEFORE_THE_CUT = 60;

// The line of the code that names the save.
std::string TagLine(std::string_view tag) {
    return fmt::format("# {}\n", tag);
}

std::string ReadCode(const Path& folder) {
    const Path file = folder / CODE_FILE;
    return FileSystem::FileExists(file) ? FileSystem::ReadBytes(file) : std::string();
}

} // namespace

SimulatedFarms::SimulatedFarms(Path folder, int device, FarmBreakage breakage)
    : folder(std::move(folder)), device(device), breakage(breakage) {
    FileSystem::Remove(this->folder);
    FileSystem::CreateFolders(this->folder);
}

SimulatedFarms::~SimulatedFarms() {
    power.reset();
    engine::CallLogged([&] { FileSystem::Remove(folder); });
}

void SimulatedFarms::Use() const {
    FileSystem::SetDataFolder(folder);
}

void SimulatedFarms::CutThePowerSoon(std::mt19937_64& random) {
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

// As the game saves the farm being played: a copy first, then each file replaced whole. The identity
// that the cloud knows the farm by is written with the farm, so that a seed packs the same bytes each run.
void SimulatedFarms::WriteTheFarm(const std::string& slot, const std::string& tag) {
    try {
        CreateBackupSnapshot(slot, breakage.backups);
    } catch (const engine::IoError&) {
        // The game saves without a copy when it cannot take one.
    }
    const Path farm = GetPathOfSaveDirectory(slot);
    FileSystem::CreateFolders(farm);
    const SaveGame record{.unlocks = {"loops", "speed"}, .version = SaveGame::CURRENT_VERSION};
    FileSystem::WriteAtomically(farm / SAVE_FILE, record.ToJson());
    FileSystem::WriteAtomically(farm / CODE_FILE,
                                TagLine(tag) + "while True:\n    harvest()\n    move(North)\n");
    if (!FileSystem::FileExists(farm / DirectoryBundle::SLOT_ID_FILE))
        FileSystem::WriteAtomically(farm / DirectoryBundle::SLOT_ID_FILE, fmt::format("{}-{}", device, slot));
}

SharedBytes SimulatedFarms::Save(const std::string& tag, std::mt19937_64& random) {
    Use();
    const std::string slot(FARMS[random() % FARMS.size()]);
    if (std::exchange(tearTheNextWrite, false)) {
        // The next write into the farms stops half-way, as a disk cut off mid-write leaves it.
        bool torn = false;
        const Path saves = SavesRoot();
        const engine::FileFaults faults([&](engine::FileOperation operation, const Path& path) {
            const bool tears = !torn && operation == engine::FileOperation::Write &&
                               path.native().starts_with(saves.native());
            torn |= tears;
            return tears;
        });
        WriteTheFarm(slot, tag);
    } else {
        WriteTheFarm(slot, tag);
    }
    DirectoryBundle::PackResult packed = DirectoryBundle::Pack(SavesRoot(), false);
    return Share(std::move(packed.Compressed));
}

// As the game writes a version the cloud hands it: read and checked whole before a farm is touched, every
// farm that it changes set aside, then the folder replaced.
void SimulatedFarms::Apply(const SharedBytes& payload, bool judged) {
    Use();
    std::string hash;
    const std::vector<DirectoryBundle::Entry> entries = DirectoryBundle::Read(View(payload), hash);
    for (const DirectoryBundle::Entry& entry : entries)
        DirectoryBundle::ValidateEntry(entry);
    if (!(judged && breakage.dropUnchosen)) {
        const std::vector<std::string> unchanged = DirectoryBundle::SlotsUnchangedBy(SavesRoot(), entries);
        for (const std::string& slot : DirectoryBundle::SlotNamesOnDisk(SavesRoot())) {
            if (std::ranges::find(unchanged, slot) == unchanged.end())
                SetAsideSnapshot(slot, breakage.backups);
        }
    }
    DirectoryBundle::Unpack(entries, SavesRoot());
}

// As the game starts after a kill, and then opens each farm.
void SimulatedFarms::Launch() {
    PowerComesBack();
    Use();
    DirectoryBundle::FinishInterruptedUnpack(SavesRoot());
    for (const std::string& slot : DirectoryBundle::SlotNamesOnDisk(SavesRoot())) {
        FinishInterruptedRecovery(slot);
        RemoveLeftoverStaging(slot);
        RecoverUnreadableSave(slot);
    }
}

bool SimulatedFarms::Keeps(std::string_view tag) {
    Use();
    const std::string line = TagLine(tag);
    for (const std::string& slot : DirectoryBundle::SlotNamesOnDisk(SavesRoot()))
        if (ReadCode(GetPathOfSaveDirectory(slot)).find(line) != std::string::npos)
            return true;
    if (!FileSystem::FolderExists(BackupRoot()))
        return false;
    for (const Path& copy : FileSystem::ListFolders(BackupRoot())) {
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
    PowerComesBack();
    FileSystem::Remove(folder);
    FileSystem::CreateFolders(folder);
    copies.clear();
}

} // namespace qeld::cloudsave::tool
