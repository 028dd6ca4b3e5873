#include "saves/files/directory_bundle.h"

#include "engine/base/crypto.h"
#include "engine/base/deflate.h"
#include "engine/base/log.h"
#include "engine/base/text/strings.h"
#include "engine/base/text/unicode.h"
#include "saves/files/save_limits.h"
#include "saves/files/slot_files.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace qeld::DirectoryBundle {
namespace {

using engine::FileSystem;
using engine::Path;

// Two lengths and the shortest path, "a/b": no entry takes fewer bytes.
constexpr std::size_t SMALLEST_ENTRY = 4 + 3 + 4;
// A GUID's 32 digits with room for white space about them.
constexpr std::size_t MAX_SLOT_ID_BYTES = 256;
// No slot's name holds it.
constexpr std::string_view SLOT_SEPARATOR("\0", 1);

bool HasPathBreaker(std::string_view name) {
    return name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos;
}

void PutInt32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// Reads the layout front to back, and checks every read against the bytes that are left.
class Reader {
public:
    explicit Reader(std::string_view raw) : raw(raw) {}

    std::size_t Left() const { return raw.size() - position; }

    std::string_view Take(std::size_t count) {
        if (count > Left())
            throw BundleError("Save bundle ends too early.");
        const std::string_view taken = raw.substr(position, count);
        position += count;
        return taken;
    }

    std::int32_t TakeInt32() {
        const std::string_view bytes = Take(4);
        std::uint32_t value = 0;
        for (int index = 3; index >= 0; --index)
            value = value << 8 | static_cast<std::uint8_t>(bytes[index]);
        return std::bit_cast<std::int32_t>(value);
    }

    // A length that the whole layout could not hold is out of range; one that the rest cannot is cut short.
    std::string_view TakeSized() {
        const std::int32_t length = TakeInt32();
        if (length < 0 || static_cast<std::size_t>(length) > raw.size())
            throw BundleError("Save bundle length out of range.");
        if (static_cast<std::size_t>(length) > Left())
            throw BundleError("Save bundle truncated.");
        return Take(static_cast<std::size_t>(length));
    }

private:
    std::string_view raw;
    std::size_t position = 0;
};

using SaveLimits::Quoted;

Entry EntryOfPath(std::string_view path, std::string_view data) {
    const std::size_t slash = path.find('/');
    if (slash == 0 || slash == std::string_view::npos || slash + 1 == path.size() ||
        path.find('/', slash + 1) != std::string_view::npos)
        throw BundleError(fmt::format("Bundle path not allowed: {}", Quoted(path)));
    return {std::string(path.substr(0, slash)), std::string(path.substr(slash + 1)), std::string(data)};
}

bool TakenIgnoringCase(const std::vector<std::string>& chosen, std::string_view name) {
    return std::ranges::any_of(
        chosen, [&](const std::string& folder) { return engine::IsSameFileName(folder, name); });
}

std::string FreeFolderFor(const std::vector<std::string>& chosen, const std::string& slot) {
    if (!TakenIgnoringCase(chosen, slot))
        return slot;
    for (int number = 2;; ++number) {
        std::string candidate = SaveLimits::Numbered(slot, number);
        if (!TakenIgnoringCase(chosen, candidate))
            return candidate;
    }
}

void DeleteDirectoryIfExists(const Path& path) {
    FileSystem::Remove(path);
}

// What a slot leaves out stays on this device as it is; past a count, one line names the first.
void LogLeftOut(const std::string& slot, const std::vector<SlotFiles::Out>& leftOut) {
    std::size_t pastCount = 0;
    for (const auto& [file, past] : leftOut) {
        const bool isCount = past == SaveLimits::EPast::SlotFiles || past == SaveLimits::EPast::Slots ||
                             past == SaveLimits::EPast::Files;
        if (!isCount || pastCount++ == 0)
            engine::LogWarning("Cloud save: {} stays on this device, out of the cloud: {}", file.string(),
                               SaveLimits::Describe(past, slot, file.filename().string()));
    }
    if (pastCount > 1)
        engine::LogWarning("Cloud save: {} more files of {} stay on this device past the count.",
                           pastCount - 1, Quoted(slot));
}

// Its files in the order of their names, as far as the slot's and the whole folder's limits take them.
void AddSlot(const Path& folder, bool ensureSlotIds, SaveLimits::Tally& tally, PackResult& result,
             bool logged) {
    const std::string slot = folder.filename().string();
    // Nothing of a slot that was never played travels, nor is it given an identity: it would meet the
    // cloud's farms as a save of its own.
    if (!HoldsAFarm(folder))
        return;
    // Over a link, not through it.
    if (ensureSlotIds && !FileSystem::IsPlainFile(folder / SLOT_ID_FILE))
        FileSystem::WriteAtomically(folder / SLOT_ID_FILE, engine::NewGuid());
    SlotFiles files = FilesWithin(folder, tally);
    if (logged)
        LogLeftOut(slot, files.leftOut);
    std::ranges::sort(files.within);
    for (const Path& file : files.within)
        result.Entries.push_back({slot, file.filename().string(), FileSystem::ReadBytes(file)});
    if (!files.within.empty())
        result.SlotNames.push_back(slot);
}

// A slot's files in the order of their names.
std::vector<Entry> SortedByFile(std::vector<Entry> entries) {
    std::ranges::sort(entries, {}, &Entry::File);
    return entries;
}

} // namespace

std::vector<std::string> SlotsUnchangedBy(const Path& savesRoot, std::span<const Entry> entries) {
    std::vector<std::string> unchanged;
    // Counted as a pack counts them, so that a slot is held to the whole folder's limits as it travels.
    SaveLimits::Tally tally;
    for (const std::string& slot : SlotNamesOnDisk(savesRoot)) {
        std::vector<Entry> incoming;
        for (const Entry& entry : entries) {
            if (entry.Slot == slot)
                incoming.push_back(entry);
        }
        PackResult held;
        try {
            AddSlot(savesRoot / slot, false, tally, held, false);
        } catch (const engine::IoError&) {
            continue;
        }
        if (incoming.empty())
            continue;
        if (SortedByFile(std::move(held.Entries)) == SortedByFile(std::move(incoming)))
            unchanged.push_back(slot);
    }
    return unchanged;
}

bool IsSlotName(std::string_view name) {
    return !name.empty() && name.front() != '.' && !HasPathBreaker(name) &&
           SaveLimits::IsSlotNameWithin(name);
}

bool IsStagingName(std::string_view name) {
    return name == INCOMING_DIR || name == OUTGOING_DIR;
}

bool IsBundledFile(std::string_view file) {
    if (file == SLOT_ID_FILE || file == SAVE_FILE)
        return true;
    return file.ends_with(".py") && file != BUILTINS_FILE;
}

std::string ReadSlotId(const engine::Path& savesRoot, std::string_view slot) {
    const Path path = savesRoot / slot / SLOT_ID_FILE;
    if (!FileSystem::IsPlainFile(path))
        return {};
    return std::string(engine::Trim(FileSystem::ReadRange(path, 0, MAX_SLOT_ID_BYTES)));
}

std::optional<std::string> SlotWithId(std::span<const Entry> entries, std::string_view id) {
    if (id.empty())
        return std::nullopt;
    const auto found = std::ranges::find_if(entries, [&](const Entry& entry) {
        return entry.File == SLOT_ID_FILE && engine::Trim(entry.Data) == id;
    });
    return found == entries.end() ? std::nullopt : std::optional(found->Slot);
}

std::vector<std::string> SlotNamesOnDisk(const engine::Path& savesRoot) {
    std::vector<std::string> names;
    if (!FileSystem::FolderExists(savesRoot))
        return names;
    for (const Path& folder : FileSystem::ListFolders(savesRoot)) {
        std::string name = folder.filename().string();
        if (IsSlotName(name) && FileSystem::IsPlainFolder(folder))
            names.push_back(std::move(name));
    }
    std::ranges::sort(names);
    return names;
}

std::string Serialize(std::span<const Entry> entries) {
    std::string raw(MAGIC);
    raw.push_back(static_cast<char>(FORMAT_VERSION));
    PutInt32(raw, static_cast<std::uint32_t>(entries.size()));
    for (const Entry& entry : entries) {
        const std::string path = entry.Path();
        PutInt32(raw, static_cast<std::uint32_t>(path.size()));
        raw += path;
        PutInt32(raw, static_cast<std::uint32_t>(entry.Data.size()));
        raw += entry.Data;
    }
    return raw;
}

std::vector<std::uint8_t> Compress(std::string_view raw) {
    return engine::DeflateRaw({reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()});
}

std::string HashOf(std::string_view raw) {
    const auto digest = engine::Sha256({reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()});
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (const std::uint8_t byte : digest)
        hex += fmt::format("{:02x}", byte);
    return hex;
}

std::string Decompress(std::span<const std::uint8_t> compressed) {
    std::vector<std::uint8_t> raw = engine::InflateRaw(compressed, MAX_UNCOMPRESSED_BYTES);
    return {raw.begin(), raw.end()};
}

std::vector<Entry> Deserialize(std::string_view raw) {
    Reader reader(raw);
    if (raw.size() < MAGIC.size() || reader.Take(MAGIC.size()) != MAGIC)
        throw BundleError("Not a save bundle.");
    const auto version = static_cast<std::uint8_t>(reader.Take(1)[0]);
    if (version != FORMAT_VERSION) {
        const std::string unread = fmt::format(
            "Save bundle format {} is not supported by this build (expects {}).", version, FORMAT_VERSION);
        if (version > FORMAT_VERSION)
            throw NewerBundleError(unread);
        throw BundleError(unread);
    }
    const std::int32_t count = reader.TakeInt32();
    if (count < 0 || count > MAX_ENTRIES)
        throw BundleError("Save bundle entry count out of range.");

    std::vector<Entry> entries;
    entries.reserve(std::min<std::size_t>(count, reader.Left() / SMALLEST_ENTRY));
    for (std::int32_t index = 0; index < count; ++index) {
        const std::string_view path = reader.TakeSized();
        const std::string_view data = reader.TakeSized();
        entries.push_back(EntryOfPath(path, data));
    }
    return entries;
}

std::vector<Entry> Read(std::span<const std::uint8_t> compressed, std::string& hash) {
    const std::string raw = Decompress(compressed);
    hash = HashOf(raw);
    return Deserialize(raw);
}

void ValidateEntry(const Entry& entry) {
    if (!IsSlotName(entry.Slot) || entry.Slot == "..")
        throw BundleError(fmt::format("Bundle slot name not allowed: {}", Quoted(entry.Slot)));
    const std::string_view file = entry.File;
    if (file.empty() || file == "." || file == ".." || HasPathBreaker(file) || !IsBundledFile(file) ||
        !SaveLimits::IsFileNameWithin(file))
        throw BundleError(fmt::format("Bundle file name not allowed: {}", Quoted(entry.Path())));
}

void Check(std::span<const Entry> entries) {
    SaveLimits::Tally tally;
    for (const Entry& entry : entries) {
        ValidateEntry(entry);
        if (const SaveLimits::EPast past = tally.Add(entry.Slot, entry.Data.size());
            past != SaveLimits::EPast::Nothing)
            throw BundleError("Save bundle too large: " + SaveLimits::Describe(past, entry.Slot, entry.File));
    }
}

PackResult Pack(const engine::Path& savesRoot, bool ensureSlotIds) {
    PackResult result;
    if (FileSystem::FolderExists(savesRoot)) {
        result.IsEmptyFolder =
            std::ranges::all_of(FileSystem::ListFolders(savesRoot),
                                [](const Path& folder) { return IsStagingName(folder.filename().string()); });
        // A link to a folder elsewhere is none of the player's slots: nothing is written into it or taken
        // from it.
        SaveLimits::Tally tally;
        for (const std::string& slot : SlotNamesOnDisk(savesRoot))
            AddSlot(savesRoot / slot, ensureSlotIds, tally, result, true);
    }
    const std::string raw = Serialize(result.Entries);
    result.Compressed = Compress(raw);
    result.Hash = HashOf(raw);
    result.UncompressedSize = static_cast<std::int32_t>(std::min<std::size_t>(raw.size(), INT32_MAX));
    return result;
}

namespace {

// Moves one slot of the bundle into its place, the device's own out of the way first. Each step may be
// where the power went: a step that is done already is passed over.
void SwapIn(const Path& savesRoot, const std::string& folder) {
    const Path incoming = savesRoot / INCOMING_DIR / folder;
    const Path outgoing = savesRoot / OUTGOING_DIR / folder;
    if (!FileSystem::FolderExists(incoming))
        return;
    if (FileSystem::FolderExists(savesRoot / folder) && !FileSystem::FolderExists(outgoing))
        FileSystem::Move(savesRoot / folder, outgoing);
    if (FileSystem::IsPlainFolder(outgoing)) {
        // A link moves as the link, and nothing is read or written through it.
        const auto keep = [&](const Path& file) {
            if (!FileSystem::FileExists(incoming / file.filename()))
                FileSystem::Move(file, incoming / file.filename());
        };
        if (FileSystem::IsPlainFile(outgoing / BUILTINS_FILE))
            keep(outgoing / BUILTINS_FILE);
        // What this device never sent, since it stays closed here, the bundle could not bring back.
        SaveLimits::Tally tally;
        for (const SlotFiles::Out& left : FilesWithin(outgoing, tally).leftOut) {
            if (left.path.extension() == ".py")
                keep(left.path);
        }
    }
    if (!FileSystem::FolderExists(savesRoot / folder))
        FileSystem::Move(incoming, savesRoot / folder);
}

void FinishSwap(const Path& savesRoot, const std::vector<std::string>& slotNames) {
    FileSystem::CreateFolders(savesRoot / OUTGOING_DIR);
    for (const std::string& folder : slotNames)
        SwapIn(savesRoot, folder);
    // By exact name: on a disk that tells case apart, "save0" is another slot than "Save0" and must go.
    for (const std::string& name : SlotNamesOnDisk(savesRoot)) {
        if (std::ranges::find(slotNames, name) == slotNames.end() &&
            !FileSystem::FolderExists(savesRoot / OUTGOING_DIR / name))
            FileSystem::Move(savesRoot / name, savesRoot / OUTGOING_DIR / name);
    }
    DeleteDirectoryIfExists(savesRoot / OUTGOING_DIR);
    DeleteDirectoryIfExists(savesRoot / INCOMING_DIR);
    FileSystem::FlushFolder(savesRoot);
}

std::vector<std::string> ReadyList(const Path& savesRoot) {
    const Path list = savesRoot / INCOMING_DIR / READY_FILE;
    if (!FileSystem::FileExists(list))
        return {};
    const std::string bytes = FileSystem::ReadBytes(list);
    std::vector<std::string> names;
    for (const std::string_view name : engine::Split(bytes, SLOT_SEPARATOR)) {
        if (IsSlotName(name))
            names.emplace_back(name);
    }
    return names;
}

} // namespace

bool FinishInterruptedUnpack(const engine::Path& savesRoot) {
    const Path incoming = savesRoot / INCOMING_DIR;
    const Path outgoing = savesRoot / OUTGOING_DIR;
    if (!FileSystem::FolderExists(incoming) && !FileSystem::FolderExists(outgoing))
        return false;
    if (FileSystem::FileExists(incoming / READY_FILE)) {
        FinishSwap(savesRoot, ReadyList(savesRoot));
        return true;
    }
    // The bundle was not whole on the disk yet, so the slots go back as they were.
    if (FileSystem::FolderExists(outgoing)) {
        for (const Path& folder : FileSystem::ListFolders(outgoing)) {
            if (!FileSystem::FolderExists(savesRoot / folder.filename()))
                FileSystem::Move(folder, savesRoot / folder.filename());
        }
    }
    DeleteDirectoryIfExists(incoming);
    DeleteDirectoryIfExists(outgoing);
    FileSystem::FlushFolder(savesRoot);
    return true;
}

UnpackResult Unpack(std::span<const Entry> entries, const engine::Path& savesRoot) {
    Check(entries);

    FileSystem::CreateFolders(savesRoot);
    FinishInterruptedUnpack(savesRoot);
    const Path incoming = savesRoot / INCOMING_DIR;

    UnpackResult result;
    std::map<std::string, std::string, std::less<>> folderOf;
    for (const Entry& entry : entries) {
        if (folderOf.contains(entry.Slot))
            continue;
        std::string folder = FreeFolderFor(result.SlotNames, entry.Slot);
        if (folder != entry.Slot)
            result.Renamed.emplace(entry.Slot, folder);
        folderOf.emplace(entry.Slot, folder);
        result.SlotNames.push_back(std::move(folder));
    }

    FileSystem::CreateFolders(incoming);
    for (const Entry& entry : entries) {
        const Path folder = incoming / folderOf.find(entry.Slot)->second;
        FileSystem::CreateFolders(folder);
        // A later entry of the same path wins, and every file is on the disk before the swap.
        FileSystem::Remove(folder / entry.File);
        FileSystem::WriteNew(folder / entry.File, entry.Data);
    }
    for (const std::string& folder : result.SlotNames)
        FileSystem::FlushFolder(incoming / folder);
    // From here on the bundle is whole on the disk, and a start after a power cut finishes the swap.
    FileSystem::WriteAtomically(incoming / READY_FILE,
                                fmt::format("{}", fmt::join(result.SlotNames, SLOT_SEPARATOR)));

    FinishSwap(savesRoot, result.SlotNames);
    return result;
}

} // namespace qeld::DirectoryBundle
