#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// How much of a farm the game takes in, wherever it comes from: a version from the cloud, an import, or the
// saves folder that it finds on the disk.
//
// A version from the cloud or an import that passes a limit is refused whole, before any slot is touched or
// any copy is set aside. A slot on the disk opens with what keeps within them, and the player is told what
// stayed closed. The largest farms that players keep hold a few dozen code windows and some hundred
// kilobytes, far inside all of these; the editor and the parser are never handed more than this.
namespace qeld::SaveLimits {

// One slot: its record and its code files together.
inline constexpr std::size_t MAX_SLOT_FILES = 1000;
inline constexpr std::uint64_t MAX_SLOT_BYTES = 1u << 20;
// The whole saves folder, as one version in the cloud carries it.
inline constexpr std::size_t MAX_SLOTS = 100;
inline constexpr std::size_t MAX_FILES = 10'000;

// Within the length that create, rename and import allow a slot, and without control characters, which
// would break a line of the options file or of the log.
bool IsSlotNameWithin(std::string_view slot);
// Within the length of a code file's name with its extension, and without control characters.
bool IsFileNameWithin(std::string_view file);

// "name (number)", the name cut at a character so that the whole keeps within a slot name's length.
std::string Numbered(std::string_view name, int number);

// A name from elsewhere, quoted for a message with its control characters spelled out, so that a NUL cannot
// cut the message short nor a line break forge another line of the log.
std::string Quoted(std::string_view name);

// What kept a file out: a limit that it would pass, a name that the game does not take, or a link, which
// nothing follows.
enum class EPast { Nothing, SlotBytes, SlotFiles, Slots, Files, Name, Link };

// Counts the files of one saves folder as they come, and says which limit a file takes it past.
class Tally {
public:
    EPast Add(std::string_view slot, std::uint64_t bytes);

private:
    struct Slot {
        std::size_t files = 0;
        std::uint64_t bytes = 0;
    };

    std::map<std::string, Slot, std::less<>> slots;
    std::size_t files = 0;
};

// For the log and for a refusal: what `slot/file` passed.
std::string Describe(EPast past, std::string_view slot, std::string_view file);

} // namespace qeld::SaveLimits
