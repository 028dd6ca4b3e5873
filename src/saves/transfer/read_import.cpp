// Reading what the player picked for an import: a slot's folder, a zip of one, or either with the save one
// folder down. Every limit is tested before bytes are read where it can be, and a zip is inflated under one
// byte budget for the whole read, so that no archive can make the import read more than that.
#include "engine/base/text/unicode.h"
#include "saves/files/save_folders.h"
#include "saves/transfer/save_transfer.h"
#include "saves/transfer/zip_archive.h"

namespace qeld::SaveTransfer {

using engine::FileSystem;
using engine::Path;

namespace {

constexpr std::string_view JSON_EXTENSION = ".json";
// The folder that macOS adds to its zips for file metadata; its entries are no part of a save.
constexpr std::string_view MAC_FOLDER = "__MACOSX/";

// Letter case is ignored, since two such files would be one on a disk that does not tell case
// apart.
bool HasTwoOfOneName(const Files& files) {
    for (size_t i = 0; i < files.size(); ++i) {
        for (size_t j = i + 1; j < files.size(); ++j) {
            if (engine::EqualsIgnoringCase(files[i].first, files[j].first))
                return true;
        }
    }
    return false;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           engine::EqualsIgnoringCase(text.substr(text.size() - end.size()), end);
}

// Plain files only: a link could bring in a file from anywhere.
std::vector<Path> PlainFilesIn(const Path& folder) {
    std::vector<Path> files = FileSystem::ListFiles(folder);
    std::erase_if(files, [](const Path& file) { return !FileSystem::IsPlainFile(file); });
    return files;
}

// Reads the file whole, unless that takes the shared budget past its end.
std::optional<std::string> ReadWithin(const Path& file, std::uint64_t& read) {
    // Asks for one byte more than the budget has left, which shows an overrun without reading the
    // rest. With 40 of 100 bytes used it asks for 61: getting 60 just fits, getting 61 makes 101
    // and fails. The min keeps the unsigned subtraction from wrapping.
    std::string bytes =
        FileSystem::ReadRange(file, 0, static_cast<size_t>(MAX_BYTES - std::min(read, MAX_BYTES) + 1));
    read += bytes.size();
    if (read > MAX_BYTES)
        return std::nullopt;
    return bytes;
}

// Looks for an older single-file save directly in the folder and in each of its sub-folders.
ERefusal OlderOrNoSaveIn(const Path& picked) {
    std::vector<Path> folders{picked};
    for (const Path& sub : FileSystem::ListFolders(picked))
        folders.push_back(sub);
    // One budget for all the folders, so that many of them cannot add up to more. Running out of
    // it answers NoSave, as no older save was found by then.
    std::uint64_t read = 0;
    for (const Path& folder : folders) {
        for (const Path& file : PlainFilesIn(folder)) {
            if (!EndsWithIgnoringCase(file.filename().native(), JSON_EXTENSION))
                continue;
            const std::optional<std::string> text = ReadWithin(file, read);
            if (!text)
                return ERefusal::NoSave;
            if (IsOlderSave(*text))
                return ERefusal::Older;
        }
    }
    return ERefusal::NoSave;
}

std::string FolderName(const Path& folder) {
    std::string name = folder.native();
    // Without this a path such as `farms/mine/` would end in an empty name instead of `mine`.
    while (!name.empty() && (name.back() == '/' || name.back() == '\\'))
        name.pop_back();
    return Path(name).filename();
}

} // namespace

// A file is tried as a zip whatever its extension, and a link to a file is refused. On every
// refusal `sourceName` and `files` stay as they were, since both readers set them only at the end.
ERefusal Read(const Path& picked, std::string& sourceName, Files& files) {
    if (FileSystem::FolderExists(picked))
        return ReadFolder(picked, sourceName, files);
    if (FileSystem::IsPlainFile(picked))
        return ReadZip(picked, sourceName, files);
    return ERefusal::NoSave;
}

ERefusal ReadFolder(const Path& picked, std::string& sourceName, Files& files) {
    Path folder = picked;
    // A record directly in the picked folder wins, and its sub-folders are then not looked at.
    if (!FileSystem::IsPlainFile(picked / SAVE_FILE)) {
        std::vector<Path> withSave = FileSystem::ListFolders(picked);
        std::erase_if(withSave, [](const Path& sub) { return !FileSystem::IsPlainFile(sub / SAVE_FILE); });
        if (withSave.empty())
            return OlderOrNoSaveIn(picked);
        // With two saves there is no telling which one was meant.
        if (withSave.size() > 1)
            return ERefusal::NoSave;
        folder = withSave.front();
    }
    std::vector<Path> travelling = PlainFilesIn(folder);
    std::erase_if(travelling, [](const Path& file) { return !Travels(file.filename().native()); });
    // The names are filled in first, so that doubles and too many files are refused before any
    // content is read.
    Files read;
    for (const Path& file : travelling)
        read.emplace_back(file.filename(), std::string());
    if (HasTwoOfOneName(read))
        return ERefusal::NoSave;
    if (read.size() > MAX_FILES)
        return ERefusal::TooLarge;
    std::uint64_t budget = 0;
    for (size_t i = 0; i < travelling.size(); ++i) {
        std::optional<std::string> bytes = ReadWithin(travelling[i], budget);
        if (!bytes)
            return ERefusal::TooLarge;
        // `read` was filled in the order of `travelling`, so one index serves both.
        read[i].second = std::move(*bytes);
    }
    sourceName = FolderName(folder);
    files = std::move(read);
    return ERefusal::None;
}

ERefusal ReadZip(const Path& picked, std::string& sourceName, Files& files) {
    const std::unique_ptr<ZipArchive::Reader> zip = ZipArchive::Reader::Open(picked);
    if (!zip)
        return ERefusal::NoSave;
    // `index` is the entry's place in the archive. It has to be carried along, because leaving out
    // entries shifts the places in this list.
    struct Entry {
        std::string path;
        size_t index;
        std::uint64_t declared;
    };
    std::vector<Entry> entries;
    for (size_t i = 0; i < zip->Entries().size(); ++i) {
        std::string path = zip->Entries()[i].path;
        // Some zips separate folders with backslashes; from here on only '/' has to be handled.
        std::ranges::replace(path, '\\', '/');
        if (!path.starts_with(MAC_FOLDER))
            entries.push_back({std::move(path), i, zip->Entries()[i].declaredSize});
    }

    // Handed to each Inflate below, so that all entries draw on one budget.
    std::uint64_t read = 0;
    std::string folder;
    if (std::ranges::none_of(entries, [](const Entry& e) { return e.path == SAVE_FILE; })) {
        // Exactly one '/' in the path means one folder down; a save any deeper is not found.
        std::vector<const Entry*> below;
        for (const Entry& entry : entries) {
            if (entry.path.ends_with("/" + std::string(SAVE_FILE)) &&
                std::ranges::count(entry.path, '/') == 1)
                below.push_back(&entry);
        }
        if (below.size() > 1)
            return ERefusal::NoSave;
        if (below.empty()) {
            // No current save, so an older single-file one is looked for at the top and one folder
            // down. The first entry that cannot be inflated within the budget ends the search.
            for (const Entry& entry : entries) {
                if (!EndsWithIgnoringCase(entry.path, JSON_EXTENSION) ||
                    std::ranges::count(entry.path, '/') > 1)
                    continue;
                const std::optional<std::string> text = zip->Inflate(entry.index, read, MAX_BYTES);
                if (!text)
                    return ERefusal::NoSave;
                if (IsOlderSave(*text))
                    return ERefusal::Older;
            }
            return ERefusal::NoSave;
        }
        // Keeps the '/' at its end, so that `farm/` does not also match the entries of `farm2/`.
        // It stays empty when the save is at the top.
        folder = below.front()->path.substr(0, below.front()->path.size() - SAVE_FILE.size());
    }

    std::vector<const Entry*> chosen;
    Files named;
    for (const Entry& entry : entries) {
        if (!entry.path.starts_with(folder))
            continue;
        const std::string name = entry.path.substr(folder.size());
        // A '/' in the rest of the path means a deeper folder, whose files are left out.
        if (name.find('/') == std::string::npos && Travels(name)) {
            chosen.push_back(&entry);
            named.emplace_back(name, std::string());
        }
    }
    if (HasTwoOfOneName(named))
        return ERefusal::NoSave;
    if (chosen.size() > MAX_FILES)
        return ERefusal::TooLarge;
    std::uint64_t declared = 0;
    for (const Entry* entry : chosen) {
        // Capping each size at one past the limit is enough to refuse it, and keeps a huge
        // declared size from wrapping the sum around to a small one.
        declared += std::min(entry->declared, MAX_BYTES + 1);
        if (declared > MAX_BYTES)
            return ERefusal::TooLarge;
    }
    // A declared size is only what the archive claims, so the bytes that really come out are held
    // to the limit again.
    for (size_t i = 0; i < chosen.size(); ++i) {
        std::optional<std::string> bytes = zip->Inflate(chosen[i]->index, read, MAX_BYTES);
        if (!bytes)
            return ERefusal::TooLarge;
        named[i].second = std::move(*bytes);
    }
    // The slot is named after its folder, without the '/', or else after the archive: `farm.zip`
    // gives `farm`.
    sourceName = folder.empty() ? std::string(picked.stem()) : folder.substr(0, folder.size() - 1);
    files = std::move(named);
    return ERefusal::None;
}

} // namespace qeld::SaveTransfer
