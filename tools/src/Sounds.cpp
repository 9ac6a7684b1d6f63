// assets/sounds/*.wav: the game's five sounds, synthesised from tones and filtered noise: the
// engine hum and the ambient drone (seamless loops), the meteor explosion, and the win and
// game-over cues. Every file is mono 16-bit PCM at 44.1 kHz and peaks at -1 dBFS; the game
// sets how loud each one plays.
#include "Generators.h"

#include "FileOutput.h"
#include "Rng.h"
#include "SweptFilter.h"
#include "Synth.h"
#include "WavFile.h"

#include <algorithm>
#include <cmath>

namespace qel::assets {

namespace {

constexpr float kPeak = 0.891f;  // -1 dBFS

// A low, throbbing drive: two buzzing oscillators half a hertz apart (one slow beat per
// loop), a sub-octave, a faint turbine whine and low-passed rumble. Every tone repeats a
// whole number of times in the two-second loop.
Samples engineHum()
{
    constexpr double kFundamental = 55.0;
    constexpr double kDetuned = 55.5;
    const int loop = sampleCount(2.0);
    const int fade = sampleCount(0.25);
    Rng rng(0xE461E);
    SweptFilter rumble(0.7);
    Samples out(static_cast<std::size_t>(loop + fade));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double buzz = 0.0;
        for (int n = 1; n <= 16; ++n) {
            // Sawtooth-like, darkened above 300 Hz.
            const double weight = 1.0 / n / (1.0 + std::pow(n * kFundamental / 300.0, 2.0));
            buzz += weight * (std::sin(kTau * n * kFundamental * t) + 0.6 * std::sin(kTau * n * kDetuned * t));
        }
        const double throb = 1.0 + 0.2 * std::sin(kTau * 7.0 * t);
        const double sub = 0.5 * std::sin(kTau * 0.5 * kFundamental * t);
        const double whine = 0.02 * std::sin(kTau * 880.0 * t);
        rumble.process(rng.range(-1.0f, 1.0f), 150.0);
        out[i] = static_cast<float>(buzz * throb + sub + whine + 0.4 * rumble.low());
    }
    Samples hum = makeLoop(out, loop, fade);
    normalise(hum, kPeak);
    return hum;
}

// A burst: a sharp crack of white noise, a roar whose brightness falls from 5 kHz to 150 Hz,
// a booming pitch drop and the crackle of sparks, dying away within two and a half seconds.
Samples explosion()
{
    Rng rng(0xB00B5);
    SweptFilter roar(0.8);
    SweptFilter sparkle(1.5);
    double boomPhase = 0.0;
    double spark = 0.0;
    Samples out(static_cast<std::size_t>(sampleCount(2.5)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double white = rng.range(-1.0f, 1.0f);
        const double crack = white * attack(t, 0.001) * decay(t, 0.025);
        roar.process(white, 150.0 + 4850.0 * decay(t, 0.25));
        const double body = roar.low() * attack(t, 0.004) * decay(t, 0.5);
        boomPhase += kTau * (30.0 + 45.0 * decay(t, 0.3)) / kSampleRate;
        const double boom = std::sin(boomPhase) * attack(t, 0.008) * decay(t, 0.7);
        if (rng.unit() < 0.004 * decay(t, 0.5)) {
            spark = 1.0;
        }
        spark *= 0.93;
        sparkle.process(rng.range(-1.0f, 1.0f) * spark, 2500.0);
        const double crackle = sparkle.band();
        out[i] = static_cast<float>(0.5 * crack + 1.6 * body + 0.8 * boom + 0.35 * crackle);
    }
    fadeOut(out, 0.3);
    normalise(out, kPeak);
    return out;
}

struct Note {
    double start;      // seconds
    double frequency;  // Hz
    double ring;       // decay time, seconds
};

// A bright rising arpeggio of bell tones ending on a ringing octave: E5, G#5, B5, E6.
Samples winCue()
{
    constexpr Note kNotes[] = {
        {0.00, 659.26, 0.25}, {0.11, 830.61, 0.25}, {0.22, 987.77, 0.25}, {0.33, 1318.51, 0.55}};
    Samples out(static_cast<std::size_t>(sampleCount(1.6)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double sum = 0.0;
        for (const Note& note : kNotes) {
            const double local = t - note.start;
            if (local < 0.0) {
                continue;
            }
            const double phase = kTau * note.frequency * local;
            const double bell = std::sin(phase) + 0.35 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase);
            sum += bell * attack(local, 0.004) * decay(local, note.ring);
        }
        out[i] = static_cast<float>(sum);
    }
    fadeOut(out, 0.2);
    normalise(out, kPeak);
    return out;
}

// A sad brass fall: G4, F#4, F4, then a long E4 that wavers and sags; each note opens its
// filter like a muted trumpet's "wah".
Samples gameOverCue()
{
    constexpr double kStep = 0.45;  // seconds a note, the last one excepted
    constexpr double kNotes[] = {392.0, 369.99, 349.23, 329.63};
    constexpr int kLast = 3;
    SweptFilter mute(2.0);
    double phase = 0.0;
    Samples out(static_cast<std::size_t>(sampleCount(2.7)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const int index = std::min(kLast, static_cast<int>(t / kStep));
        const double local = t - index * kStep;
        double frequency = kNotes[index];
        double gate = attack(local, 0.03) * std::min(1.0, (kStep - local) / 0.06);
        if (index == kLast) {
            frequency *= (1.0 + 0.015 * std::sin(kTau * 5.5 * local) * attack(local, 0.4)) *
                         std::pow(2.0, -local / 12.0 / 1.2);
            gate = attack(local, 0.03);
        }
        phase += kTau * frequency / kSampleRate;
        double buzz = 0.0;
        for (int n = 1; n <= 12; ++n) {
            buzz += std::sin(n * phase) / n;
        }
        const double wah = std::sin(kTau * 0.5 * std::min(local / 0.35, 1.0));
        mute.process(buzz, frequency * (1.2 + 3.5 * wah));
        out[i] = static_cast<float>(mute.low() * gate);
    }
    fadeOut(out, 0.6);
    normalise(out, kPeak);
    return out;
}

// Deep space: a slow chord of soft paired sines (D3, A3, E4, F#4) swelling in turn, over a
// breath of band-passed noise that drifts between 150 and 850 Hz. An eight-second loop; every
// tone and swell repeats a whole number of times in it.
Samples ambientDrone()
{
    struct Voice {
        double frequency;
        double swellsPerLoop;
        double swellPhase;
    };
    constexpr double kLoopSeconds = 8.0;
    constexpr Voice kVoices[] = {{146.875, 1, 0.0}, {220.125, 2, 1.3}, {329.625, 1, 2.6}, {370.0, 3, 4.1}};
    const int loop = sampleCount(kLoopSeconds);
    const int fade = sampleCount(1.0);
    Rng rng(0xA3B1E);
    SweptFilter breath(3.0);
    SweptFilter soften(0.7);  // takes the hiss off the breath
    Samples out(static_cast<std::size_t>(loop + fade));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double chord = 0.0;
        for (const Voice& v : kVoices) {
            const double swell = 0.5 + 0.5 * std::sin(kTau * v.swellsPerLoop * t / kLoopSeconds + v.swellPhase);
            chord += swell * (std::sin(kTau * v.frequency * t) + std::sin(kTau * (v.frequency + 0.25) * t));
        }
        breath.process(rng.range(-1.0f, 1.0f), 500.0 + 350.0 * std::sin(kTau * t / kLoopSeconds));
        soften.process(breath.band(), 1200.0);
        out[i] = static_cast<float>(0.25 * chord + 0.6 * soften.low());
    }
    Samples drone = makeLoop(out, loop, fade);
    normalise(drone, kPeak);
    return drone;
}

struct Sound {
    const char* file;
    Samples (*make)();
};

constexpr Sound kSounds[] = {
    {"engine-hum.wav", engineHum},
    {"explosion.wav", explosion},
    {"win.wav", winCue},
    {"game-over.wav", gameOverCue},
    {"ambient.wav", ambientDrone},
};

}  // namespace

void generateSounds(const GeneratorContext& context)
{
    for (const Sound& sound : kSounds) {
        writeBytes(context.runDir + "/assets/sounds/" + sound.file, encodeWav(sound.make()));
    }
}

}  // namespace qel::assets
