/*
 * Opens a device and makes a context on it current, keeping both or neither, so that isOpen() need
 * only test the context.
 */
#include "audio/AudioDevice.h"

#include "util/QuietStderr.h"

namespace qel {

void AudioDevice::DestroyContext::operator()(ALCcontext* context) const
{
    // Released first, because OpenAL does not destroy a context that is current.
    if (alcGetCurrentContext() == context) {
        alcMakeContextCurrent(nullptr);
    }
    alcDestroyContext(context);
}

AudioDevice::AudioDevice()
{
    const QuietStderr quiet;
    device_.reset(alcOpenDevice(nullptr));
    if (!device_) {
        return;
    }
    context_.reset(alcCreateContext(device_.get(), nullptr));
    if (!context_ || alcMakeContextCurrent(context_.get()) != ALC_TRUE) {
        context_.reset();
        device_.reset();
    }
}

}  // namespace qel
