// Video stream and video texture: frame pacing on a hand-moved clock, every frame once and in
// order up to the end (also behind an audio stream), files without video, a header claiming a
// huge picture, and the picture in the texture the right way round, kept after the video ends.
// Clips are made with ffmpeg.
#include "effects/VideoStream.h"
#include "effects/VideoTexture.h"
#include "render/Texture.h"
#include "support/GlContext.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace qel {
namespace {

// The ramp: 6 frames at 30 per second, frame k a uniform grey of luma 40 + 30k, which BGR
// conversion turns into about 28 + 35k.
const std::string kRamp = "-f lavfi -i \"color=c=black:s=64x48:r=30:d=0.2,format=yuv420p,geq=lum='40+30*N':cb=128:cr=128\"";
constexpr int kRampFrames = 6;

// Quadrants of one picture, 62 x 46 (rows of 186 bytes, not a multiple of 4): red top left,
// green top right, blue bottom left, white bottom right.
constexpr int kQuadrantsWidth = 62;
constexpr int kQuadrantsHeight = 46;

struct ClipRecipe {
    const char* file;
    std::string arguments;
};

const ClipRecipe kClips[] = {
    {"ramp.mp4", kRamp + " -c:v libx264"},
    // Audio is stream 0 and its packets come between the video's.
    {"audio-first.mp4",
     "-f lavfi -i sine=frequency=440:sample_rate=48000:duration=0.2 " + kRamp + " -map 0:a -map 1:v -c:a aac -c:v libx264"},
    // NUT leaves the average rate of a two-frame stream unknown (0/0).
    {"no-rate.nut", kRamp + " -frames:v 2 -c:v libx264"},
    {"quadrants.mp4",
     "-f lavfi -i \"color=c=white:s=62x46:r=30:d=0.1,drawbox=x=0:y=0:w=31:h=23:c=red:t=fill,"
     "drawbox=x=31:y=0:w=31:h=23:c=lime:t=fill,drawbox=x=0:y=23:w=31:h=23:c=blue:t=fill,format=yuv420p\" -c:v libx264 -qp 0"},
    {"audio-only.m4a", "-f lavfi -i sine=duration=0.2 -c:a aac"},
};

// Files that hold no video: missing, not a media file, audio only.
const char* const kNotVideos[] = {"missing.mp4", "notes.txt", "audio-only.m4a"};

// A YUV4MPEG2 header declaring a 16000 x 16000 picture (within FFmpeg's own size limit, far
// over the game's), then the start of a first frame: a few bytes that ask for 768 MB of BGR.
const char* const kHugePicture = "huge-picture.y4m";
const std::string kHugePictureHeader = "YUV4MPEG2 W16000 H16000 F30:1 Ip A1:1 C420jpeg\nFRAME\n" + std::string(64, '\x80');
constexpr std::int64_t kHugePictureBytes = 16000LL * 16000 * 3;

// The clips, made once for the whole program.
class ClipFolder {
public:
    ClipFolder()
    {
        folder_.writeFile("notes.txt", "Save the cats trapped on the billboard!\n");
        folder_.writeFile(kHugePicture, kHugePictureHeader);
        for (const ClipRecipe& clip : kClips) {
            const std::string command = "ffmpeg -y -nostdin -loglevel error " + clip.arguments + " '" +
                                        path(clip.file) + "'";
            if (std::system(command.c_str()) != 0) {
                failed_ = clip.file;
                return;
            }
        }
    }
    std::string path(const std::string& file) const { return (folder_.path() / file).string(); }
    const std::string& failed() const { return failed_; }

private:
    test::TempDirectory folder_;
    std::string failed_;
};

const ClipFolder& clips()
{
    static const ClipFolder folder;
    return folder;
}

// A clock the test moves by hand; it must outlive the streams that read it.
struct ManualClock {
    std::int64_t now = 50'000;
    VideoClock function() { return [this] { return now; }; }
};

class VideoClips : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(clips().failed(), "") << "ffmpeg could not make this clip"; }

    std::unique_ptr<VideoStream> open(const std::string& file)
    {
        return openVideo(clips().path(file), AV_PIX_FMT_BGR24, clock.function());
    }

    ManualClock clock;
};

constexpr int kBlack = -1;
constexpr int kNotARampFrame = -2;
constexpr int kNoPicture = -3;

// Which ramp frame a BGR picture of the ramp's size shows: its index, kBlack for the untouched
// picture, kNotARampFrame for anything else, kNoPicture for null.
int rampFrame(const std::uint8_t* picture)
{
    if (picture == nullptr) {
        return kNoPicture;
    }
    const int grey = picture[0];
    for (int n = 0; n < 64 * 48 * 3; ++n) {
        if (std::abs(picture[n] - grey) > 4) {
            return kNotARampFrame;
        }
    }
    if (grey == 0) {
        return kBlack;
    }
    for (int k = 0; k < kRampFrames; ++k) {
        if (std::abs(grey - (28 + 35 * k)) <= 4) {
            return k;
        }
    }
    return kNotARampFrame;
}

TEST_F(VideoClips, DecodesOnlyOnceAWholeFramePeriodHasPassed)
{
    std::unique_ptr<VideoStream> stream = open("ramp.mp4");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(videoWidth(stream.get()), 64);
    EXPECT_EQ(videoHeight(stream.get()), 48);

    // 30 frames per second: 1000 / 30 = 33.3 ms, so 33 whole milliseconds are not enough.
    const std::int64_t opened = clock.now;
    struct Step {
        std::int64_t at;  // ms after opening
        int frame;        // what the picture shows afterwards
    };
    const Step steps[] = {
        {0, kBlack}, {33, kBlack}, {34, 0}, {34 + 33, 0}, {34 + 34, 1},
        // Far behind: still one decode per call, nothing skipped.
        {10'000, 2}, {10'001, 2}, {10'034, 3},
    };
    const std::uint8_t* first = nextVideoFrame(stream.get());
    for (const Step& step : steps) {
        clock.now = opened + step.at;
        const std::uint8_t* picture = nextVideoFrame(stream.get());
        ASSERT_EQ(picture, first) << "at " << step.at << " ms: the picture is one buffer, reused";
        EXPECT_EQ(rampFrame(picture), step.frame) << "at " << step.at << " ms";
    }
}

struct PlayCase {
    const char* name;
    const char* file;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.file; }

class EveryFrame : public VideoClips, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(EveryFrame, PlaysEachFrameOnceInOrderThenReturnsNull)
{
    std::unique_ptr<VideoStream> stream = open(GetParam().file);
    ASSERT_NE(stream, nullptr);
    for (int k = 0; k < kRampFrames; ++k) {
        clock.now += 34;
        const std::uint8_t* picture = nextVideoFrame(stream.get());
        ASSERT_NE(picture, nullptr) << "frame " << k;
        EXPECT_EQ(rampFrame(picture), k);
    }
    // At the end every call whose time has come gives null; between them the last picture stays.
    for (int call = 0; call < 3; ++call) {
        clock.now += 34;
        EXPECT_EQ(nextVideoFrame(stream.get()), nullptr) << "call " << call;
        clock.now += 10;
        const std::uint8_t* picture = nextVideoFrame(stream.get());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(rampFrame(picture), kRampFrames - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, EveryFrame,
                         ::testing::Values(PlayCase{"VideoOnly", "ramp.mp4"},
                                           PlayCase{"BehindAnAudioStream", "audio-first.mp4"}),
                         [](const ::testing::TestParamInfo<PlayCase>& c) { return c.param.name; });

TEST_F(VideoClips, UnknownFrameRateDecodesOnEveryCall)
{
    std::unique_ptr<VideoStream> stream = open("no-rate.nut");
    ASSERT_NE(stream, nullptr);
    // The clock stands still: 1000 / NaN > 0 is false, so each call decodes.
    EXPECT_EQ(rampFrame(nextVideoFrame(stream.get())), 0);
    EXPECT_EQ(rampFrame(nextVideoFrame(stream.get())), 1);
    EXPECT_EQ(nextVideoFrame(stream.get()), nullptr);
}

TEST_F(VideoClips, FilesWithoutVideoGiveNoStream)
{
    for (const char* file : kNotVideos) {
        EXPECT_EQ(open(file), nullptr) << file;
    }
    EXPECT_EQ(nextVideoFrame(nullptr), nullptr);
    EXPECT_EQ(videoWidth(nullptr), 0);
    EXPECT_EQ(videoHeight(nullptr), 0);
}

// The process's peak resident memory so far, in bytes.
std::int64_t peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;
}

TEST_F(VideoClips, RefusesAPictureOverTheCapWithoutAllocatingIt)
{
    const std::int64_t peakBefore = peakResidentBytes();
    EXPECT_EQ(open(kHugePicture), nullptr);
    // FFmpeg zeroes what it allocates, and so does the stream its converted picture: had either
    // been made, the peak would have grown by hundreds of megabytes.
    EXPECT_LT(peakResidentBytes() - peakBefore, kHugePictureBytes / 8);
}

// GL tests of the video texture.
class VideoTextureTest : public test::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        ASSERT_EQ(clips().failed(), "") << "ffmpeg could not make this clip";
    }
    void TearDown() override
    {
        glBindTexture(GL_TEXTURE_2D, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        GlTest::TearDown();
    }

    // The texture's level 0 as RGB, texture row t = 0 first.
    static std::vector<std::uint8_t> readTexture(const Texture& texture, int width, int height)
    {
        std::vector<std::uint8_t> rgb(static_cast<size_t>(width) * height * 3);
        glBindTexture(GL_TEXTURE_2D, texture.getHandle());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }

    static GLint levelParameter(GLint level, GLenum name)
    {
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
        return value;
    }

    ManualClock clock;
};

TEST_F(VideoTextureTest, ShowsTheDecodedPictureWithFfmpegsFirstRowAtTZero)
{
    // The unpack state other code may leave behind would skew these rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    VideoTexture video(openVideo(clips().path("quadrants.mp4"), AV_PIX_FMT_BGR24, clock.function()));
    const Texture& texture = *video.texture();
    ASSERT_TRUE(texture.isLoaded());
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), kQuadrantsWidth);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_HEIGHT), kQuadrantsHeight);
    EXPECT_EQ(levelParameter(1, GL_TEXTURE_WIDTH), 0) << "no mip maps";
    const std::pair<GLenum, GLint> parameters[] = {{GL_TEXTURE_MIN_FILTER, GL_LINEAR},
                                                   {GL_TEXTURE_MAG_FILTER, GL_LINEAR},
                                                   {GL_TEXTURE_WRAP_S, GL_REPEAT},
                                                   {GL_TEXTURE_WRAP_T, GL_REPEAT}};
    for (const auto& [name, expected] : parameters) {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        EXPECT_EQ(value, expected) << name;
    }
    const std::vector<std::uint8_t> before = readTexture(texture, kQuadrantsWidth, kQuadrantsHeight);
    EXPECT_EQ(before, std::vector<std::uint8_t>(before.size(), 0)) << "black until the first decode";

    clock.now += 34;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    video.updateVideoFrame();
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(texture.getHandle()));

    const std::vector<std::uint8_t> rgb = readTexture(texture, kQuadrantsWidth, kQuadrantsHeight);
    struct Quadrant {
        const char* name;
        int x0, y0;  // first column and texture row
        std::uint8_t colour[3];
    };
    const Quadrant quadrants[] = {
        {"red, top left", 0, 0, {255, 0, 0}},
        {"green, top right", 31, 0, {0, 255, 0}},
        {"blue, bottom left", 0, 23, {0, 0, 255}},
        {"white, bottom right", 31, 23, {255, 255, 255}},
    };
    for (const Quadrant& q : quadrants) {
        int wrong = 0;
        // Two pixels at each inner edge are left out: chroma is shared by pixel pairs there.
        for (int t = q.y0 + (q.y0 > 0 ? 2 : 0); t < q.y0 + 21; ++t) {
            for (int s = q.x0 + (q.x0 > 0 ? 2 : 0); s < q.x0 + 29; ++s) {
                const std::uint8_t* texel = &rgb[(static_cast<size_t>(t) * kQuadrantsWidth + s) * 3];
                for (int c = 0; c < 3; ++c) {
                    wrong += std::abs(texel[c] - q.colour[c]) > 12;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << q.name;
    }
}

TEST_F(VideoTextureTest, KeepsTheLastPictureAfterTheVideoEnds)
{
    VideoTexture video(openVideo(clips().path("ramp.mp4"), AV_PIX_FMT_BGR24, clock.function()));
    ASSERT_TRUE(video.texture()->isLoaded());
    for (int call = 0; call < kRampFrames + 4; ++call) {
        clock.now += 40;
        video.updateVideoFrame();
    }
    const std::vector<std::uint8_t> rgb = readTexture(*video.texture(), 64, 48);
    EXPECT_EQ(rampFrame(rgb.data()), kRampFrames - 1);
}

TEST_F(VideoTextureTest, RewindShowsTheFirstPictureAtOnceAndPlaysOnFromIt)
{
    VideoTexture video(openVideo(clips().path("ramp.mp4"), AV_PIX_FMT_BGR24, clock.function()));
    ASSERT_TRUE(video.texture()->isLoaded());
    // Rewound in the middle of the video and after its end, the drained decoder included.
    for (const int playedFirst : {3, kRampFrames + 3}) {
        SCOPED_TRACE("after " + std::to_string(playedFirst) + " frame periods");
        for (int call = 0; call < playedFirst; ++call) {
            clock.now += 40;
            video.updateVideoFrame();
        }
        video.rewind();
        EXPECT_EQ(rampFrame(readTexture(*video.texture(), 64, 48).data()), 0);
        // The pacing starts again: the next picture comes a whole frame period later, then the
        // rest in order.
        clock.now += 30;
        video.updateVideoFrame();
        EXPECT_EQ(rampFrame(readTexture(*video.texture(), 64, 48).data()), 0);
        for (int k = 1; k < kRampFrames; ++k) {
            clock.now += 34;
            video.updateVideoFrame();
            EXPECT_EQ(rampFrame(readTexture(*video.texture(), 64, 48).data()), k);
        }
    }
}

// The texture is written only when the stream has a new picture: a mark painted over it stays
// through the calls between decodes and after the video's end, and goes with each new picture.
TEST_F(VideoTextureTest, UploadsOnlyWhenANewPictureWasDecoded)
{
    VideoTexture video(openVideo(clips().path("ramp.mp4"), AV_PIX_FMT_BGR24, clock.function()));
    ASSERT_TRUE(video.texture()->isLoaded());
    const std::vector<std::uint8_t> mark(64 * 48 * 3, 77);
    const auto paintMark = [&] {
        glBindTexture(GL_TEXTURE_2D, video.texture()->getHandle());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 64, 48, GL_RGB, GL_UNSIGNED_BYTE, mark.data());
    };
    const auto marked = [&] { return readTexture(*video.texture(), 64, 48) == mark; };

    for (int picture = 0; picture < kRampFrames + 3; ++picture) {
        SCOPED_TRACE("picture " + std::to_string(picture));
        paintMark();
        for (int call = 0; call < 3; ++call) {
            clock.now += 10;  // within the frame period: the same picture
            video.updateVideoFrame();
        }
        EXPECT_TRUE(marked()) << "the unchanged picture was uploaded again";
        clock.now += 10;  // 40 ms since the last decode: the next picture, if there is one
        video.updateVideoFrame();
        EXPECT_EQ(marked(), picture >= kRampFrames) << "a new picture was not uploaded, or one after the end was";
    }
}

TEST_F(VideoTextureTest, FilesWithoutVideoLeaveItUnloadedAndUpdatesDoNothing)
{
    GLuint other = 0;
    glGenTextures(1, &other);
    for (const char* file : kNotVideos) {
        VideoTexture video(clips().path(file));
        EXPECT_FALSE(video.texture()->isLoaded()) << file;
        EXPECT_EQ(video.texture()->getHandle(), 0u) << file;

        glBindTexture(GL_TEXTURE_2D, other);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        video.updateVideoFrame();
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, static_cast<GLint>(other)) << file;
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, 4) << file;
    }
    glDeleteTextures(1, &other);
}

TEST_F(VideoTextureTest, OpensTheGamesVideoAtItsBackslashPath)
{
    test::ScopedWorkingDirectory runDirectory(QEL_RUN_DIR);
    VideoTexture video("assets\\textures\\cats.mp4");
    ASSERT_TRUE(video.texture()->isLoaded());
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), 640);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_HEIGHT), 360);
}

}  // namespace
}  // namespace qel
