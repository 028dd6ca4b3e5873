#pragma once

#include "engine/base/files/file_system.h"
#include "engine/scene/task.h"
#include "saves/slots/unlock_catalog.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qeld {

// What a card shows of a record. One that is empty or damaged counts as a new farm.
struct SaveFacts {
    UnlockCatalog::Counts counts;
    std::optional<engine::UtcTime> LastPlayedUtc;

    static SaveFacts Read(std::string_view saveJson, const UnlockCatalog& catalog);
};

// The slots as the player sees them: their list, the rules for their names, and what can be done to them.
// It keeps nothing; the folders and the option are the truth.
namespace LoadScreenSaves {

inline constexpr size_t MAX_NAME_LENGTH = 20;

struct Save {
    std::string Name;
    int Unlocks = 0;
    int Hats = 0;
    int CodeFiles = 0;
    bool IsCurrent = false;
    // The record's stamp, or else the newest write to its files.
    std::optional<engine::UtcTime> SavedUtc;
};

enum class ERenameRefusal { None, Empty, Characters, Dot, Taken, Failed };

struct NameOutcome {
    ERenameRefusal refusal = ERenameRefusal::None;
    // What the slot is called afterwards; empty when there is none.
    std::string name;
};

using Names = std::span<const std::string>;

// The current slot first, then in natural order. A slot is listed with whatever of it can be read.
std::vector<Save> Read(const engine::Path& root, std::string_view current, const UnlockCatalog& catalog);
engine::Task<std::vector<Save>> ReadAsync();
Save ReadOne(std::string_view name);
// The order of the list: whether `a` comes before `b`.
bool CompareForList(const Save& a, const Save& b);
// Numbers by their value, letters in any case: "Save2" comes before "save10".
std::strong_ordering CompareNames(std::u16string_view a, std::u16string_view b);

bool Exists(std::string_view name);
std::string UnusedName();

// The character to insert at `position`, or 0 to refuse it.
char16_t FilterTyped(std::u16string_view before, size_t position, char16_t typed);
std::u16string Filter(std::u16string_view name);
// At most MAX_NAME_LENGTH, and without white space at either end.
std::string Cut(std::string_view name);
// `from` is the slot that is being renamed, if any.
ERenameRefusal CheckName(std::string_view name, std::string_view from, Names names);

// A new slot does not become the active one.
NameOutcome Create(std::string_view name, Names names);
NameOutcome Rename(std::string_view from, std::string_view name, Names names);
// When it was the active slot, `next` becomes that, or else an unused name.
bool Delete(std::string_view name, std::optional<std::string> next);

} // namespace LoadScreenSaves
} // namespace qeld
