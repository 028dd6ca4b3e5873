/*
 * Holds a Theora stream's packets together with the decoder state that has to follow them in
 * order. `decodedCount` is the number of packets given to the present `context`, so the two are
 * replaced together.
 */
#pragma once

#include "engine/base/math/color.h"
#include "engine/base/math/math.h"
#include "engine/video/ogg_streams.h"

#include <theora/theoradec.h>

#include <memory>

namespace qeld::engine {

// The pictures of a VideoClip, which says what these methods do.
class TheoraDecoder {
public:
    explicit TheoraDecoder(OggStream stream);

    Vec2i Size() const { return {info.pic_width, info.pic_height}; }
    double FramesPerSecond() const { return static_cast<double>(info.fps_numerator) / info.fps_denominator; }
    int FrameCount() const { return static_cast<int>(frames.size()); }
    void ReadFrame(int index, std::span<Color32> pixels);

private:
    void ReadHeaders();
    void Rewind();
    void ConvertToRgb(const th_ycbcr_buffer& planes, std::span<Color32> pixels) const;

    OggStream frames;
    th_info info{};
    // Kept after the headers are read, since each rewind makes a new context from it.
    std::unique_ptr<th_setup_info, void (*)(th_setup_info*)> setup{nullptr, th_setup_free};
    std::unique_ptr<th_dec_ctx, void (*)(th_dec_ctx*)> context{nullptr, th_decode_free};
    int decodedCount = 0;
    bool hasPicture = false;
};

} // namespace qeld::engine
