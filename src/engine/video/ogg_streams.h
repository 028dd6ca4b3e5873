// The Ogg container, as far as the video decoders need it.
#pragma once

#include <ogg/ogg.h>

#include <span>
#include <string_view>
#include <vector>

namespace qeld::engine {

struct OggPacket {
    // For the codecs. It points into this packet, which they only read.
    ogg_packet View() const;

    std::vector<unsigned char> bytes;
    bool startsStream = false;
};

using OggStream = std::vector<OggPacket>;

// Takes a file apart into its streams, in the order in which they begin. Pages that fail their checksum are
// left out, and with them the packets that they hold a part of.
std::vector<OggStream> ReadOggStreams(std::string_view fileBytes);

// The first stream whose first packet begins with these bytes; null when there is none.
OggStream* FindStream(std::span<OggStream> streams, std::string_view signature);

} // namespace qeld::engine
