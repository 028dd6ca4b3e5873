/*
 * Turns elapsed time into a frame number and decodes that frame into the texture when the number
 * changes.
 */
#include "engine/video/video_player.h"

namespace qeld::engine {

VideoPlayer::VideoPlayer(VideoClip opened)
    : clip(std::move(opened)), picture(std::make_shared<Texture>(TextureDesc{.size = clip.Size()})) {
    Show(0);
}

void VideoPlayer::Play() {
    time = 0;
    playing = true;
    Show(0);
}

void VideoPlayer::Advance(double seconds) {
    if (!playing)
        return;
    time += seconds;
    const double frame = time * clip.FramesPerSecond();
    // At 24 frames per second, a clip of 48 frames shows frame 12 after 0.5 seconds and stops on
    // frame 47 after 2.
    playing = frame < clip.FrameCount();
    Show(playing ? static_cast<int>(frame) : clip.FrameCount() - 1);
}

void VideoPlayer::Show(int frame) {
    if (std::exchange(shownFrame, frame) == frame)
        return;
    clip.ReadFrame(frame, picture->Texels<Color32>());
    picture->MarkChanged({0, 0, clip.Size().x, clip.Size().y});
}

} // namespace qeld::engine
