/*
 * Splits the bytes of an Ogg file into packets, grouped by stream. One reader finds the pages, and
 * each page goes to the packet reader of its serial number, which joins packets that span pages
 * and appends the finished ones to its stream. Packets own copies of their bytes, so the result
 * outlives both the input and the state of libogg.
 */
#include "engine/video/ogg_streams.h"

#include <algorithm>
#include <map>

namespace qeld::engine {
namespace {

// Each stream costs the library some tens of kilobytes, however empty it is.
constexpr size_t MAX_STREAMS = 16;

class PageReader {
public:
    explicit PageReader(std::string_view bytes) {
        ogg_sync_init(&state);
        const auto size = static_cast<long>(bytes.size());
        if (char* buffer = ogg_sync_buffer(&state, size)) {
            std::ranges::copy(bytes, buffer);
            ogg_sync_wrote(&state, size);
        }
    }
    PageReader(const PageReader&) = delete;
    ~PageReader() { ogg_sync_clear(&state); }

    // All the bytes were handed over at once, so a result of 0, the call for more data, means the
    // end of the file.
    bool Next(ogg_page& page) {
        int result = 0;
        // Below zero, it has skipped bytes that are no page.
        while ((result = ogg_sync_pageout(&state, &page)) < 0) {
        }
        return result > 0;
    }

private:
    ogg_sync_state state{};
};

class PacketReader {
public:
    PacketReader(int serial, size_t streamIndex) : streamIndex(streamIndex) {
        ogg_stream_init(&state, serial);
    }
    PacketReader(const PacketReader&) = delete;
    ~PacketReader() { ogg_stream_clear(&state); }

    void Read(ogg_page& page, std::vector<OggStream>& streams) {
        ogg_stream_pagein(&state, &page);
        ogg_packet packet{};
        // A negative result reports a gap in the data, and the loop goes on to the packets behind
        // it.
        while (const int result = ogg_stream_packetout(&state, &packet)) {
            if (result > 0)
                streams[streamIndex].push_back(
                    {{packet.packet, packet.packet + packet.bytes}, packet.b_o_s != 0});
        }
    }

private:
    // An index, since a pointer would dangle when the vector of streams grows.
    size_t streamIndex;
    ogg_stream_state state{};
};

} // namespace

ogg_packet OggPacket::View() const {
    return {.packet = const_cast<unsigned char*>(bytes.data()),
            .bytes = static_cast<long>(bytes.size()),
            .b_o_s = startsStream,
            .granulepos = -1};
}

std::vector<OggStream> ReadOggStreams(std::string_view fileBytes) {
    std::vector<OggStream> streams;
    std::map<int, PacketReader> readers;
    PageReader pages(fileBytes);
    for (ogg_page page{}; pages.Next(page);) {
        const int serial = ogg_page_serialno(&page);
        // A new serial number gets a reader with the index of the stream added next. Past the
        // limit it gets none, and its pages are skipped below.
        if (streams.size() < MAX_STREAMS && readers.try_emplace(serial, serial, streams.size()).second)
            streams.emplace_back();
        if (const auto reader = readers.find(serial); reader != readers.end())
            reader->second.Read(page, streams);
    }
    return streams;
}

OggStream* FindStream(std::span<OggStream> streams, std::string_view signature) {
    const auto found = std::ranges::find_if(streams, [&](const OggStream& stream) {
        if (stream.empty())
            return false;
        const std::vector<unsigned char>& first = stream.front().bytes;
        return std::string_view(reinterpret_cast<const char*>(first.data()), first.size())
            .starts_with(signature);
    });
    return found == streams.end() ? nullptr : &*found;
}

} // namespace qeld::engine
