#pragma once

#include "engine/base/files/file_system.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct zip;

// The one place that knows the zip format. An archive is a list of (name, bytes) pairs: written whole into
// memory, and read entry by entry from a file through engine::FileSystem, so that a broken disk reaches both.
namespace qeld::ZipArchive {

struct File {
    std::string name;
    std::string bytes;
    // Local time, as a zip keeps it.
    std::time_t modified = 0;
};

// Deflated at the highest level, names flagged as UTF-8. Throws std::runtime_error.
std::string Write(std::span<const File> files);

class Reader {
public:
    struct Entry {
        std::string path;
        // As the archive says; the bytes may be more.
        std::uint64_t declaredSize = 0;
    };

    // None for a file that is no zip. Throws engine::IoError when the file cannot be read.
    static std::unique_ptr<Reader> Open(const engine::Path& path);
    ~Reader();

    const std::vector<Entry>& Entries() const { return entries; }

    // Inflates in blocks, adding each to `read`; none as soon as that passes `budget`. Throws
    // engine::IoError, also for damaged data.
    std::optional<std::string> Inflate(size_t index, std::uint64_t& read, std::uint64_t budget) const;

private:
    struct Source;
    Reader() = default;

    std::unique_ptr<Source> source;
    ::zip* archive = nullptr;
    std::vector<Entry> entries;
};

} // namespace qeld::ZipArchive
