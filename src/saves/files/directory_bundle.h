#pragma once

#include "engine/base/files/file_system.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The whole saves folder as one compressed blob and back: the payload that travels to the cloud.
//
//     "QELD", version byte 1, int32 count, then per entry: int32 length, "slot/file" in UTF-8,
//     int32 length, the file's bytes. Little-endian, no padding. The blob is that layout as raw DEFLATE.
//
// The hash is taken over the layout, never over the blob, so two packs of the same files hash alike
// whatever the compressor writes. Only a slot's ".cloudslot", "save.json" and code files travel; the
// builtins copy stays on each device and survives an unpack.
//
// Nothing here holds state, so every call may run on a worker. The callers make sure that a pack and an
// unpack of one folder never overlap. Everything is held in memory: a bundle is at most a few megabytes,
// and a hostile one cannot make a read allocate past the inflation cap or the bytes that it holds.
namespace qeld::DirectoryBundle {

inline constexpr std::string_view MAGIC = "QELD";
inline constexpr std::uint8_t FORMAT_VERSION = 1;
inline constexpr std::string_view SLOT_ID_FILE = ".cloudslot";
inline constexpr std::string_view SAVE_FILE = "save.json";
inline constexpr std::string_view BUILTINS_FILE = "__builtins__.py";
inline constexpr std::string_view INCOMING_DIR = ".incoming";
inline constexpr std::string_view OUTGOING_DIR = ".outgoing";
// In the incoming folder once every file of the bundle is on the disk: the bundle's slots.
inline constexpr std::string_view READY_FILE = ".ready";
inline constexpr std::int32_t MAX_ENTRIES = 1'000'000;
// Far beyond any real saves folder, far below what a phone can hold.
inline constexpr std::size_t MAX_UNCOMPRESSED_BYTES = 256u << 20;

// A bundle that cannot be read or may not be written to the disk. Nothing was changed when it is raised
// before an unpack touched the disk.
class BundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A bundle of a format that only a newer build reads.
class NewerBundleError : public BundleError {
public:
    using BundleError::BundleError;
};

struct Entry {
    std::string Slot;
    std::string File;
    std::string Data;

    std::string Path() const { return Slot + "/" + File; }
    bool operator==(const Entry&) const = default;
};

struct PackResult {
    std::vector<std::uint8_t> Compressed;
    std::string Hash;
    std::int32_t UncompressedSize = 0;
    std::vector<Entry> Entries;
    // The slots that gave at least one file, in bundle order.
    std::vector<std::string> SlotNames;
    // The folder exists and holds nothing but the two staging folders.
    bool IsEmptyFolder = false;
};

struct UnpackResult {
    // The folders that now hold the bundle's slots, in bundle order.
    std::vector<std::string> SlotNames;
    // Only the slots that had to take another folder name, because one differing in case came first.
    std::map<std::string, std::string, std::less<>> Renamed;
};

// Those who upload ask for identities; a pack for its hash alone writes nothing.
PackResult Pack(const engine::Path& savesRoot, bool ensureSlotIds);
// Throws BundleError, and engine::InflateError for a broken stream.
std::vector<Entry> Read(std::span<const std::uint8_t> compressed, std::string& hash);
// Replaces every slot folder by the bundle's. Validates every entry before the disk changes; a failure
// after that leaves the state reached, which the next unpack or `FinishInterruptedUnpack` completes.
UnpackResult Unpack(std::span<const Entry> entries, const engine::Path& savesRoot);
// At start-up, before anything else reads the slots: an unpack that was cut off is finished when all of
// its bundle was on the disk, else its slots go back as they were. False when there was none.
bool FinishInterruptedUnpack(const engine::Path& savesRoot);

// The slots on the disk whose travelling files the bundle holds byte for byte under the same name, which an
// unpack of it leaves as they are. A slot that cannot be read is not among them.
std::vector<std::string> SlotsUnchangedBy(const engine::Path& savesRoot, std::span<const Entry> entries);

// The trimmed identity in the slot's ".cloudslot"; empty when there is none.
std::string ReadSlotId(const engine::Path& savesRoot, std::string_view slot);
// The bundle's slot whose ".cloudslot" holds `id`, where a slot went by another name; none for an empty id.
std::optional<std::string> SlotWithId(std::span<const Entry> entries, std::string_view id);
// In ordinal order; empty when the folder is missing.
std::vector<std::string> SlotNamesOnDisk(const engine::Path& savesRoot);

bool IsSlotName(std::string_view name);
bool IsStagingName(std::string_view name);
// Case-sensitive: "MAIN.PY" stays behind.
bool IsBundledFile(std::string_view file);

// The steps, each usable alone.
std::string Serialize(std::span<const Entry> entries);
std::vector<std::uint8_t> Compress(std::string_view raw);
std::string HashOf(std::string_view raw);
std::string Decompress(std::span<const std::uint8_t> compressed);
std::vector<Entry> Deserialize(std::string_view raw);
void ValidateEntry(const Entry& entry);
// Every entry validated, and the whole held to the limits of a saves folder (saves/files/save_limits.h):
// what an unpack checks before the disk changes, and the apply before any slot is set aside.
void Check(std::span<const Entry> entries);

} // namespace qeld::DirectoryBundle
