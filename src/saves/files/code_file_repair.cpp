/*
 * Mends a slot's code files and words what was done for the player. RepairCodeFiles goes first
 * through the files on the disk, replacing those that do not read as text, then through the
 * record's windows, bringing back those whose file is gone. Both passes take their replacement
 * from NewestReadableCopy and add to one list. AddLeftClosed can add the files kept closed, and
 * DescribeRepairs turns the list into a message.
 */
#include "saves/files/code_file_repair.h"

#include "core/file_names.h"
#include "core/localization/localizer.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/base/text/unicode.h"
#include "saves/files/backups.h"
#include "saves/files/save_folders.h"
#include "saves/files/save_game.h"
#include "saves/files/save_limits.h"

#include <set>

namespace qeld {

using engine::FileSystem;
using engine::Path;
using EKind = CodeFileRepair::EKind;

namespace {

// The newest backup's copy that reads; a backup that the disk refuses is passed over.
std::optional<std::string> NewestReadableCopy(const SaveFolders& folders, std::string_view slot,
                                              std::string_view fileName) {
    // Listing the backups stands outside the try, so a failure there reaches the caller, while a
    // failure within one backup only moves the search on to an older one.
    for (const Path& backup : BackupsNewestFirst(folders, slot)) {
        try {
            const Path copy = backup / fileName;
            if (!FileSystem::IsPlainFile(copy))
                continue;
            if (std::string bytes = FileSystem::ReadBytes(copy); ReadsAsText(bytes))
                return bytes;
        } catch (const engine::IoError& failure) {
            engine::LogWarning("The backup {} could not be read, trying an older one: {}", backup.string(),
                               failure.what());
        }
    }
    return std::nullopt;
}

// The code windows that the record names. A window that is no code window, or a name that no file can have,
// has no file to miss.
std::set<std::string> ListedCodeFiles(const std::optional<SaveGame>& record) {
    // A set, so a window that the record lists twice is looked for, and reported, once.
    std::set<std::string> names;
    if (!record)
        return names;
    for (const Pair<float>& scroll : record->openFileScrollPositions) {
        if (IsValidCodeFileName(scroll.key))
            names.insert(scroll.key + std::string(CODE_EXTENSION));
    }
    return names;
}

// Copied rather than moved: the file stays where the game reads it until its replacement is in place.
void KeepAside(const SaveFolders& folders, const Path& file, std::optional<Path>& keptIn,
               std::string_view slot) {
    // The folder is made for the first damaged file and shared by the later ones of the same run.
    // A slot without damage gets none, and asking for a path again would split one run's files
    // over several folders.
    if (!keptIn) {
        keptIn = NextUnreadablePath(folders, slot);
        FileSystem::CreateFolders(*keptIn);
    }
    FileSystem::WriteNew(*keptIn / file.filename(), FileSystem::ReadBytes(file));
}

} // namespace

// Bytes that are no valid UTF-8, such as a lone 0xFF, do not survive the way to UTF-16 and back,
// so the result differs from the input.
bool ReadsAsText(std::string_view bytes) {
    return engine::ToUtf8(engine::ToUtf16(bytes)) == bytes;
}

std::vector<CodeFileRepair> RepairCodeFiles(const SaveFolders& folders, std::string_view slot,
                                            const std::optional<SaveGame>& record) {
    const Path folder = folders.Slot(slot);
    std::vector<CodeFileRepair> repairs;
    std::optional<Path> keptIn;
    // Counts each listed file, also one that the checks below pass over.
    std::size_t looked = 0;
    for (const Path& file : ListCodeFiles(folder)) {
        // What the slot's limits keep closed is not read here either.
        if (++looked > SaveLimits::MAX_SLOT_FILES)
            break;
        // The size is asked before the read, so a file past the limit is not loaded into memory.
        if (!IsValidCodeFileName(file.stem().native()) ||
            FileSystem::FileSize(file) > SaveLimits::MAX_SLOT_BYTES)
            continue;
        const std::string bytes = FileSystem::ReadBytes(file);
        if (ReadsAsText(bytes))
            continue;
        // Must come before the write below: if it throws, this file still holds its damaged bytes,
        // which are then their only copy.
        KeepAside(folders, file, keptIn, slot);
        const std::optional<std::string> copy = NewestReadableCopy(folders, slot, file.filename().native());
        // Without a copy, the slot holds what the window opens with, so that the damaged bytes never travel
        // with the farm and the next start does not keep them aside again.
        FileSystem::WriteAtomically(file, copy ? *copy : engine::ToUtf8(engine::ToUtf16(bytes)));
        engine::LogWarning("The code file {} does not read as text. It is kept in {}, and {}.", file.string(),
                           keptIn->string(),
                           copy ? "its newest backup that reads is put back" : "what could be read stays");
        repairs.push_back({file.filename(), copy ? EKind::Restored : EKind::KeptAside});
    }
    // Without a record this list is empty, and no file counts as missing. A file that the first
    // loop has just mended exists by now, so it is not reported twice.
    for (const std::string& fileName : ListedCodeFiles(record)) {
        const Path file = folder / fileName;
        if (FileSystem::FileExists(file))
            continue;
        if (const std::optional<std::string> copy = NewestReadableCopy(folders, slot, fileName)) {
            // The slot's folder may itself be gone.
            FileSystem::CreateFolders(folder);
            FileSystem::WriteAtomically(file, *copy);
            engine::LogWarning("The code file {} was missing, so its newest backup is put back.",
                               file.string());
            repairs.push_back({fileName, EKind::Returned});
        } else {
            repairs.push_back({fileName, EKind::Lost});
        }
    }
    return repairs;
}

// Each file that is too large gets its own entry, but of those past the count only the first is
// named.
void AddLeftClosed(std::vector<CodeFileRepair>& repairs, const LeftClosed& closed) {
    for (const std::string& fileName : closed.tooLarge)
        repairs.push_back({fileName, EKind::TooLarge});
    if (!closed.firstPastCount.empty())
        repairs.push_back({closed.firstPastCount, EKind::PastCount});
}

std::optional<std::u16string> DescribeRepairs(const std::vector<CodeFileRepair>& repairs) {
    std::u16string message;
    // The order here is the order of the paragraphs. Lost has no row, so a list of nothing but
    // lost files gives no message. Two restored files and one too large make two paragraphs, the
    // first naming both files with a comma between.
    for (const auto& [kind, key] : {std::pair{EKind::Restored, "popup_warning_code_restored"},
                                    std::pair{EKind::KeptAside, "popup_warning_code_kept_aside"},
                                    std::pair{EKind::Returned, "popup_warning_code_returned"},
                                    std::pair{EKind::TooLarge, "popup_warning_code_too_large"},
                                    std::pair{EKind::PastCount, "popup_warning_code_past_count"}}) {
        std::u16string files;
        for (const CodeFileRepair& repair : repairs) {
            if (repair.kind == kind)
                files +=
                    (files.empty() ? u"" : u", ") + Localizer::CodeSpan(engine::ToUtf16(repair.fileName));
        }
        if (!files.empty())
            message += (message.empty() ? u"" : u"\n\n") + engine::Format(Localizer::Localize(key), files);
    }
    return message.empty() ? std::nullopt : std::optional(message);
}

} // namespace qeld
