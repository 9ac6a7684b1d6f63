// The real game heard and unheard. OpenAL Soft reads the alsoft.conf that ALSOFT_CONF names
// in the game's environment; the file lies in the test's run directory. With the wave-file
// backend it records what the game plays; pointed at a sound card that is not there, the game
// must play on silently, exactly as it would without sound.
#include "support/PlaySupport.h"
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
using Clock = std::chrono::steady_clock;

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
// How far an explosion may lie from where its line puts it, measured from the first explosion
// and the first line: a few frames of the game and of the mixer, on a machine that runs other
// tests beside this one. (The recording is not compared with the test's clock as a whole: the
// mixer writes in bursts when it falls behind, so the file's own start means little.)
constexpr double kFewFrames = 0.15;
// The game-over cue's first note, G4, rings from about a tenth of a second after the cue starts,
// which is the frame after the last hit.
constexpr double kGameOverNote = 392.0;
constexpr double kGameOverNoteAt = 0.1;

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

// The hit lines the test saw, and whether the game ended by itself.
struct SeenLines {
    std::vector<SeenLine> hits;
    bool ended = false;
    Clock::time_point lastLook = Clock::now();
};

// Takes a look at the game's output: notes the new hit lines and whether the game has ended.
void noteLines(GameProcess& game, SeenLines& lines)
{
    const auto look = Clock::now();
    const std::size_t count = collisionLineCount(game.output());
    while (lines.hits.size() < count) {
        lines.hits.push_back({lines.lastLook, Clock::now()});
    }
    lines.ended = game.hasExited();
    lines.lastLook = look;
}

double secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return Seconds(to - from).count();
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

TEST_F(Sound, TheHumPlaysUntilTheEndCueAndEveryHitBurstsInStepWithItsLine)
{
    const std::filesystem::path wav = dir.path() / "heard.wav";
    std::unique_ptr<GameProcess> game = startWith(test::waveWriterConfig(wav));
    // Free movement, and the level running: the ship waits at its start, and the mouse motion
    // that aims it into the lane comes after the first frame, which takes none.
    ASSERT_TRUE(startStill(*game, "sound-start").has_value()) << game->output();
    // Along the lane of the four meteors at (-0.8, -0.3): a hit every few seconds until the
    // lives are gone and the game-over screen plays its cue.
    SeenLines lines;
    ramTheLowerLeftLane(*game, [&] {
        noteLines(*game, lines);
        return lines.hits.size() >= 5 || lines.ended;
    }, kPlayTimeout);
    const auto endScreenDeadline = Clock::now() + kEndScreenTimeout;
    while (!lines.ended && Clock::now() < endScreenDeadline) {
        noteLines(*game, lines);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(game->waitForExit(kEndScreenTimeout), 0) << game->output();
    ASSERT_FALSE(lines.hits.empty()) << game->output();
    ASSERT_EQ(game->output().find(kGoalLine), std::string::npos) << "the lane ends in the game-over screen\n" << game->output();
    const std::optional<AudioRecording> heard = AudioRecording::load(wav);
    ASSERT_TRUE(heard.has_value());

    // Each explosion lies as far from the first one as its line from the first line.
    const std::vector<double> bursts = heard->brightOnsets(kBurstBrightness);
    ASSERT_FALSE(bursts.empty()) << "no explosion heard";
    std::ostringstream heardBursts;
    for (double b : bursts) {
        heardBursts << b << " s ";
    }
    const SeenLine& firstLine = lines.hits.front();
    std::optional<double> lastBurst;
    for (const SeenLine& hit : lines.hits) {
        const double from = bursts.front() + secondsBetween(firstLine.seen, hit.after) - kFewFrames;
        const double to = bursts.front() + secondsBetween(firstLine.after, hit.seen) + kFewFrames;
        const auto burst = std::find_if(bursts.begin(), bursts.end(), [&](double b) { return b > from && b < to; });
        EXPECT_NE(burst, bursts.end()) << "no explosion between " << from << " s and " << to << " s; bursts at "
                                       << heardBursts.str();
        lastBurst = burst != bursts.end() ? std::optional<double>(*burst) : std::nullopt;
    }

    // The hum sounds from the start until the first explosion ...
    for (double t = kHumSpan; t + kHumSpan < bursts.front(); t += kHumSpan) {
        EXPECT_GT(heard->toneLevel(kHumFrequency, t, kHumSpan), kHumHeard) << "no hum at " << t << " s";
    }
    // ... and the end cue, which follows the last explosion within a frame, stops it.
    ASSERT_TRUE(lastBurst.has_value());
    const double note = *lastBurst + kGameOverNoteAt;
    EXPECT_GT(heard->toneLevel(kGameOverNote, note, 0.2), 4.0 * heard->toneLevel(kGameOverNote * 1.06, note, 0.2))
        << "no game-over cue after the explosion at " << *lastBurst << " s";
    EXPECT_LT(heard->toneLevel(kHumFrequency, *lastBurst + 1.0, kHumSpan), kHumHeard)
        << "the hum goes on over the end cue";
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
