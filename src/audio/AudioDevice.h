// AudioDevice: owns the open OpenAL playback device and the one context the game plays
// through, current for the whole of its life. Without an audio device it stays empty and
// says nothing: the game then plays silently.
#pragma once

#include <AL/alc.h>

#include <memory>

namespace qel {

class AudioDevice {
public:
    // Opens the system's default device. Whatever the audio libraries print while they look
    // for one (on a machine without sound they report every backend that failed) is dropped.
    AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isOpen() const { return context_ != nullptr; }

private:
    struct CloseDevice {
        void operator()(ALCdevice* device) const { alcCloseDevice(device); }
    };
    struct DestroyContext {
        void operator()(ALCcontext* context) const;
    };

    // Declared in this order so that the context goes before its device.
    std::unique_ptr<ALCdevice, CloseDevice> device_;
    std::unique_ptr<ALCcontext, DestroyContext> context_;
};

}  // namespace qel
