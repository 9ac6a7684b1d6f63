// GameSounds: everything the player hears: the engine hum at the ship, a quiet ambient drone,
// an explosion at every meteor hit and the win or game-over cue. Owns the audio device, one
// buffer per sound file and the sources that play them; without a device it does nothing.
#pragma once

#include "audio/AlObject.h"
#include "audio/AudioDevice.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <vector>

namespace qel {

struct ListenerPose;

class GameSounds {
public:
    // Where the sound files are, relative to the working directory.
    static constexpr const char* kSoundFolder = "assets/sounds/";
    // Explosions that can sound at once; a further hit cuts the oldest one short.
    static constexpr int kExplosionVoices = 4;

    // Opens the default audio device and loads every sound. `volume` (0 to 1, clamped) is how
    // loud the game sounds while the sound switch is on. A file that cannot be loaded prints
    // "Failed to load sound: <path> (<reason>)" and that sound stays silent. Without a device
    // nothing is loaded and nothing printed.
    explicit GameSounds(float volume);
    GameSounds(const GameSounds&) = delete;
    GameSounds& operator=(const GameSounds&) = delete;

    bool hasDevice() const { return device_.isOpen(); }

    // Starts the ambient loop and the engine hum.
    void start();
    // Once a frame: the listener takes the camera's pose, the hum follows the ship and swells
    // while it is pushed forward (`dt`: seconds since the last frame), and the sound switch
    // turns everything on at the set volume or off.
    void update(const ListenerPose& listener, const glm::vec3& shipPosition, bool shipPushed, bool soundOn,
                float dt);
    // A meteor bursting at `position` (world units).
    void playExplosion(const glm::vec3& position);
    // Pauses every sound that is playing, or resumes those it paused, each where it stood.
    void setPaused(bool paused);
    // Stops every voice, an end cue or an explosion still sounding included, and forgets the
    // ones paused: a new run starts from silence, and start() begins its drone and hum.
    void stop();
    // Stops the hum and plays the win or the game-over cue. OpenAL mixes on its own thread, so
    // the cue goes on while the game waits on its end screen.
    void playEndCue(bool won);

    // How loud the game sounds from now on (0 to 1, clamped), and a short burst at that volume
    // from the listener's place, so that the player hears what was chosen while the game's own
    // sounds stand paused.
    void setVolume(float volume);

    // Where one voice stands, for inspection: its OpenAL source state (AL_INITIAL, AL_PLAYING,
    // AL_PAUSED, AL_STOPPED) and its place in its samples.
    struct Voice {
        const char* sound;  // the voice's name: "hum", "ambient", "win", "game over", "explosion", "volume cue"
        ALint state;
        ALint sampleOffset;
    };
    // Every voice that has a source (none without a device).
    std::vector<Voice> voices() const;

private:
    enum Sound { EngineHum, Explosion, WinCue, GameOverCue, Ambient, kSoundCount };

    void pauseIfPlaying(const AlSource& source);
    // Calls `visit` with every voice's name and source, sourceless ones too.
    void forEachSource(const std::function<void(const char* sound, const AlSource& source)>& visit) const;

    // Declared in this order so that the sources go before the buffers they play, and the
    // buffers before the device.
    AudioDevice device_;
    std::array<AlBuffer, kSoundCount> buffers_;
    AlSource hum_;
    AlSource ambient_;
    AlSource winCue_;
    AlSource gameOverCue_;
    std::array<AlSource, kExplosionVoices> explosions_;
    AlSource volumeCue_;  // the explosion's sound, heard where the listener stands
    std::vector<ALuint> paused_;  // the sources setPaused(true) stopped, to resume
    int nextExplosion_ = 0;
    float volume_;
    float humGain_;
};

}  // namespace qel
