// The game's sounds played for real through OpenAL Soft, whose wave-file backend (chosen by
// an alsoft.conf this program names in ALSOFT_CONF before its first OpenAL call) records them;
// each test plays for a fraction of a second and measures the recording.
#include "audio/GameSounds.h"
#include "audio/ListenerPose.h"
#include "scene/CameraNode.h"

#include "support/AudioRecording.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

namespace qel {
namespace {

namespace fs = std::filesystem;
using test::AudioRecording;
using test::TempDirectory;

constexpr double kHumFrequency = 55.0;     // the engine hum's fundamental
constexpr double kHumSubFrequency = 27.5;  // its sub-octave, which holds steady
constexpr double kWinFrequency = 659.26;       // the win cue's first note
constexpr double kGameOverFrequency = 392.0;   // the game-over cue's first note
constexpr float kFrame = 0.01f;                // seconds between updates

// The one recording file of this process: OpenAL Soft reads its configuration once.
const fs::path& recordingPath()
{
    static TempDirectory folder;
    static const fs::path wav = [] {
        folder.writeFile("alsoft.conf", test::waveWriterConfig(folder.path() / "heard.wav"));
        setenv("ALSOFT_CONF", (folder.path() / "alsoft.conf").c_str(), 1);
        return folder.path() / "heard.wav";
    }();
    return wav;
}

// A camera at the origin turned by `yaw` degrees (90 looks down -Z, as the game starts).
CameraNode cameraWithYaw(float yaw)
{
    return CameraNode(glm::vec3(0.0f), yaw, 0.0f, 1.0f, 0.1f, 100.0f);
}

glm::vec3 forwardOf(const CameraNode& camera)
{
    return ListenerPose::of(camera).at;
}

// Frames of the game's loop for `seconds` of real time (the recording runs in real time, so a
// slow machine must not stretch the spans): the listener at the camera, the ship ahead.
void runFrames(GameSounds& sounds, const ListenerPose& listener, double seconds, bool pushed = true,
               bool soundOn = true)
{
    using Clock = std::chrono::steady_clock;
    const glm::vec3 ship = listener.position + 12.0f * listener.at;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    auto last = Clock::now();
    while (last < end) {
        std::this_thread::sleep_for(std::chrono::duration<double>(kFrame));
        const auto now = Clock::now();
        sounds.update(listener, ship, pushed, soundOn, std::chrono::duration<float>(now - last).count());
        last = now;
    }
}

class HeardSounds : public ::testing::Test {
protected:
    // A working directory holding the generated sounds, which a test may change.
    void SetUp() override
    {
        recordingPath();
        fs::create_directories(run.path() / "assets");
        fs::copy(fs::path(QEL_RUN_DIR) / "assets/sounds", run.path() / "assets/sounds");
        cwd = std::make_unique<test::ScopedWorkingDirectory>(run.path());
    }

    // Runs `play` on fresh game sounds heard from `camera`, with the hum at the ship 12 units
    // ahead of it, then closes the device and reads what was recorded.
    AudioRecording record(const std::function<void(GameSounds&, const ListenerPose&)>& play, float volume = 0.8f,
                          const CameraNode& camera = cameraWithYaw(90.0f))
    {
        {
            GameSounds sounds(volume);
            EXPECT_TRUE(sounds.hasDevice());
            play(sounds, ListenerPose::of(camera));
        }
        std::optional<AudioRecording> recording = AudioRecording::load(recordingPath());
        EXPECT_TRUE(recording.has_value());
        return recording.value_or(AudioRecording());
    }

    TempDirectory run;
    std::unique_ptr<test::ScopedWorkingDirectory> cwd;
};

TEST_F(HeardSounds, TheHumSwellsWhileTheShipIsPushedForward)
{
    const AudioRecording heard = record([](GameSounds& sounds, const ListenerPose& listener) {
        sounds.start();
        runFrames(sounds, listener, 0.6, false);
        runFrames(sounds, listener, 0.7, true);
    });
    // The hum takes a fraction of a second to follow: the spans leave it that time.
    const double idle = heard.toneLevel(kHumSubFrequency, 0.25, 0.3);
    const double pushed = heard.toneLevel(kHumSubFrequency, 0.95, 0.3);
    EXPECT_GT(idle, 0.01);
    EXPECT_GT(pushed, 1.8 * idle);
}

TEST_F(HeardSounds, ANewVolumeIsHeardAtOnceInABurstWhileTheGameStandsPaused)
{
    // The options change the volume while the game's sounds stand paused: the change plays the
    // cue at the new volume, and nothing else sounds. Each case is recorded alike, so the cue
    // lies at the same place in every recording.
    const std::pair<float, double> cases[] = {{1.0f, 1.0}, {0.25f, 0.25}, {0.0f, 0.0}};
    double reference = 0.0;
    for (const auto& [volume, relativeLevel] : cases) {
        const AudioRecording heard = record([volume = volume](GameSounds& sounds, const ListenerPose& listener) {
            sounds.start();
            runFrames(sounds, listener, 0.3, true);
            sounds.setPaused(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            sounds.setVolume(volume);
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
        });
        const double paused = heard.level(0, 0.4, 0.15) + heard.level(1, 0.4, 0.15);
        const double cue = heard.level(0, 0.6, 0.4) + heard.level(1, 0.6, 0.4);
        EXPECT_LT(paused, 0.002) << "paused, before the change";
        if (reference == 0.0) {
            reference = cue;
            ASSERT_GT(reference, 0.01);
        }
        EXPECT_NEAR(cue / reference, relativeLevel, 0.08) << "volume " << volume;
    }
}

TEST_F(HeardSounds, VolumeScalesEverythingAndTheSwitchSilencesIt)
{
    struct Case {
        float volume;
        bool soundOn;
        double relativeLevel;  // to volume 0.8 with the switch on
    };
    const Case cases[] = {{0.8f, true, 1.0}, {0.4f, true, 0.5}, {0.8f, false, 0.0}, {5.0f, true, 1.25},
                          {-1.0f, true, 0.0}};
    double reference = 0.0;
    for (const Case& c : cases) {
        const AudioRecording heard = record(
            [&c](GameSounds& sounds, const ListenerPose& listener) {
                sounds.start();
                runFrames(sounds, listener, 0.5, true, c.soundOn);
            },
            c.volume);
        const double level = heard.level(0, 0.1, 0.4) + heard.level(1, 0.1, 0.4);
        if (reference == 0.0) {
            reference = level;
            ASSERT_GT(reference, 0.01);
        }
        EXPECT_NEAR(level / reference, c.relativeLevel, 0.1) << "volume " << c.volume << ", on " << c.soundOn;
    }
}

TEST_F(HeardSounds, AnExplosionIsHeardFromItsSideOfThePicture)
{
    struct Case {
        float yaw;
        float side;  // +1: to the camera's right, -1: to its left
    };
    for (const Case c : {Case{90.0f, 1.0f}, Case{90.0f, -1.0f}, Case{0.0f, 1.0f}, Case{215.0f, -1.0f}}) {
        const CameraNode camera = cameraWithYaw(c.yaw);
        const glm::vec3 burst = 10.0f * forwardOf(camera) + 8.0f * c.side * camera.getRight();
        const AudioRecording heard = record(
            [&burst](GameSounds& sounds, const ListenerPose& listener) {
                sounds.update(listener, listener.position, true, true, kFrame);
                sounds.playExplosion(burst);
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
            },
            0.8f, camera);
        const double left = heard.level(0, 0.0, heard.seconds());
        const double right = heard.level(1, 0.0, heard.seconds());
        const double near = c.side > 0 ? right : left;
        const double far = c.side > 0 ? left : right;
        EXPECT_GT(near, 2.0 * far) << "yaw " << c.yaw << ", side " << c.side;
    }
}

TEST_F(HeardSounds, TheEndCueFollowsTheHum)
{
    struct Case {
        bool won;
        double cueFrequency;
        double otherFrequency;
    };
    for (const Case c : {Case{true, kWinFrequency, kGameOverFrequency}, Case{false, kGameOverFrequency, kWinFrequency}}) {
        const AudioRecording heard = record([&c](GameSounds& sounds, const ListenerPose& listener) {
            sounds.start();
            runFrames(sounds, listener, 0.4);
            sounds.playEndCue(c.won);
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        });
        const double end = heard.seconds();
        EXPECT_GT(heard.toneLevel(kHumFrequency, 0.1, 0.2), 0.01) << c.won;
        EXPECT_LT(heard.toneLevel(kHumFrequency, end - 0.2, 0.2), 0.002) << c.won;
        EXPECT_GT(heard.toneLevel(c.cueFrequency, end - 0.3, 0.1), 0.02) << c.won;
        EXPECT_LT(heard.toneLevel(c.otherFrequency, end - 0.3, 0.1), 0.01) << c.won;
    }
}

// Pauses the sounds for `seconds`: every voice that was playing must stand still, paused, then
// go on from where it stood. Returns the names of the voices that were playing.
std::vector<std::string> pauseAndGoOn(GameSounds& sounds, const ListenerPose& listener, double seconds)
{
    // voices() lists the same voices in the same order every time.
    const std::vector<GameSounds::Voice> before = sounds.voices();
    sounds.setPaused(true);
    const std::vector<GameSounds::Voice> paused = sounds.voices();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const std::vector<GameSounds::Voice> stillPaused = sounds.voices();
    sounds.setPaused(false);
    runFrames(sounds, listener, 0.3);
    const std::vector<GameSounds::Voice> after = sounds.voices();

    std::vector<std::string> names;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i].state != AL_PLAYING) {
            continue;
        }
        const char* sound = before[i].sound;
        names.push_back(sound);
        EXPECT_EQ(paused[i].state, AL_PAUSED) << sound;
        EXPECT_EQ(stillPaused[i].state, AL_PAUSED) << sound;
        EXPECT_EQ(stillPaused[i].sampleOffset, paused[i].sampleOffset) << sound << " stood still while paused";
        EXPECT_EQ(after[i].state, AL_PLAYING) << sound;
        // On from where it stood: a voice started again from its beginning would stand before it.
        EXPECT_GT(after[i].sampleOffset, stillPaused[i].sampleOffset) << sound << " went on from where it stood";
        EXPECT_GE(paused[i].sampleOffset, before[i].sampleOffset) << sound;
    }
    return names;
}

TEST_F(HeardSounds, PausedEverythingFallsSilentAndGoesOnWhereItStood)
{
    std::vector<std::string> pausedInPlay;
    std::vector<std::string> pausedAtTheEnd;
    const AudioRecording heard = record([&](GameSounds& sounds, const ListenerPose& listener) {
        sounds.start();
        runFrames(sounds, listener, 0.4);
        sounds.playExplosion(listener.position + 5.0f * listener.at);
        runFrames(sounds, listener, 0.1);
        pausedInPlay = pauseAndGoOn(sounds, listener, 0.6);  // from 0.5 s to 1.1 s
        sounds.playEndCue(true);
        runFrames(sounds, listener, 0.1);
        pausedAtTheEnd = pauseAndGoOn(sounds, listener, 0.3);
    });
    EXPECT_EQ(pausedInPlay, (std::vector<std::string>{"hum", "ambient", "explosion"}));
    EXPECT_EQ(pausedAtTheEnd, (std::vector<std::string>{"ambient", "win", "explosion"}));
    // And the recording: the hum before the first pause, silence during it, the hum after it.
    EXPECT_GT(heard.toneLevel(kHumFrequency, 0.1, 0.2), 0.01);
    EXPECT_LT(heard.level(0, 0.65, 0.3) + heard.level(1, 0.65, 0.3), 0.002) << "silent while paused";
    EXPECT_GT(heard.toneLevel(kHumFrequency, 1.2, 0.15), 0.01) << "the hum is back";
}

TEST_F(HeardSounds, ANewRunStopsEveryVoiceAndStartsFromSilence)
{
    // The state of every voice, by name, in voices()' order.
    const auto states = [](const GameSounds& sounds) {
        std::vector<std::pair<std::string, ALint>> found;
        for (const GameSounds::Voice& voice : sounds.voices()) {
            found.emplace_back(voice.sound, voice.state == AL_INITIAL ? AL_STOPPED : voice.state);
        }
        return found;
    };
    record([&](GameSounds& sounds, const ListenerPose& listener) {
        sounds.start();
        sounds.playExplosion(listener.position);
        runFrames(sounds, listener, 0.2);
        sounds.playEndCue(false);
        sounds.setPaused(true);  // paused on the end screen, then a new run
        sounds.stop();
        for (const auto& [sound, state] : states(sounds)) {
            EXPECT_EQ(state, AL_STOPPED) << sound;
        }
        sounds.setPaused(false);  // nothing paused is left to resume
        for (const auto& [sound, state] : states(sounds)) {
            EXPECT_EQ(state, AL_STOPPED) << sound << " resumed after the stop";
        }
        sounds.start();
        runFrames(sounds, listener, 0.05);
        for (const GameSounds::Voice& voice : sounds.voices()) {
            const bool runSound = std::string(voice.sound) == "hum" || std::string(voice.sound) == "ambient";
            EXPECT_EQ(voice.state == AL_PLAYING, runSound) << voice.sound;
        }
    });
}

TEST_F(HeardSounds, AMissingOrCorruptFilePrintsOneLineAndTheRestPlays)
{
    fs::remove("assets/sounds/explosion.wav");
    // A WAV header that breaks off inside its format chunk.
    const char broken[] = "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01";
    run.writeFile("assets/sounds/ambient.wav", std::string(broken, sizeof broken - 1));
    testing::internal::CaptureStdout();
    const AudioRecording heard = record([](GameSounds& sounds, const ListenerPose& listener) {
        sounds.start();
        sounds.playExplosion(listener.position);
        runFrames(sounds, listener, 0.4);
        sounds.playEndCue(true);
    });
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2) << printed;
    EXPECT_EQ(printed.rfind("Failed to load sound: assets/sounds/explosion.wav (", 0), 0u) << printed;
    EXPECT_NE(printed.find("\nFailed to load sound: assets/sounds/ambient.wav ("), std::string::npos) << printed;
    EXPECT_GT(heard.toneLevel(kHumFrequency, 0.1, 0.2), 0.01);
}

}  // namespace
}  // namespace qel
