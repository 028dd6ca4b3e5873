/*
 * Writes pages with video elements into the docs and checks what the player sees and hears. Sound
 * is recorded instead of played, and Listen measures the recording with the game's own sound
 * groups muted, so what remains comes from the page. One test follows a clip through its end, a
 * replay and a change of page; the other gives sources that cannot play and expects a logged error
 * and a fallback.
 */
#include "core/options/option_holder.h"
#include "docs/docs_game.h"
#include "docs/elements/video_ui.h"
#include "engine/canvas/draw/image.h"

namespace qeld {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class PageVideo : public PhoneDocs {
protected:
    PageVideo() { audioOutput = engine::AudioOutput::Recording; }

    // The loudest sample while the game's own sounds are off.
    float Listen(float seconds) {
        for (const char* group :
             {"music volume", "ambience volume", "SFX volume", "UI volume", "drone volume"})
            OptionHolder::SetOptionForTheRun(group, 0.0f);
        Wait(0.2f);
        // Throws away what was recorded before the groups were muted.
        runtime->audio.TakeRecording();
        Wait(seconds);
        // The maximum of an empty range is undefined, so `seconds` must be long enough to record
        // samples.
        return std::ranges::max(runtime->audio.TakeRecording());
    }
};

TEST_F(PageVideo, PlaysOnceWithSoundAndAgainOnRequest) {
    constexpr float SILENCE = 0.001f;
    Write("![A drone](video:first_farm)");
    WaitUntil(VideoUI::AnyPlaying);
    EXPECT_FALSE(FindReachable("Replay"));
    EXPECT_GT(Listen(2), SILENCE);
    SaveScreenshot("page_video");
    const engine::Vec2 size = All<VideoUI>().at(0)->GetRect().Size();
    EXPECT_NEAR(size.x / size.y, 1.6f, 0.01f);

    WaitUntil([] { return !VideoUI::AnyPlaying(); });
    EXPECT_LT(Listen(0.2f), SILENCE);
    SaveScreenshot("page_video_ended");
    Tap("Replay");
    EXPECT_TRUE(VideoUI::AnyPlaying());

    Write("Another page");
    EXPECT_FALSE(VideoUI::AnyPlaying());
    EXPECT_LT(Listen(0.2f), SILENCE);
}

TEST_F(PageVideo, OneThatCannotPlayIsLoggedAndShowsItsFallback) {
    Write("![Gone](video:no_such_clip|Logo)");
    EXPECT_THAT(log.TakeErrors(), ElementsAre("VideoUI: Couldn't load video resource 'no_such_clip'"));

    for (const char* file : {"missing.ogv", "pictures/maze.png", "../../../../outside.ogv"}) {
        Write(fmt::format("![Broken](video:{}|pictures/maze.png)", file));
        WaitUntil([&] { return !All<engine::RawImage>().empty(); });
        // Taking the errors also empties the log for the next file.
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("VideoUI: Failed to play video: "))) << file;
        EXPECT_FALSE(VideoUI::AnyPlaying());
    }
}

} // namespace
} // namespace qeld
