/*
 * Encodes a small known clip, plays it back and compares pixels and samples with what went in.
 * Sample makes the footage, EncodeVideo the file, and VideoClip with VideoPlayer read it again.
 * The damage test goes through PlaysToItsEnd, which folds a refusal and a clip that never stops
 * into one false, and uses MendChecksums to get past the container's own check.
 */
#include "engine/video/video_player.h"
#include "video_encoder/video_encoder.h"

#include <gmock/gmock.h>
#include <ogg/ogg.h>

namespace qeld::engine {
namespace {

// No multiple of the codec's blocks, so the picture lies inside padding.
constexpr Vec2i SIZE{40, 26};
constexpr Color32 MARK{255, 255, 255, 255};
constexpr std::array<Color32, 4> COLORS{
    {{220, 30, 30, 255}, {30, 200, 60, 255}, {20, 40, 230, 255}, {0, 0, 0, 255}}};
constexpr SampleFormat STEREO{2, 22050};

// One second: a colour for each quarter, a mark in the lower left corner, and a tone on the left.
Footage Sample() {
    // Four frames at four a second, so each colour stays for 0.25 seconds.
    Footage footage{.framesPerSecond = COLORS.size(), .sound = SoundTrack{STEREO}};
    for (const Color32 color : COLORS) {
        Bitmap& frame = footage.frames.emplace_back(SIZE, color);
        for (int y = 0; y < 8; ++y)
            std::fill_n(&frame.At(0, y), 8, MARK);
    }
    for (int frame = 0; frame < STEREO.rate; ++frame)
        footage.sound->samples.insert(footage.sound->samples.end(), {0.5f * std::sin(frame * 0.1f), 0});
    return footage;
}

Color32 PixelOf(const VideoPlayer& player, int x, int y) {
    // Rows are SIZE.x texels wide and start at the bottom, as in Sample, so this reads only clips
    // of that size.
    return player.Picture()->Texels<Color32>()[y * SIZE.x + x];
}

MATCHER_P(LooksLike, color, "") {
    // The codec is lossy, so colours may drift: 6 off in each channel is a distance of 10.4 and
    // passes, 7 off is 12.1 and fails. Alpha must be exact.
    return glm::distance(Vec3(arg.r, arg.g, arg.b), Vec3(color.r, color.g, color.b)) < 12 && arg.a == 255;
}

// Makes every page's checksum fit again, so that damage gets through to the codecs.
void MendChecksums(std::string& file, const std::string& intact) {
    constexpr size_t FIXED_HEADER = 27;
    const auto* layout = reinterpret_cast<const unsigned char*>(intact.data());
    for (size_t start = 0; start < file.size();) {
        // The sizes come from the intact file, since a damaged length would send the walk astray;
        // both files must be equally long. The byte before the segment table is its count: with
        // 255, 255 and 10 in the table, the header is 30 bytes and the body 520.
        const unsigned char* segments = layout + start + FIXED_HEADER;
        const long headerSize = FIXED_HEADER + segments[-1];
        const long bodySize = std::accumulate(segments, segments + segments[-1], 0);
        auto* header = reinterpret_cast<unsigned char*>(&file[start]);
        ogg_page page{header, headerSize, header + headerSize, bodySize};
        ogg_page_checksum_set(&page);
        start += headerSize + bodySize;
    }
}

// Only VideoError counts as a refusal; another exception escapes and fails the test.
bool PlaysToItsEnd(std::string_view file) try {
    VideoPlayer player{VideoClip(file)};
    player.Play();
    player.Advance(1e12);
    return !player.IsPlaying();
} catch (const VideoError&) {
    return false;
}

TEST(Video, ShowsEachFrameUprightAtItsTimeAndStopsOnTheLast) {
    VideoPlayer player{VideoClip(EncodeVideo(Sample()))};
    ASSERT_EQ(player.Picture()->Size(), SIZE);
    player.Play();
    EXPECT_THAT(PixelOf(player, 2, 2), LooksLike(MARK));
    EXPECT_THAT(PixelOf(player, 2, SIZE.y - 1), LooksLike(COLORS[0]));

    // The steps add up to 0.2, 0.3, 0.6 and 5.6 seconds, which fall in frames 0, 1, 2 and past the
    // end.
    for (const auto [seconds, frame] : {std::pair(0.2, 0), {0.1, 1}, {0.3, 2}, {5, 3}}) {
        EXPECT_TRUE(player.IsPlaying());
        player.Advance(seconds);
        EXPECT_THAT(PixelOf(player, SIZE.x - 1, SIZE.y - 1), LooksLike(COLORS[frame])) << frame;
    }
    EXPECT_FALSE(player.IsPlaying());

    player.Play();
    EXPECT_THAT(PixelOf(player, 30, 20), LooksLike(COLORS[0]));
}

TEST(Video, KeepsItsSoundOrHasNone) {
    Footage footage = Sample();
    const VideoClip clip(EncodeVideo(footage));
    ASSERT_TRUE(clip.Sound());
    EXPECT_EQ(clip.Sound()->format.rate, STEREO.rate);
    ASSERT_GE(clip.Sound()->samples.size(), footage.sound->samples.size());
    // Samples are interleaved, so these are frames 500 to 549 of both channels, and swapped
    // channels would not match.
    for (size_t index = 1000; index < 1100; ++index)
        EXPECT_NEAR(clip.Sound()->samples[index], footage.sound->samples[index], 0.1f);

    footage.sound.reset();
    EXPECT_FALSE(VideoClip(EncodeVideo(footage)).Sound());
}

TEST(Video, DamageIsRefusedOrLeavesAClipThatPlays) {
    const std::string file = EncodeVideo(Sample());
    EXPECT_FALSE(PlaysToItsEnd(""));
    EXPECT_FALSE(PlaysToItsEnd("OggS, but no video"));
    EXPECT_TRUE(PlaysToItsEnd("Rubbish before it" + file));
    // A cut file may play or be refused, so the answer is ignored.
    for (size_t length = 0; length < file.size(); length += 97)
        PlaysToItsEnd(file.substr(0, length));

    int played = 0;
    int refused = 0;
    // Each of the first 128 bytes is tried, then every 53rd.
    for (size_t place = 0; place < file.size(); place += place < 128 ? 1 : 53) {
        std::string damaged = file;
        damaged[place] = static_cast<char>(~damaged[place]);
        MendChecksums(damaged, file);
        ++(PlaysToItsEnd(damaged) ? played : refused);
    }
    // Both outcomes must occur, or the loop would have tested only one of them.
    EXPECT_GT(played, 0);
    EXPECT_GT(refused, 0);
}

} // namespace
} // namespace qeld::engine
