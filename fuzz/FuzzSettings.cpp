// Fuzz target: assets/settings.ini. Whatever the file holds, it loads (when within the size a
// settings file may have), and the settings that come back describe a projection the camera can
// build and values that are all finite.
#include "FuzzFile.h"
#include "game/Settings.h"
#include "util/LayeredIni.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static qel::fuzz::FuzzFile file("assets/settings.ini");
    qel::Settings settings;
    const bool loaded = qel::loadSettings(file.write(data, size), settings);
    if (loaded != (size <= qel::kMaxIniFileBytes)) {
        std::abort();  // the file exists, so it must load unless it is too large
    }
    const bool usable = settings.nearPlane > 0.0f && settings.farPlane > settings.nearPlane &&
                        std::isfinite(settings.farPlane) && std::isfinite(settings.brightnessMultiplier);
    if (!usable) {
        std::abort();
    }
    return 0;
}
