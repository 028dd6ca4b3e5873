#include "engine/base/deflate.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace qeld::engine {
namespace {

// Negative window bits ask zlib for a stream without its header and checksum.
constexpr int RAW_WINDOW_BITS = -15;
constexpr int MEMORY_LEVEL = 8;
constexpr std::size_t FIRST_INFLATE_CHUNK = 1024;
constexpr std::size_t INFLATE_CHUNK = 64 * 1024;

// zlib counts in 32-bit lengths, so longer spans go in slices.
constexpr std::size_t MAX_SLICE = std::numeric_limits<uInt>::max();

std::string Reason(const z_stream& stream, int code) {
    return stream.msg ? stream.msg : fmt::format("zlib error {}", code);
}

// zlib's compressor holds about 256 KB of tables, which cost more to allocate and clear than a small save
// costs to compress, so each thread keeps one and resets it between streams: a reset stream writes the
// same bytes as a new one.
class Compressor {
public:
    Compressor() {
        if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, RAW_WINDOW_BITS, MEMORY_LEVEL,
                         Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("The compressor could not start.");
    }
    ~Compressor() { deflateEnd(&stream); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    static z_stream& OfThisThread() {
        Compressor& compressor = Kept();
        if (deflateReset(&compressor.stream) != Z_OK)
            throw std::runtime_error("The compressor could not start.");
        return compressor.stream;
    }
    // After a failure the stream is not trusted again.
    static void Drop() { kept.reset(); }

private:
    static Compressor& Kept() {
        if (!kept)
            kept = std::make_unique<Compressor>();
        return *kept;
    }

    z_stream stream{};
    static thread_local std::unique_ptr<Compressor> kept;
};

thread_local std::unique_ptr<Compressor> Compressor::kept;

// The decompressor's state and window are allocated once for each thread too; a reset keeps both.
class Decompressor {
public:
    Decompressor() {
        if (inflateInit2(&stream, RAW_WINDOW_BITS) != Z_OK)
            throw std::runtime_error("The decompressor could not start.");
    }
    ~Decompressor() { inflateEnd(&stream); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    static z_stream& OfThisThread() {
        if (!kept)
            kept = std::make_unique<Decompressor>();
        if (inflateReset(&kept->stream) != Z_OK)
            throw std::runtime_error("The decompressor could not start.");
        return kept->stream;
    }

private:
    z_stream stream{};
    static thread_local std::unique_ptr<Decompressor> kept;
};

thread_local std::unique_ptr<Decompressor> Decompressor::kept;

} // namespace

std::vector<std::uint8_t> DeflateRaw(std::span<const std::uint8_t> bytes) {
    z_stream& stream = Compressor::OfThisThread();
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    std::size_t readAt = 0;
    int code = Z_OK;
    while (code != Z_STREAM_END) {
        const std::size_t slice = std::min(bytes.size() - readAt, MAX_SLICE);
        stream.next_in = const_cast<Bytef*>(bytes.data() + readAt);
        stream.avail_in = static_cast<uInt>(slice);
        if (stream.total_out == out.size())
            out.resize(out.size() * 2 + 64);
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(std::min(out.size() - stream.total_out, MAX_SLICE));
        const bool last = readAt + slice == bytes.size();
        code = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
        readAt += slice - stream.avail_in;
        if (code == Z_STREAM_ERROR) {
            Compressor::Drop();
            throw std::runtime_error("The compressor failed.");
        }
    }
    out.resize(stream.total_out);
    return out;
}

std::vector<std::uint8_t> InflateRaw(std::span<const std::uint8_t> input, std::size_t maxBytes) {
    z_stream& stream = Decompressor::OfThisThread();
    std::vector<std::uint8_t> out;
    std::size_t readAt = 0;
    int code = Z_OK;
    while (code != Z_STREAM_END) {
        const std::size_t slice = std::min(input.size() - readAt, MAX_SLICE);
        stream.next_in = const_cast<Bytef*>(input.data() + readAt);
        stream.avail_in = static_cast<uInt>(slice);
        const std::size_t had = out.size();
        // Room grows with what came out, so a small stream costs little. One byte past the limit tells a
        // stream that fits exactly from one that goes on.
        const std::size_t wanted =
            std::clamp(std::max(had, input.size() * 4), FIRST_INFLATE_CHUNK, INFLATE_CHUNK);
        const std::size_t room = std::min(wanted, maxBytes + 1 - had);
        out.resize(had + room);
        stream.next_out = out.data() + had;
        stream.avail_out = static_cast<uInt>(room);
        // Finishing at once spares zlib its window whenever the stream fits the room given; when it does
        // not, zlib keeps the window and the next call goes on from where this one stopped.
        code = inflate(&stream, Z_FINISH);
        readAt += slice - stream.avail_in;
        const bool filled = stream.avail_out == 0;
        out.resize(had + room - stream.avail_out);
        const bool stalled = code == Z_BUF_ERROR && readAt == input.size() && !filled;
        if (code == Z_NEED_DICT || code == Z_DATA_ERROR || code == Z_MEM_ERROR || code == Z_STREAM_ERROR ||
            stalled)
            throw InflateError(stalled ? "the stream ends before its last block" : Reason(stream, code));
        if (out.size() > maxBytes)
            throw InflateError(fmt::format("the stream holds more than {} bytes", maxBytes));
    }
    return out;
}

} // namespace qeld::engine
