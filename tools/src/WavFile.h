// WavFile: the generated sounds as files: mono 16-bit PCM WAV at the synthesiser's rate.
#pragma once

#include "Synth.h"

#include <cstdint>
#include <vector>

namespace qel::assets {

// The bytes of a WAV file holding the samples (rounded, clamped to the 16-bit range).
std::vector<std::uint8_t> encodeWav(const Samples& samples);

}  // namespace qel::assets
