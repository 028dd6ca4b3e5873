/*
 * Packs files into a zip held in memory, and reads a zip from disk entry by entry, both through
 * libzip. Write lets libzip build the archive in a memory source and copies the bytes out once
 * zip_close has finished them. Reader::Open hands libzip a callback source that answers its reads
 * through FileSystem, then lists the entries; Inflate later unpacks one of them by its index in
 * that list. The callbacks point into Reader::Source, so it has to outlive the archive handle.
 */
#include "saves/transfer/zip_archive.h"

#include <fmt/format.h>
#include <zip.h>

#include <stdexcept>

namespace qeld::ZipArchive {

using engine::FileSystem;
using engine::Path;

namespace {

constexpr size_t BLOCK = 65536;
constexpr std::uint32_t BEST_COMPRESSION = 9;

std::string Message(zip_error_t& error) {
    // The text belongs to the error, so it is copied before zip_error_fini frees it.
    std::string message = zip_error_strerror(&error);
    zip_error_fini(&error);
    return message;
}

// The bytes of an in-memory source after the archive on it was closed.
std::string Contents(zip_source_t* source) {
    zip_stat_t stat;
    if (zip_source_stat(source, &stat) != 0 || zip_source_open(source) != 0)
        throw std::runtime_error("The archive could not be read back.");
    std::string bytes(stat.size, '\0');
    const zip_int64_t count = zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    // A failed read gives -1 and a short one less than the size; both end here, so no truncated
    // archive is returned.
    if (count != static_cast<zip_int64_t>(bytes.size()))
        throw std::runtime_error("The archive could not be read back.");
    return bytes;
}

} // namespace

std::string Write(std::span<const File> files) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!memory)
        throw std::runtime_error(Message(error));
    // A successful open takes over one reference and zip_close gives it up. This second one keeps
    // the buffer alive for Contents.
    zip_source_keep(memory);
    zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(memory);
        throw std::runtime_error(Message(error));
    }
    const auto fail = [&] {
        // Copied first, since zip_discard frees the archive together with its error text.
        std::string message = zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(memory);
        throw std::runtime_error(message);
    };
    for (const File& file : files) {
        // The last argument 0 leaves the data with the caller. libzip reads it as late as
        // zip_close, so files must stay unchanged until then.
        zip_source_t* bytes = zip_source_buffer(archive, file.bytes.data(), file.bytes.size(), 0);
        const zip_int64_t index =
            bytes ? zip_file_add(archive, file.name.c_str(), bytes, ZIP_FL_ENC_UTF_8) : -1;
        // zip_file_add owns the source only when it succeeds; otherwise it is still to be freed
        // here, which for null does nothing.
        if (index < 0) {
            zip_source_free(bytes);
            fail();
        }
        const auto entry = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive, entry, ZIP_CM_DEFLATE, BEST_COMPRESSION) != 0 ||
            zip_file_set_mtime(archive, entry, file.modified, 0) != 0)
            fail();
    }
    // A failed close leaves the archive open, so fail can still read its error and discard it.
    if (zip_close(archive) != 0)
        fail();
    std::string bytes = Contents(memory);
    zip_source_free(memory);
    return bytes;
}

// The archive's file, read through FileSystem in the pieces that the zip library asks for.
struct Reader::Source {
    // No file handle is kept: each read names the path and position anew, which leaves nothing to
    // do on close.
    Path path;
    // Taken once in Open. Seeks from the end and the answer to ZIP_SOURCE_STAT rest on it.
    std::uint64_t size = 0;
    std::uint64_t position = 0;
    zip_error_t error{};

    // libzip takes a plain function and a state pointer; the state is the Source that Open passed
    // in.
    static zip_int64_t Call(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        return static_cast<Source*>(state)->Answer(data, length, command);
    }

    // An answer of -1 says just that the command failed; libzip then fetches the reason with
    // ZIP_SOURCE_ERROR, so error is set before -1 is returned.
    zip_int64_t Answer(void* data, zip_uint64_t length, zip_source_cmd_t command) {
        switch (command) {
        case ZIP_SOURCE_OPEN: position = 0; return 0;
        case ZIP_SOURCE_READ: return Read(static_cast<char*>(data), length);
        case ZIP_SOURCE_CLOSE:
        // The Reader owns this object, so nothing is deleted here.
        case ZIP_SOURCE_FREE: return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->size = size;
            // Without this bit libzip takes the size as unknown.
            stat->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&error, data, length);
        case ZIP_SOURCE_SEEK: {
            // Works out the target from the start, the current position or the end, and refuses
            // one outside the file. With a size of 1000, a seek to 22 before the end gives 978.
            const zip_int64_t target = zip_source_seek_compute_offset(position, size, data, length, &error);
            if (target < 0)
                return -1;
            position = static_cast<std::uint64_t>(target);
            return 0;
        }
        case ZIP_SOURCE_TELL: return static_cast<zip_int64_t>(position);
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                                  ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
        default: zip_error_set(&error, ZIP_ER_OPNOTSUPP, 0); return -1;
        }
    }

    // Gives the bytes read and moves on by as many; 0 means the end. An IoError must not pass
    // through the C library, so it becomes ZIP_ER_READ, the code by which Open tells a broken disk
    // from a file that is no zip.
    zip_int64_t Read(char* data, zip_uint64_t length) {
        try {
            const std::string bytes = FileSystem::ReadRange(path, position, static_cast<size_t>(length));
            std::copy(bytes.begin(), bytes.end(), data);
            position += bytes.size();
            return static_cast<zip_int64_t>(bytes.size());
        } catch (const engine::IoError&) {
            zip_error_set(&error, ZIP_ER_READ, EIO);
            return -1;
        }
    }
};

std::unique_ptr<Reader> Reader::Open(const Path& path) {
    std::unique_ptr<Reader> reader(new Reader());
    // On the heap, so that the address given to libzip stays the same for the Reader's whole life.
    reader->source = std::make_unique<Source>();
    Source& source = *reader->source;
    source.path = path;
    source.size = FileSystem::FileSize(path);
    zip_error_init(&source.error);

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* zipSource = zip_source_function_create(&Source::Call, &source, &error);
    if (!zipSource)
        throw std::runtime_error(Message(error));
    zip_t* archive = zip_open_from_source(zipSource, ZIP_RDONLY, &error);
    if (!archive) {
        zip_source_free(zipSource);
        // Read before Message, which finalizes the error.
        const bool unreadable = zip_error_code_zip(&error) == ZIP_ER_READ;
        const std::string message = Message(error);
        if (unreadable)
            throw engine::IoError(fmt::format("{}: {}", path.string(), message));
        return nullptr;
    }
    // Handed over before the entries are listed, so that an early return discards the archive
    // through the destructor.
    reader->archive = archive;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS, &stat) != 0)
            return nullptr;
        // Entries are added in the archive's order, so a position in the list is the index that
        // Inflate takes.
        reader->entries.push_back({stat.name ? stat.name : "", (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0});
    }
    return reader;
}

Reader::~Reader() {
    // Discarding calls back into source, which still exists here because members go after the
    // destructor's body. The archive is null if Open gave up early.
    if (archive)
        zip_discard(archive);
}

// The caller can pass the same `read` for several entries to hold them to one budget. With 90 read
// of 100, 11 bytes are asked for: an entry of 10 brings `read` to 100 and is returned, a longer
// one brings it to 101 and gives none.
std::optional<std::string> Reader::Inflate(size_t index, std::uint64_t& read, std::uint64_t budget) const {
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file)
        throw engine::IoError(fmt::format("{}: {}", source->path.string(), zip_strerror(archive)));
    std::string bytes;
    char block[BLOCK];
    for (;;) {
        // Never more than one byte past the budget.
        const std::uint64_t wanted =
            std::min<std::uint64_t>(sizeof block, budget - std::min(read, budget) + 1);
        const zip_int64_t count = zip_fread(file, block, wanted);
        if (count < 0) {
            // Copied before zip_fclose frees the text.
            const std::string message = zip_file_strerror(file);
            zip_fclose(file);
            throw engine::IoError(fmt::format("{}: {}", source->path.string(), message));
        }
        if (count == 0)
            break;
        read += static_cast<std::uint64_t>(count);
        if (read > budget) {
            zip_fclose(file);
            return std::nullopt;
        }
        bytes.append(block, static_cast<size_t>(count));
    }
    zip_fclose(file);
    return bytes;
}

} // namespace qeld::ZipArchive
