// The real game with one file of its installation broken: missing, empty, cut to its first half,
// or scrambled after its first 16 bytes (the format's signature stays, so the reader gets past
// it). Each row says what the console shows and how the game ends: at once with code 1, or
// running on until Escape ends it with code 0. It never crashes. One row of each kind of file
// that the game runs on without is played: three seconds of the pulled flight with its hits,
// bursts and sounds. Every game has OpenAL's wave-file device, so that its sounds are read.
#include "support/AudioRecording.h"
#include "support/PlaySupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace qel {
namespace {

using namespace test;
using Clock = std::chrono::steady_clock;

constexpr int kEscapePresses = 6;
// How long a played row flies once the flight has begun.
constexpr double kPlayedFlight = 3.0;
// Two pictures of the pulled flight a moment apart differ in more pixels than this.
constexpr int kMovingPixels = 1000;
// A video keeps the first second or so of its pictures (about 40 kB of this one's).
constexpr std::size_t kMovieBytesKept = 40000;

// CutNearStart: a movie whose pictures stop after its first second, while its index still
// names all of them, so that it breaks while it plays.
enum class Damage { Missing, Empty, Truncated, Corrupt, CutNearStart };
// RunsOn: started, then ended with Escape. PlaysOn: played for a few seconds first.
enum class Outcome { RunsOn, PlaysOn, ExitsWithError };

struct Row {
    std::string file;     // relative to the run directory
    Damage damage;
    std::string replacement;  // for Damage::Corrupt rows that write their own text; else ""
    Outcome outcome;
    // Standard output without the lines of play (see reportOf): all of it, or for a shader
    // error, its start (the driver's log follows).
    std::string report;
    std::string errorReport;  // a part of standard error; "" checks nothing
};

// A shader error ends with the driver's own log, whose words are the driver's.
bool endsWithDriverLog(const Row& row)
{
    return row.file.rfind("assets/shader/", 0) == 0 && row.damage != Damage::Missing;
}

std::string repeated(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i) {
        result += text;
    }
    return result;
}

// What a font that cannot be loaded prints: the face, then each of the 128 codes.
const std::string kFontFails =
    "ERROR::FREETYPE: Failed to load font\n" + repeated("ERROR::FREETYTPE: Failed to load Glyph\n", 128);
// What twenty meteors without a model print (the game ends these lines with no line break).
const std::string kMeteorsWithoutHull = repeated("error during meteor cooking", 20);

std::string damageName(Damage damage)
{
    switch (damage) {
    case Damage::Missing: return "Missing";
    case Damage::Empty: return "Empty";
    case Damage::Truncated: return "Truncated";
    case Damage::Corrupt: return "Corrupt";
    case Damage::CutNearStart: return "CutNearStart";
    }
    return "";
}

// Test names and failure messages show a row by its file and damage.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.file << " " << damageName(row.damage);
}

// The rows: every file a player's installation could break.
std::vector<Row> rows()
{
    const Outcome on = Outcome::RunsOn;
    const Outcome played = Outcome::PlaysOn;
    const Outcome fatal = Outcome::ExitsWithError;
    std::vector<Row> table = {
        {"assets/settings.ini", Damage::Missing, "", fatal,
         "WARNING: assets/settings.ini not found! Using defaults instead.\nERROR: Failed to load 'settings.ini'\n", ""},
        {"assets/settings.ini", Damage::Empty, "", on, "", ""},
        {"assets/settings.ini", Damage::Truncated, "", on, "", ""},
        {"assets/settings.ini", Damage::Corrupt, "", played, "", ""},
        // Values no window can have: the window system is never asked for them.
        {"assets/settings.ini", Damage::Corrupt, "[window]\nwidth = -5\n", fatal, "ERROR: Failed to create window\n", ""},
        {"assets/settings.ini", Damage::Corrupt, "[window]\nheight = 70000\n", fatal, "ERROR: Failed to create window\n",
         ""},
        // Near and far that give no projection keep their defaults.
        {"assets/settings.ini", Damage::Corrupt, "[camera]\nnear = 0\nfar = -1\n", on, "", ""},

        {"assets/textures/tunnel.png", Damage::Missing, "", on,
         "Failed to load image: assets\\textures\\tunnel.png (can't fopen)\n", ""},
        {"assets/textures/tunnel.png", Damage::Empty, "", on,
         "Failed to load image: assets\\textures\\tunnel.png (unknown image type)\n", ""},
        {"assets/textures/tunnel.png", Damage::Truncated, "", on,
         "Failed to load image: assets\\textures\\tunnel.png (outofdata)\n", ""},
        {"assets/textures/tunnel.png", Damage::Corrupt, "", played,
         "Failed to load image: assets\\textures\\tunnel.png (too large)\n", ""},

        {"Objects/shipA_OBJ.obj", Damage::Missing, "", on, "", "Unable to open file \"Objects/shipA_OBJ.obj\"."},
        {"Objects/shipA_OBJ.obj", Damage::Empty, "", on, "", "OBJ-file is too small."},
        {"Objects/shipA_OBJ.obj", Damage::Truncated, "", on, "", ""},
        {"Objects/shipA_OBJ.obj", Damage::Corrupt, "", played, "", "OBJ: Invalid face index."},
        {"Objects/Meteor.obj", Damage::Missing, "", on, kMeteorsWithoutHull,
         "Unable to open file \"Objects/Meteor.obj\"."},
        {"Objects/Meteor.obj", Damage::Empty, "", on, kMeteorsWithoutHull, "OBJ-file is too small."},
        {"Objects/Meteor.obj", Damage::Truncated, "", on, kMeteorsWithoutHull, "Cannot parse string"},
        {"Objects/Meteor.obj", Damage::Corrupt, "", played, kMeteorsWithoutHull, "OBJ: Invalid face index."},
        // Points that all coincide cannot be fitted into the unit cube.
        {"Objects/Meteor.obj", Damage::Corrupt, "v 1 1 1\nv 1 1 1\nv 1 1 1\nf 1 2 3\n", on, kMeteorsWithoutHull,
         "Model has vertex positions that are not finite numbers: Objects\\Meteor.obj"},

        {"assets/fonts/atarian.ttf", Damage::Missing, "", on, kFontFails, ""},
        {"assets/fonts/atarian.ttf", Damage::Empty, "", on, kFontFails, ""},
        // The first half still holds the tables and outlines of codes 0-127.
        {"assets/fonts/atarian.ttf", Damage::Truncated, "", on, "", ""},
        {"assets/fonts/atarian.ttf", Damage::Corrupt, "", played, kFontFails, ""},
        {"assets/fonts/hearts.ttf", Damage::Missing, "", on, kFontFails, ""},
        {"assets/fonts/hearts.ttf", Damage::Empty, "", on, kFontFails, ""},
        {"assets/fonts/hearts.ttf", Damage::Truncated, "", on, kFontFails, ""},
        {"assets/fonts/hearts.ttf", Damage::Corrupt, "", played, kFontFails, ""},

        // FFmpeg's log is the only report of a video that cannot be played.
        {"assets/textures/cats.mp4", Damage::Missing, "", on, "", ""},
        {"assets/textures/cats.mp4", Damage::Empty, "", on, "", "moov atom not found"},
        {"assets/textures/cats.mp4", Damage::Truncated, "", on, "", ""},
        {"assets/textures/cats.mp4", Damage::Corrupt, "", on, "", ""},
        {"assets/textures/cats.mp4", Damage::CutNearStart, "", played, "", ""},

        {"assets/shader/texture.vert", Damage::Missing, "", fatal,
         "Couldn't open shader file: assets/shader/texture.vert\n", ""},
        {"assets/shader/texture.vert", Damage::Empty, "", fatal, "Failed to compile shader: texture.vert\n", ""},
        // The first half ends in a comment before main: it compiles, and the link finds no main.
        {"assets/shader/texture.vert", Damage::Truncated, "", fatal, "Failed to link shader program:\n", ""},
        {"assets/shader/texture.vert", Damage::Corrupt, "", fatal, "Failed to compile shader: texture.vert\n", ""},
    };
    const Damage kEveryDamage[] = {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Corrupt};
    // The sky-box face: any damage leaves that face black.
    for (Damage damage : kEveryDamage) {
        table.push_back({"assets/textures/skybox/right.jpg", damage, "", damage == Damage::Corrupt ? played : on,
                         "Cubemap texture failed to load at path: assets\\textures\\skybox\\right.jpg\n", ""});
    }
    // The DDS reader is silent: a texture it cannot read is simply not there.
    for (const std::string dds : {"game-over.dds", "win-cat.dds", "ship/s_1024_C.dds", "ship/s_1024_N.dds",
                                  "meteor/Meteor_d.dds", "meteor/Meteor_n.dds"}) {
        for (Damage damage : kEveryDamage) {
            const bool play = dds == "ship/s_1024_C.dds" && damage == Damage::Corrupt;
            table.push_back({"assets/textures/" + dds, damage, "", play ? played : on, "", ""});
        }
    }
    // The explosion that a hit plays: the game reports it once, in libsndfile's words, and plays
    // on without it. Its first half is a shorter explosion.
    const std::string soundFails = "Failed to load sound: assets/sounds/explosion.wav ";
    table.push_back({"assets/sounds/explosion.wav", Damage::Missing, "", on,
                     soundFails + "(System error : No such file or directory.)\n", ""});
    table.push_back({"assets/sounds/explosion.wav", Damage::Empty, "", on, soundFails + "(Format not recognised.)\n", ""});
    table.push_back({"assets/sounds/explosion.wav", Damage::Truncated, "", on, "", ""});
    table.push_back({"assets/sounds/explosion.wav", Damage::Corrupt, "", played,
                     soundFails + "(Error in WAV/W64/RF64 file. Short 'fmt ' chunk.)\n", ""});
    return table;
}

std::string rowName(const ::testing::TestParamInfo<Row>& info)
{
    std::string name;
    for (char c : info.param.file) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    name += "_" + damageName(info.param.damage);
    // Rows with a text of their own are numbered, so that each name stays unique and stable.
    return info.param.replacement.empty() ? name : name + "_" + std::to_string(info.index);
}

std::string readAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The movie (an MP4 file) with all but the first `kept` bytes of its pictures' data gone. The
// index that follows the data still names every picture, so the player finds them missing only
// as it reaches them.
std::string cutMovieData(const std::string& movie, std::size_t kept)
{
    std::string cut;
    std::size_t at = 0;
    while (at + 8 <= movie.size()) {
        const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(movie[i])); };
        const std::uint32_t size = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        if (size < 8 || at + size > movie.size()) {
            break;
        }
        std::string box = movie.substr(at, size);
        if (box.compare(4, 4, "mdat") == 0 && size > 8 + kept) {
            box.resize(8 + kept);
            const std::uint32_t cutSize = static_cast<std::uint32_t>(box.size());
            for (int i = 0; i < 4; ++i) {
                box[static_cast<std::size_t>(i)] = static_cast<char>((cutSize >> (24 - 8 * i)) & 0xff);
            }
        }
        cut += box;
        at += size;
    }
    return cut;
}

// Breaks the file in the copied run directory as the row says.
void damage(const RunDirectoryCopy& dir, const Row& row)
{
    const std::filesystem::path file = dir.path() / row.file;
    std::string bytes = readAll(file);
    switch (row.damage) {
    case Damage::Missing:
        std::filesystem::remove(file);
        return;
    case Damage::Empty:
        bytes.clear();
        break;
    case Damage::Truncated:
        bytes.resize(bytes.size() / 2);
        break;
    case Damage::CutNearStart:
        bytes = cutMovieData(bytes, kMovieBytesKept);
        break;
    case Damage::Corrupt:
        if (!row.replacement.empty()) {
            bytes = row.replacement;
            break;
        }
        // A fixed scramble of everything after the signature, the same in every run.
        std::uint32_t state = 12345;
        for (std::size_t i = 16; i < bytes.size(); ++i) {
            state = (state * 1103515245u + 12345u) & 0x7FFFFFFFu;
            bytes[i] = static_cast<char>(bytes[i] ^ static_cast<char>((state >> 16) & 0xFF));
        }
        break;
    }
    dir.writeFile(row.file, bytes);
}

// The console output without what play itself prints (a meteor hit may come before the test's
// Escape arrives), so that only the reports of the broken file are left.
std::string reportOf(const std::string& output)
{
    std::istringstream lines(output);
    std::string report;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line.rfind("Spaceship collided with: ", 0) == 0 || line == "Spaceship entered Goal") {
            continue;
        }
        report += line;
        report += lines.eof() ? "" : "\n";
    }
    return report;
}

// Plays the pulled flight for kPlayedFlight from the moment it moves, and on until the ship has
// met its first meteor when `hits` (the meteors have bodies to meet).
void playTheFlight(GameProcess& game, bool hits)
{
    std::optional<Screenshot> previous;
    ASSERT_TRUE(waitForPicture(game, "broken-input-flight", [&previous](const Screenshot& s) {
        const bool moving = previous && s.differingPixels(*previous, s.whole(), 24) > kMovingPixels;
        previous = s;
        return moving;
    }, kStartTimeout).has_value()) << "the flight never moved";
    std::this_thread::sleep_for(Seconds(kPlayedFlight));
    if (hits) {
        EXPECT_TRUE(game.waitForOutput("Spaceship collided with: ", kPlayTimeout))
            << "no meteor was hit; the game " << game.howItEnded() << "\n" << game.output();
    }
}

class BrokenInput : public ::testing::TestWithParam<Row> {};

TEST_P(BrokenInput, IsReportedAndNeverCrashesTheGame)
{
    const Row& row = GetParam();
    RunDirectoryCopy dir;
    damage(dir, row);
    GameProcess game(dir.path(), {waveWriterEnvironment(dir.path(), dir.path() / "heard.wav")});

    if (row.outcome != Outcome::ExitsWithError) {
        ASSERT_FALSE(game.waitForWindow(kStartTimeout).empty()) << game.output() << game.errorOutput();
        if (row.outcome == Outcome::PlaysOn) {
            playTheFlight(game, row.file != "Objects/Meteor.obj");
        }
        // Escape is taken in the frame loop: the code 0 shows the level was made and ran. On a
        // loaded machine a key may go before the window takes it: it is pressed until taken.
        std::optional<int> code;
        for (int press = 0; press < kEscapePresses && !code; ++press) {
            game.pressKey("Escape");
            code = game.waitForExit(kStartTimeout / kEscapePresses);
        }
        EXPECT_EQ(code, 0) << "the game " << game.howItEnded() << "\n" << game.output() << game.errorOutput();
    } else {
        EXPECT_EQ(game.waitForExit(kStartTimeout), 1) << game.output() << game.errorOutput();
    }
    const std::string report = reportOf(game.output());
    if (endsWithDriverLog(row)) {
        EXPECT_EQ(report.substr(0, row.report.size()), row.report) << report;
    } else {
        EXPECT_EQ(report, row.report);
    }
    EXPECT_NE(game.errorOutput().find(row.errorReport), std::string::npos) << game.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(Installation, BrokenInput, ::testing::ValuesIn(rows()), rowName);

}  // namespace
}  // namespace qel
