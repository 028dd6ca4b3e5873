#pragma once

#include "engine/gfx/resources/bitmap.h"
#include "engine/video/video_clip.h"

namespace qeld {

struct Footage {
    // At least one, all of one size.
    std::vector<engine::Bitmap> frames;
    int framesPerSecond = 30;
    std::optional<engine::SoundTrack> sound;
};

// The bytes of an Ogg file with Theora pictures and Vorbis sound. Throws when the codecs refuse the footage.
std::string EncodeVideo(const Footage& footage);

} // namespace qeld
