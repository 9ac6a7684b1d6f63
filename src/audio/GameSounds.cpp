/*
 * Gives each voice an OpenAL source of its own, set up once in the constructor, and afterwards
 * just plays, pauses, stops, moves and levels those sources. The player's volume and the sound
 * switch act through the listener's gain, which scales all sources together, so source gains carry
 * only the balance between sounds. A sound that did not load leaves an empty source, which
 * playback skips. Pausing, stopping and inspection share the list in forEachSource, so a new voice
 * has to be added there too.
 */
#include "audio/GameSounds.h"

#include "audio/ListenerPose.h"
#include "audio/SoundData.h"

#include <cmath>
#include <iostream>
#include <string>

namespace qel {

namespace {

// In the order of GameSounds::Sound.
constexpr const char* kSoundFiles[] = {"engine-hum.wav", "explosion.wav", "win.wav", "game-over.wav", "ambient.wav"};

// Source gains: the files all peak at -1 dBFS; these set their balance.
constexpr float kHumPushedGain = 0.6f;
constexpr float kHumIdleGain = 0.25f;
constexpr float kHumSwellSeconds = 0.15f;  // how quickly the hum follows the push
constexpr float kAmbientGain = 0.2f;
constexpr float kExplosionGain = 1.0f;
constexpr float kCueGain = 0.8f;
// The burst that lets the player hear a new volume: a quieter explosion.
constexpr float kVolumeCueGain = 0.5f;
// Positional sounds play at full gain up to the chase camera's distance from the ship and
// fade with distance beyond it.
constexpr float kReferenceDistance = 12.0f;

float clampedVolume(float volume)
{
    // Written so that NaN ends up silent.
    if (!(volume > 0.0f)) {
        return 0.0f;
    }
    return volume < 1.0f ? volume : 1.0f;
}

// The source must exist; both callers test it first.
void setPosition(const AlSource& source, const glm::vec3& position)
{
    alSource3f(source.id(), AL_POSITION, position.x, position.y, position.z);
}

// A source playing `buffer` (none for a sound that did not load); positional sources fade
// with distance, the others sit on the listener.
AlSource makeSource(const AlBuffer& buffer, float gain, bool looping, bool positional)
{
    if (!buffer) {
        return AlSource();
    }
    AlSource source = AlSource::generate();
    if (!source) {
        return source;
    }
    alSourcei(source.id(), AL_BUFFER, static_cast<ALint>(buffer.id()));
    alSourcef(source.id(), AL_GAIN, gain);
    alSourcei(source.id(), AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    // A relative source takes its position as an offset from the listener, and the default offset
    // of zero keeps it there however the camera moves.
    alSourcei(source.id(), AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
    // With OpenAL's default distance model, a positional sound 24 units away plays at 12 / 24,
    // half its gain.
    alSourcef(source.id(), AL_REFERENCE_DISTANCE, kReferenceDistance);
    return source;
}

void play(const AlSource& source)
{
    if (source) {
        alSourcePlay(source.id());
    }
}

// The file's samples in a new buffer; empty after printing the reason when that fails.
AlBuffer loadBuffer(const std::string& path)
{
    std::string error;
    const std::optional<SoundData> sound = readSoundFile(path, error);
    AlBuffer buffer;
    if (sound) {
        buffer = AlBuffer::generate();
        if (!buffer) {
            error = "no OpenAL buffer";
        } else {
            // OpenAL places only mono buffers in space, so a stereo file would lose the position
            // and fading of the hum or an explosion.
            const ALenum format = sound->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
            alGetError();  // an earlier error must not count against this file
            // The size is in bytes, not samples. OpenAL copies the data, so `sound` may go when
            // this returns.
            alBufferData(buffer.id(), format, sound->samples.data(),
                         static_cast<ALsizei>(sound->samples.size() * sizeof(sound->samples[0])), sound->sampleRate);
            if (alGetError() != AL_NO_ERROR) {
                // An emptied buffer leads to the message below and makes makeSource return no
                // source.
                buffer.reset();
                error = "OpenAL refused its samples";
            }
        }
    }
    if (!buffer) {
        std::cout << "Failed to load sound: " << path << " (" << error << ")" << std::endl;
    }
    return buffer;
}

}  // namespace

GameSounds::GameSounds(float volume) : volume_(clampedVolume(volume)), humGain_(kHumPushedGain)
{
    if (!hasDevice()) {
        return;
    }
    for (int i = 0; i < kSoundCount; ++i) {
        buffers_[i] = loadBuffer(std::string(kSoundFolder) + kSoundFiles[i]);
    }
    hum_ = makeSource(buffers_[EngineHum], humGain_, true, true);
    ambient_ = makeSource(buffers_[Ambient], kAmbientGain, true, false);
    winCue_ = makeSource(buffers_[WinCue], kCueGain, false, false);
    gameOverCue_ = makeSource(buffers_[GameOverCue], kCueGain, false, false);
    for (AlSource& explosion : explosions_) {
        explosion = makeSource(buffers_[Explosion], kExplosionGain, false, true);
    }
    // Shares the explosion's buffer, which any number of sources may play at once.
    volumeCue_ = makeSource(buffers_[Explosion], kVolumeCueGain, false, false);
    alListenerf(AL_GAIN, volume_);
}

void GameSounds::start()
{
    play(ambient_);
    play(hum_);
}

void GameSounds::update(const ListenerPose& listener, const glm::vec3& shipPosition, bool shipPushed, bool soundOn,
                        float dt)
{
    if (!hasDevice()) {
        return;
    }
    // Switching the sound off only mutes: the sources play on, so switching it back on finds the
    // loops further along, not restarted.
    alListenerf(AL_GAIN, soundOn ? volume_ : 0.0f);
    alListener3f(AL_POSITION, listener.position.x, listener.position.y, listener.position.z);
    const ALfloat orientation[] = {listener.at.x, listener.at.y, listener.at.z,
                                   listener.up.x, listener.up.y, listener.up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    if (hum_) {
        const float target = shipPushed ? kHumPushedGain : kHumIdleGain;
        // Closes a share of the gap that depends on elapsed time, so the swell takes equally long
        // at any frame rate. With dt = 0.15 the share is 1 - 1/e, about 0.63: a hum at 0.25
        // heading for 0.6 reaches about 0.47.
        humGain_ += (target - humGain_) * (1.0f - std::exp(-dt / kHumSwellSeconds));
        alSourcef(hum_.id(), AL_GAIN, humGain_);
        setPosition(hum_, shipPosition);
    }
}

void GameSounds::playExplosion(const glm::vec3& position)
{
    // Voices are taken in turn, 0, 1, 2, 3, then 0 again, so the next one is always the one
    // started longest ago.
    const AlSource& voice = explosions_[nextExplosion_];
    nextExplosion_ = (nextExplosion_ + 1) % kExplosionVoices;
    if (voice) {
        setPosition(voice, position);
        alSourcePlay(voice.id());  // a voice still sounding starts again
    }
}

void GameSounds::setVolume(float volume)
{
    volume_ = clampedVolume(volume);
    if (!hasDevice()) {
        return;
    }
    // Set at once, so the burst below is heard at the new volume; the next update() applies the
    // sound switch again.
    alListenerf(AL_GAIN, volume_);
    if (volumeCue_) {
        // Back to the beginning even if the last burst is still sounding, so each change of volume
        // is heard from its start.
        alSourceStop(volumeCue_.id());
        alSourceRewind(volumeCue_.id());
        play(volumeCue_);
    }
}

void GameSounds::setPaused(bool paused)
{
    if (!paused) {
        if (!paused_.empty()) {
            // One call resumes them all together, each from its paused offset.
            alSourcePlayv(static_cast<ALsizei>(paused_.size()), paused_.data());
        }
        // Forgotten once resumed: playing a source that already plays restarts it, so a second
        // setPaused(false) must find nothing here.
        paused_.clear();
        return;
    }
    forEachSource([this](const char*, const AlSource& source) { pauseIfPlaying(source); });
}

void GameSounds::forEachSource(const std::function<void(const char* sound, const AlSource& source)>& visit) const
{
    visit("hum", hum_);
    visit("ambient", ambient_);
    visit("win", winCue_);
    visit("game over", gameOverCue_);
    for (const AlSource& explosion : explosions_) {
        visit("explosion", explosion);
    }
    visit("volume cue", volumeCue_);
}

std::vector<GameSounds::Voice> GameSounds::voices() const
{
    std::vector<Voice> found;
    forEachSource([&found](const char* sound, const AlSource& source) {
        if (!source) {
            return;
        }
        Voice voice{sound, AL_INITIAL, 0};
        alGetSourcei(source.id(), AL_SOURCE_STATE, &voice.state);
        alGetSourcei(source.id(), AL_SAMPLE_OFFSET, &voice.sampleOffset);
        found.push_back(voice);
    });
    return found;
}

void GameSounds::pauseIfPlaying(const AlSource& source)
{
    if (!source) {
        return;
    }
    // If the query fails, the source counts as not playing and is left alone.
    ALint state = AL_STOPPED;
    alGetSourcei(source.id(), AL_SOURCE_STATE, &state);
    // A source already paused fails this test, so a repeated setPaused(true) does not list it
    // twice.
    if (state == AL_PLAYING) {
        alSourcePause(source.id());
        paused_.push_back(source.id());
    }
}

void GameSounds::stop()
{
    forEachSource([](const char*, const AlSource& source) {
        if (source) {
            alSourceStop(source.id());
        }
    });
    // Otherwise a later setPaused(false) would start these stopped sources from their beginning.
    paused_.clear();
    nextExplosion_ = 0;
    humGain_ = kHumPushedGain;
    if (hum_) {
        // Set on the source too, since start() may play the hum before update() next sets its
        // gain.
        alSourcef(hum_.id(), AL_GAIN, humGain_);
    }
}

void GameSounds::playEndCue(bool won)
{
    // Only the hum ends here; the ambient drone plays on under the cue.
    if (hum_) {
        alSourceStop(hum_.id());
    }
    play(won ? winCue_ : gameOverCue_);
}

}  // namespace qel
