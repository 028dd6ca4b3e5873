/*
 * Holds saves to limits on names, counts and bytes. A caller passes its files one by one to a
 * single `Tally`, which counts each or answers with the limit it would pass, and `Describe` puts
 * that answer into words. The order of the calls therefore decides which files fit.
 */
#include "saves/files/save_limits.h"

#include "core/file_names.h"
#include "engine/base/text/strings.h"

#include <fmt/format.h>

#include <algorithm>

namespace qeld::SaveLimits {
namespace {

constexpr std::string_view CODE_EXTENSION = ".py";

bool HasControl(std::string_view name) {
    return std::ranges::any_of(name, [](unsigned char c) { return c < ' ' || c == 0x7F; });
}

} // namespace

bool IsSlotNameWithin(std::string_view slot) {
    return slot.size() <= MAX_SLOT_NAME_LENGTH && !HasControl(slot);
}

// Measured in bytes with room for the extension, which itself is not checked.
bool IsFileNameWithin(std::string_view file) {
    return file.size() <= MAX_CODE_NAME_LENGTH + CODE_EXTENSION.size() && !HasControl(file);
}

std::string Numbered(std::string_view name, int number) {
    const std::string suffix = fmt::format(" ({})", number);
    // For number 12 the suffix " (12)" takes 5 bytes, and the name is cut to the limit less 5. The
    // `min` keeps the unsigned subtraction from wrapping.
    std::string_view stem =
        engine::CutAtCharacter(name, MAX_SLOT_NAME_LENGTH - std::min(suffix.size(), MAX_SLOT_NAME_LENGTH));
    // A cut just after a space would otherwise leave two before the bracket.
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    return std::string(stem) + suffix;
}

std::string Quoted(std::string_view name) {
    return "'" + engine::Printable(name) + "'";
}

// A refused file adds nothing to the counts, so a smaller one after it may still fit. A new slot
// takes its place before its file is checked.
EPast Tally::Add(std::string_view slot, std::uint64_t bytes) {
    auto found = slots.find(slot);
    if (found == slots.end()) {
        if (slots.size() == MAX_SLOTS)
            return EPast::Slots;
        found = slots.emplace(std::string(slot), Slot{}).first;
    }
    Slot& counted = found->second;
    if (files == MAX_FILES)
        return EPast::Files;
    if (counted.files == MAX_SLOT_FILES)
        return EPast::SlotFiles;
    // Subtracting cannot wrap, as the counted bytes never pass the limit; adding a huge `bytes`
    // could. Were the limit 100 with 90 counted, 10 would fit and 11 would not.
    if (bytes > MAX_SLOT_BYTES - counted.bytes)
        return EPast::SlotBytes;
    ++files;
    ++counted.files;
    counted.bytes += bytes;
    return EPast::Nothing;
}

std::string Describe(EPast past, std::string_view slot, std::string_view file) {
    const std::string path = Quoted(fmt::format("{}/{}", slot, file));
    switch (past) {
    case EPast::SlotBytes: return fmt::format("{} takes its farm past {} bytes.", path, MAX_SLOT_BYTES);
    case EPast::SlotFiles: return fmt::format("{} takes its farm past {} files.", path, MAX_SLOT_FILES);
    case EPast::Slots: return fmt::format("{} takes the saves past {} farms.", path, MAX_SLOTS);
    case EPast::Files: return fmt::format("{} takes the saves past {} files.", path, MAX_FILES);
    case EPast::Name: return fmt::format("{} has a name that a farm does not take.", path);
    case EPast::Link: return fmt::format("{} is a link, which the game does not follow.", path);
    case EPast::Nothing: break;
    }
    return path + " keeps within the limits.";
}

} // namespace qeld::SaveLimits
