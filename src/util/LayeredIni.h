// LayeredIni: INI files read one over another, the way the player's own settings file lies
// over the shipped one. A key that a later file sets, with a value that parses, stands over
// the earlier files' value; a key it leaves out or spells wrong leaves theirs.
#pragma once

#include "util/IniValues.h"

#include <cstddef>
#include <string>
#include <vector>

namespace qel {

// The largest file taken as a layer: far more than any settings file needs, and a bound on
// what a file named by mistake (a log, a disk image) can cost.
inline constexpr std::size_t kMaxIniFileBytes = 1 << 20;

class LayeredIni {
public:
    // What became of a file offered as a layer.
    enum class Layer { read, absent, unreadable };

    // Adds the file over the ones before it. A file that is not there adds nothing (absent);
    // one that is there but is no regular file (a folder, a FIFO, a device), is larger than
    // kMaxIniFileBytes or cannot be read (no permission) adds nothing either (unreadable).
    Layer addFile(const std::string& path);

    // The lookups of inih's INIReader, under its names and parsing rules, so that the settings
    // read one file or several with the same code: each layer's value that parses replaces the
    // fallback, bottom to top.
    std::string Get(const std::string& section, const std::string& name, const std::string& fallback) const;
    long GetInteger(const std::string& section, const std::string& name, long fallback) const;
    double GetReal(const std::string& section, const std::string& name, double fallback) const;
    bool GetBoolean(const std::string& section, const std::string& name, bool fallback) const;

    // The general form: `readLayer(layer, value)` returns the layer's value for a key, or
    // `value` when the layer has none that serves; it is asked of every layer, bottom to top.
    template <typename T, typename ReadLayer>
    T lookUp(T fallback, ReadLayer readLayer) const
    {
        for (const IniValues& layer : layers_) {
            fallback = readLayer(layer, fallback);
        }
        return fallback;
    }

private:
    std::vector<IniValues> layers_;  // bottom (the shipped file) first
};

}  // namespace qel
