#pragma once

#include "engine/video/ogg_streams.h"
#include "engine/video/video_clip.h"

namespace qeld::engine {

// None when the headers are damaged or there are no samples. Damaged packets are skipped.
std::optional<SoundTrack> DecodeVorbis(const OggStream& stream);

} // namespace qeld::engine
