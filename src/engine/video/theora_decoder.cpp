/*
 * Decodes a Theora stream to RGB pictures, one frame on demand. The constructor reads the three
 * header packets, drops them and sets up a decoder context; from then on a packet's position in
 * `frames` is its picture's index. A read feeds packets to the context up to the wanted one,
 * starting over when that one lies behind, and converts the planes that come out.
 */
#include "engine/video/theora_decoder.h"

#include "engine/video/video_clip.h"

namespace qeld::engine {
namespace {

constexpr size_t HEADER_COUNT = 3;
constexpr unsigned MAX_SIDE = 4096;

std::uint8_t ToChannel(int fixedPoint) {
    return static_cast<std::uint8_t>(std::clamp(fixedPoint >> 8, 0, 255));
}

// ITU-R BT.601 in studio range, with eight bits of fraction.
Color32 ToRgb(int luma, int blueDifference, int redDifference) {
    // White, a luma of 235 with both differences at 128, gives 298 * 219 + 128 = 65390, which the
    // shift by 8 turns into 255. The added 128 rounds to the nearest value.
    const int y = 298 * (luma - 16) + 128;
    const int cb = blueDifference - 128;
    const int cr = redDifference - 128;
    return {ToChannel(y + 409 * cr), ToChannel(y - 100 * cb - 208 * cr), ToChannel(y + 516 * cb), 255};
}

const unsigned char* RowOf(const th_img_plane& plane, int row) {
    return plane.data + static_cast<std::ptrdiff_t>(row) * plane.stride;
}

} // namespace

TheoraDecoder::TheoraDecoder(OggStream stream) : frames(std::move(stream)) {
    if (frames.size() <= HEADER_COUNT)
        throw VideoError("it has no pictures");
    ReadHeaders();
    // This comes before `Rewind`, so that no context is allocated for a picture of unreasonable
    // size.
    if (info.pic_width == 0 || info.pic_height == 0 ||
        std::max(info.frame_width, info.frame_height) > MAX_SIDE)
        throw VideoError("its pictures are empty or too large");
    frames.erase(frames.begin(), frames.begin() + HEADER_COUNT);
    Rewind();
}

void TheoraDecoder::ReadHeaders() {
    th_info_init(&info);
    th_comment comment;
    th_comment_init(&comment);
    th_setup_info* tables = nullptr;
    const bool intact =
        std::all_of(frames.begin(), frames.begin() + HEADER_COUNT, [&](const OggPacket& header) {
            ogg_packet packet = header.View();
            return th_decode_headerin(&info, &comment, &tables, &packet) > 0;
        });
    // The tables get their owner and the comment is cleared before the throw, so a damaged header
    // leaks neither.
    setup.reset(tables);
    th_comment_clear(&comment);
    if (!intact)
        throw VideoError("its headers are damaged");
}

void TheoraDecoder::Rewind() {
    context.reset(th_decode_alloc(&info, setup.get()));
    decodedCount = 0;
    hasPicture = false;
    if (!context)
        throw VideoError("its pictures are of a kind that cannot be decoded");
}

void TheoraDecoder::ReadFrame(int index, std::span<Color32> pixels) {
    if (index < 0 || index >= FrameCount() || pixels.size() != size_t{info.pic_width} * info.pic_height)
        throw std::out_of_range("The video has no such frame, or none of that size.");
    // After frame 5, `decodedCount` is 6. Asking for 5 again decodes nothing new, while asking for
    // 4 starts over and decodes 0 to 4.
    if (index + 1 < decodedCount)
        Rewind();

    // A packet that is refused leaves the picture before it standing.
    while (decodedCount <= index) {
        const ogg_packet packet = frames[decodedCount++].View();
        hasPicture |= th_decode_packetin(context.get(), &packet, nullptr) == 0;
    }
    th_ycbcr_buffer planes;
    // Until some packet has been accepted, `pixels` stays as the caller left it.
    if (hasPicture && th_decode_ycbcr_out(context.get(), planes) == 0)
        ConvertToRgb(planes, pixels);
}

// The planes run from the top down, and are padded around the picture.
void TheoraDecoder::ConvertToRgb(const th_ycbcr_buffer& planes, std::span<Color32> pixels) const {
    // 4:2:0 halves the chroma planes both ways, 4:2:2 only across, and 4:4:4 not at all.
    const Vec2i chromaShift(info.pixel_fmt != TH_PF_444, info.pixel_fmt == TH_PF_420);
    const Vec2i first(info.pic_x, info.pic_y);
    const Vec2i end = first + Size();
    Color32* pixel = pixels.data();
    // The last row goes first, as the output starts at the bottom. Positions count from the
    // frame's corner, so the picture's offset is added before the shift: luma column 3 takes
    // chroma column 1.
    for (int row = end.y - 1; row >= first.y; --row) {
        const unsigned char* luma = RowOf(planes[0], row);
        const unsigned char* blue = RowOf(planes[1], row >> chromaShift.y);
        const unsigned char* red = RowOf(planes[2], row >> chromaShift.y);
        for (int x = first.x; x < end.x; ++x)
            *pixel++ = ToRgb(luma[x], blue[x >> chromaShift.x], red[x >> chromaShift.x]);
    }
}

} // namespace qeld::engine
