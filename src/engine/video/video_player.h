#pragma once

#include "engine/gfx/resources/texture.h"
#include "engine/video/video_clip.h"

namespace qeld::engine {

// Shows a clip in a texture as time passes. Main thread only. Its sound is the owner's to play.
class VideoPlayer {
public:
    // It stands still at the first frame.
    explicit VideoPlayer(VideoClip clip);

    // From the beginning.
    void Play();
    // Frames that time has passed by are dropped. At the end it stops on the last one.
    void Advance(double seconds);

    bool IsPlaying() const { return playing; }
    double Time() const { return time; }
    const VideoClip& Clip() const { return clip; }
    TexturePtr Picture() const { return picture; }

private:
    void Show(int frame);

    VideoClip clip;
    std::shared_ptr<Texture> picture;
    int shownFrame = -1;
    double time = 0;
    bool playing = false;
};

} // namespace qeld::engine
