/*
 * Encodes pictures with Theora and sound with Vorbis into one Ogg file held in memory. Each stream
 * is encoded from beginning to end, pictures first, and its writer files finished pages under
 * their time in a map that both streams share. Reading the map in order then interleaves the two.
 * Headers get negative times, which puts them ahead of all content.
 */
#include "video_encoder/video_encoder.h"

#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

namespace qeld {
namespace {

using engine::Bitmap;
using engine::Vec2i;
using engine::Vec3;

constexpr int PICTURE_QUALITY = 30; // of 63
constexpr float SOUND_QUALITY = 0.2f;
// Theora takes only frame sizes that are multiples of this.
constexpr int MACRO_BLOCK = 16;
// A frame here is one sample of every channel, so a stereo block holds 2048 numbers.
constexpr int SOUND_BLOCK_FRAMES = 1024;

// Pages are sorted into the file by time. Every stream's first page precedes all other headers.
constexpr double FIRST_PAGE_TIME = -2;
// Pages with equal times stay in the order they were added, so a stream's remaining header pages
// keep their sequence.
constexpr double HEADER_TIME = -1;
using Pages = std::multimap<double, std::string>;

// One logical stream of the Ogg file; its serial has to differ from that of the others. The state
// owns buffers that the destructor frees, so a writer cannot be copied.
class StreamWriter {
public:
    StreamWriter(int serial, Pages& pages) : pages(pages) { ogg_stream_init(&state, serial); }
    StreamWriter(const StreamWriter&) = delete;
    ~StreamWriter() { ogg_stream_clear(&state); }

    void AddHeader(ogg_packet& packet) {
        ogg_stream_packetin(&state, &packet);
        // Flushing gives out pages that are not full yet, so the headers end on a page of their
        // own and the content starts on a new one.
        TakePages(ogg_stream_flush, packet.b_o_s ? FIRST_PAGE_TIME : HEADER_TIME);
    }

    void Add(ogg_packet& packet, double time) {
        ogg_stream_packetin(&state, &packet);
        // Gives out only pages that are due, so small packets wait for later ones and a page gets
        // the time of the packet that completed it. The packet marked as the stream's last brings
        // out the rest.
        TakePages(ogg_stream_pageout, time);
    }

private:
    void TakePages(int (*next)(ogg_stream_state*, ogg_page*), double time) {
        // The page points into the stream's buffers, which the next call may change, so its bytes
        // are copied at once.
        for (ogg_page page{}; next(&state, &page) != 0;)
            pages.emplace(time, std::string(page.header, page.header + page.header_len)
                                    .append(page.body, page.body + page.body_len));
    }

    Pages& pages;
    ogg_stream_state state{};
};

// ITU-R BT.601 in studio range.
Vec3 ToYCbCr(engine::Color32 color) {
    // White becomes 235, 128, 128 and black 16, 128, 128: the three weights for brightness add up
    // to 219, and those for each colour difference to 0.
    const Vec3 rgb = Vec3(color.r, color.g, color.b) / 255.0f;
    return {16 + glm::dot(rgb, Vec3(65.481f, 128.553f, 24.966f)),
            128 + glm::dot(rgb, Vec3(-37.797f, -74.203f, 112)),
            128 + glm::dot(rgb, Vec3(112, -93.786f, -18.214f))};
}

// Colour keeps its full resolution, or the crops' small bright shapes would bleed. Rows run from the top.
void SubmitFrame(th_enc_ctx& encoder, const Bitmap& frame, Vec2i paddedSize) {
    const size_t planeSize = static_cast<size_t>(paddedSize.x) * paddedSize.y;
    // Starts as zeros, which remain in the padding to the right of the picture and below it.
    std::vector<unsigned char> bytes(3 * planeSize);
    for (int y = 0; y < frame.size.y; ++y) {
        for (int x = 0; x < frame.size.x; ++x) {
            // The bitmap's rows run from the bottom: at a height of 10, row 0 of the plane reads
            // row 9.
            const Vec3 value = ToYCbCr(frame.At(x, frame.size.y - 1 - y));
            for (int plane = 0; plane < 3; ++plane)
                bytes[plane * planeSize + y * paddedSize.x + x] = engine::RoundToInt(value[plane]);
        }
    }
    th_ycbcr_buffer planes;
    // Width, height, bytes from one row to the next, and the first byte. The planes follow each
    // other without gaps.
    for (int plane = 0; plane < 3; ++plane)
        planes[plane] = {paddedSize.x, paddedSize.y, paddedSize.x, &bytes[plane * planeSize]};
    th_encode_ycbcr_in(&encoder, planes);
}

th_info DescribePictures(const Footage& footage) {
    // Throws when there are no frames. The first one speaks for all, so every frame has to have
    // its size.
    const Vec2i size = footage.frames.at(0).size;
    // Rounds up by whole division: 100 becomes 115 / 16 = 7 blocks, or 112, while 96 stays 96. The
    // picture size set below tells players what to show of it.
    const Vec2i padded = (size + MACRO_BLOCK - 1) / MACRO_BLOCK * MACRO_BLOCK;
    th_info info;
    th_info_init(&info);
    info.frame_width = padded.x;
    info.frame_height = padded.y;
    info.pic_width = size.x;
    info.pic_height = size.y;
    info.fps_numerator = footage.framesPerSecond;
    info.fps_denominator = info.aspect_numerator = info.aspect_denominator = 1;
    info.pixel_fmt = TH_PF_444;
    info.quality = PICTURE_QUALITY;
    return info;
}

void EncodePictures(const Footage& footage, StreamWriter stream) {
    const th_info info = DescribePictures(footage);
    const std::unique_ptr<th_enc_ctx, void (*)(th_enc_ctx*)> encoder(th_encode_alloc(&info), th_encode_free);
    if (!encoder)
        throw engine::VideoError("The pictures cannot be encoded.");

    th_comment comment{};
    ogg_packet packet{};
    // Theora wants all its headers fetched before the first frame is submitted.
    while (th_encode_flushheader(encoder.get(), &comment, &packet) > 0)
        stream.AddHeader(packet);
    for (const Bitmap& frame : footage.frames) {
        SubmitFrame(*encoder, frame, {info.frame_width, info.frame_height});
        // The last frame is recognised by its address, so the loop has to go by reference. The
        // flag marks the end of the stream.
        while (th_encode_packetout(encoder.get(), &frame == &footage.frames.back(), &packet) > 0)
            stream.Add(packet, th_granule_time(encoder.get(), packet.granulepos));
    }
}

// The Vorbis structures point to one another, so they are set up in a fixed order, cleared in
// reverse and never copied.
class SoundEncoder {
public:
    SoundEncoder(engine::SampleFormat format, StreamWriter& stream) : stream(stream) {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, format.channels, format.rate, SOUND_QUALITY) != 0)
            throw engine::VideoError("The sound cannot be encoded.");
        vorbis_analysis_init(&state, &info);
        vorbis_block_init(&state, &block);

        vorbis_comment comment{};
        std::array<ogg_packet, 3> headers{};
        vorbis_analysis_headerout(&state, &comment, &headers[0], &headers[1], &headers[2]);
        for (ogg_packet& header : headers)
            stream.AddHeader(header);
    }
    SoundEncoder(const SoundEncoder&) = delete;
    ~SoundEncoder() {
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&state);
        vorbis_info_clear(&info);
    }

    // No samples end the stream.
    void Write(std::span<const float> samples) {
        const int frames = static_cast<int>(samples.size()) / info.channels;
        float** channels = vorbis_analysis_buffer(&state, frames);
        // Sorts interleaved samples into one array for each channel: in stereo, index 5 goes to
        // channel 1, frame 2.
        for (size_t index = 0; index < samples.size(); ++index)
            channels[index % info.channels][index / info.channels] = samples[index];
        // A count of zero tells Vorbis that the sound is over, and the loop below then fetches the
        // blocks it still held back.
        vorbis_analysis_wrote(&state, frames);
        for (ogg_packet packet{}; vorbis_analysis_blockout(&state, &block) == 1;) {
            // The packet can be taken directly because the quality mode has no bitrate management
            // to pass through.
            vorbis_analysis(&block, &packet);
            stream.Add(packet, vorbis_granule_time(&state, packet.granulepos));
        }
    }

private:
    StreamWriter& stream;
    vorbis_info info{};
    vorbis_dsp_state state{};
    vorbis_block block{};
};

void EncodeSound(const engine::SoundTrack& track, StreamWriter stream) {
    SoundEncoder encoder(track.format, stream);
    for (std::span<const float> rest = track.samples; !rest.empty();) {
        // A multiple of the channel count, so no frame is split between two blocks. The last block
        // may be shorter.
        const size_t count = std::min<size_t>(rest.size(), SOUND_BLOCK_FRAMES * track.format.channels);
        encoder.Write(rest.first(count));
        rest = rest.subspan(count);
    }
    encoder.Write({});
}

} // namespace

std::string EncodeVideo(const Footage& footage) {
    Pages pages;
    // The temporary writer is gone after this call, but the pages hold their own copies of the
    // bytes.
    EncodePictures(footage, StreamWriter(1, pages));
    if (footage.sound)
        EncodeSound(*footage.sound, StreamWriter(2, pages));
    std::string file;
    for (const auto& [time, page] : pages)
        file += page;
    return file;
}

} // namespace qeld
