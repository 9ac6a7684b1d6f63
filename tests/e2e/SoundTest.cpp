// The real game heard and unheard. OpenAL Soft reads the alsoft.conf that ALSOFT_CONF names
// in the game's environment; the file lies in the test's run directory. With the wave-file
// backend it records what the game plays; pointed at a sound card that is not there, the game
// must play on silently, exactly as it would without sound.
#include "PlaySupport.h"
#include "support/AudioRecording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace qel {
namespace {

using namespace test;
// The wall clock: the recording's start is read from the file system, which keeps it.
using Clock = std::chrono::system_clock;

const std::string kHitLine = "Spaceship collided with: ";
const std::string kGoalLine = "Spaceship entered Goal\n";

constexpr double kHumFrequency = 55.0;  // the engine hum's fundamental
// The hum at its fundamental, measured over kHumSpan: about 0.015 at its quietest (the ship
// standing, the hum's slow beat at its low), below 0.001 once it has stopped. The span is long
// enough to keep the hum's sub-octave out of the measurement, which with shorter spans can
// cancel the fundamental for a moment.
constexpr double kHumHeard = 0.004;
constexpr double kHumSpan = 0.2;
// An explosion's first hundredth of a second is several times brighter than anything else
// that plays during the flight.
constexpr double kBurstBrightness = 0.02;
// How far an explosion may be from its console line: a few frames of the game and of the
// mixer, on a machine that runs other tests beside this one.
constexpr double kFewFrames = 0.15;

// A note of an end cue that rings alone for a while, and when, from the cue's start.
struct CueNote {
    double frequency;
    double at;
};
constexpr CueNote kWinNote{1318.51, 0.45};   // the ringing E6 at its end
constexpr CueNote kGameOverNote{392.0, 0.1};  // the first note, G4

// Points the process's standard error (and so that of the game it starts) at a file until
// the object goes.
class StderrToFile {
public:
    explicit StderrToFile(const std::filesystem::path& file)
    {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    ~StderrToFile()
    {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    StderrToFile(const StderrToFile&) = delete;
    StderrToFile& operator=(const StderrToFile&) = delete;

private:
    int saved_;
};

std::string contents(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A line came after the look before the one that saw it: between the two, on the test's clock.
// The looks are a few milliseconds apart while the test only watches, and further apart while
// it drives the ship.
struct SeenLine {
    Clock::time_point after;
    Clock::time_point seen;
};

// The hit lines and the goal line the test saw, and whether the game ended by itself.
struct SeenLines {
    explicit SeenLines(Clock::time_point start) : lastLook(start) {}

    std::vector<SeenLine> hits;
    std::optional<SeenLine> goal;
    bool ended = false;
    Clock::time_point lastLook;
};

// Takes a look at the game's output: notes the new hit lines and the goal line, and whether the
// game has ended.
void noteLines(GameProcess& game, SeenLines& lines)
{
    const auto look = Clock::now();
    const bool goal = game.waitForOutput(kGoalLine, Seconds(0));
    const SeenLine line{lines.lastLook, Clock::now()};
    while (lines.hits.size() < collisionLineCount(game.output())) {
        lines.hits.push_back(line);
    }
    if (goal && !lines.goal) {
        lines.goal = line;
    }
    lines.ended = game.waitForExit(Seconds(0)).has_value();
    lines.lastLook = look;
}

// Watches the game's output until it ends or `timeout` passes.
void watch(GameProcess& game, Seconds timeout, SeenLines& lines)
{
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline && !lines.ended) {
        noteLines(game, lines);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// When `file` was created: its birth time where the file system keeps one, else the moment
// this call first saw it. Nothing when it never came, or when it was there at the first look
// and its birth time is not kept.
std::optional<Clock::time_point> whenCreated(const std::filesystem::path& file, Seconds timeout)
{
    const bool alreadyThere = std::filesystem::exists(file);
    const auto deadline = Clock::now() + timeout;
    while (!std::filesystem::exists(file) && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto seen = Clock::now();
    struct statx info {};
    if (statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME, &info) == 0 && (info.stx_mask & STATX_BTIME) != 0) {
        return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
            std::chrono::seconds(info.stx_btime.tv_sec) + std::chrono::nanoseconds(info.stx_btime.tv_nsec)));
    }
    if (alreadyThere || !std::filesystem::exists(file)) {
        return std::nullopt;
    }
    return seen;
}

class Sound : public ::testing::Test {
protected:
    // Starts the game with `config` as OpenAL Soft's configuration.
    std::unique_ptr<GameProcess> startWith(const std::string& config)
    {
        dir.writeFile("alsoft.conf", config);
        auto game = std::make_unique<GameProcess>(
            dir.path(), std::vector<std::string>{"ALSOFT_CONF=" + (dir.path() / "alsoft.conf").string()});
        EXPECT_FALSE(game->waitForWindow(kStartTimeout).empty()) << game->output();
        return game;
    }

    RunDirectoryCopy dir;
};

TEST_F(Sound, TheHumPlaysFromTheStartAndEveryHitBurstsWithinAFewFramesOfItsLine)
{
    const std::filesystem::path wav = dir.path() / "heard.wav";
    std::unique_ptr<GameProcess> game = startWith(test::waveWriterConfig(wav));
    game->pressKey("i");  // free movement from the first frame: the ship waits at its start
    // The backend creates the file as the game opens the device, once the level is built,
    // and from then on writes in real time: the file's creation is the recording's start.
    const std::optional<Clock::time_point> start = whenCreated(wav, kStartTimeout);
    ASSERT_TRUE(start.has_value()) << "the recording did not begin while the test watched";
    // Along the lane of the four meteors at (-0.8, -0.3): a hit every few seconds until the
    // lives are gone. A ship that does not lose them in time is stopped with Escape (no end
    // screen then).
    SeenLines lines(*start);
    ramTheLowerLeftLane(*game, [&] {
        noteLines(*game, lines);
        return lines.hits.size() >= 5;
    }, kPlayTimeout);
    watch(*game, kEndScreenTimeout, lines);
    if (!lines.ended) {
        game->pressKey("Escape");
    }
    ASSERT_EQ(game->waitForExit(kEndScreenTimeout), 0) << game->output();
    ASSERT_FALSE(lines.hits.empty()) << game->output();
    const std::optional<AudioRecording> heard = AudioRecording::load(wav);
    ASSERT_TRUE(heard.has_value());
    auto recordingTime = [&start](Clock::time_point t) { return Seconds(t - *start).count(); };

    // The hum sounds in every tenth of a second from the start until the end screen, and
    // not on it.
    double humEnd = 0.0;
    while (humEnd < heard->seconds() && heard->toneLevel(kHumFrequency, humEnd, kHumSpan) > kHumHeard) {
        humEnd += 0.1;
    }
    if (lines.ended) {
        const SeenLine& last = lines.goal ? *lines.goal : lines.hits.back();
        const double end = recordingTime(last.seen);
        // The end screen follows the last line within a frame; the hum is measured in tenths of
        // a second and the recording's start is known to a few frames.
        EXPECT_GT(humEnd, recordingTime(last.after) - 0.1 - kFewFrames) << "the hum stops before the end screen";
        EXPECT_LT(heard->toneLevel(kHumFrequency, end + 1.0, kHumSpan), kHumHeard) << "the hum goes on over the end screen";
        // The end cue: its note stands out from the sound around it.
        const CueNote note = lines.goal ? kWinNote : kGameOverNote;
        EXPECT_GT(heard->toneLevel(note.frequency, end + note.at, 0.2),
                  4.0 * heard->toneLevel(note.frequency * 1.06, end + note.at, 0.2))
            << "no end cue at " << end << " s";
    } else {
        EXPECT_GT(humEnd, heard->seconds() - 0.2) << "the hum stops while the game still plays";
    }

    const std::vector<double> bursts = heard->brightOnsets(kBurstBrightness);
    std::ostringstream heardBursts;
    for (double b : bursts) {
        heardBursts << b << " s ";
    }
    for (const SeenLine& hit : lines.hits) {
        const double from = recordingTime(hit.after) - kFewFrames;
        const double to = recordingTime(hit.seen) + kFewFrames;
        EXPECT_TRUE(std::any_of(bursts.begin(), bursts.end(), [&](double b) { return b > from && b < to; }))
            << "no explosion between " << from << " s and " << to << " s; bursts at " << heardBursts.str();
    }
}

TEST_F(Sound, WithoutAnAudioDeviceTheGamePlaysOnAndPrintsNothingNew)
{
    // A sound card that does not exist: the ALSA library and OpenAL Soft both complain on
    // standard error while the device is looked for.
    const std::filesystem::path errors = dir.path() / "stderr.txt";
    std::unique_ptr<GameProcess> game;
    {
        const StderrToFile capture(errors);
        game = startWith("[general]\ndrivers = alsa\n[alsa]\ndevice = qel-no-such-card\n");
        // Usually a hit (an explosion that nobody hears), then Escape; a ship that hit nothing
        // has reached the goal and the game has ended by itself.
        game->waitForOutput(kHitLine, kPlayTimeout);
        if (!game->waitForExit(Seconds(0)).has_value()) {
            game->pressKey("Escape");
        }
        EXPECT_EQ(game->waitForExit(kEndScreenTimeout), 0) << game->output();
    }
    std::istringstream output(game->output());
    const std::regex gameLine("|Spaceship collided with: Meteor[0-9]+|Spaceship entered Goal");
    for (std::string line; std::getline(output, line);) {
        EXPECT_TRUE(std::regex_match(line, gameLine)) << line;
    }
    const std::string printedErrors = contents(errors);
    EXPECT_EQ(printedErrors.find("AL lib"), std::string::npos) << printedErrors;
    EXPECT_EQ(printedErrors.find("ALSA"), std::string::npos) << printedErrors;
}

}  // namespace
}  // namespace qel
