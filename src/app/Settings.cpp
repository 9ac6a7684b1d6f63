#include "app/Settings.h"

#include <INIReader.h>

namespace qel {

bool loadSettings(const std::string& path, Settings& settings)
{
    INIReader reader(path);
    // -1 means the file could not be opened; a positive value is the first malformed line.
    if (reader.ParseError() == -1) {
        return false;
    }
    const Settings defaults;
    settings.width = static_cast<int>(reader.GetInteger("window", "width", defaults.width));
    settings.height = static_cast<int>(reader.GetInteger("window", "height", defaults.height));
    settings.title = reader.Get("window", "title", defaults.title);
    settings.fullscreen = reader.GetBoolean("window", "fullscreen", defaults.fullscreen);
    settings.targetRefreshRate =
        static_cast<int>(reader.GetInteger("window", "targetrefreshrate", defaults.targetRefreshRate));
    settings.nearPlane = static_cast<float>(reader.GetReal("camera", "near", defaults.nearPlane));
    settings.farPlane = static_cast<float>(reader.GetReal("camera", "far", defaults.farPlane));
    settings.brightnessMultiplier =
        static_cast<float>(reader.GetReal("light", "brightnessmultiplier", defaults.brightnessMultiplier));
    settings.soundVolume = static_cast<float>(reader.GetReal("sound", "volume", defaults.soundVolume));
    return true;
}

}  // namespace qel
