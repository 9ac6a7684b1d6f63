#include "util/LayeredIni.h"

#include <filesystem>
#include <system_error>

namespace qel {

LayeredIni::Layer LayeredIni::addFile(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return Layer::absent;
    }
    // A folder opens like a file and reads as an empty one; it is no settings file.
    if (status.type() == std::filesystem::file_type::directory) {
        return Layer::unreadable;
    }
    INIReader reader(path);
    // -1: the file could not be opened; a positive value is the first malformed line, which is
    // no failure (the well-formed lines are used).
    if (reader.ParseError() == -1) {
        return Layer::unreadable;
    }
    layers_.push_back(std::move(reader));
    return Layer::read;
}

std::string LayeredIni::Get(const std::string& section, const std::string& name, const std::string& fallback) const
{
    return lookUp(fallback, [&](const INIReader& layer, const std::string& value) { return layer.Get(section, name, value); });
}

long LayeredIni::GetInteger(const std::string& section, const std::string& name, long fallback) const
{
    return lookUp(fallback, [&](const INIReader& layer, long value) { return layer.GetInteger(section, name, value); });
}

double LayeredIni::GetReal(const std::string& section, const std::string& name, double fallback) const
{
    return lookUp(fallback, [&](const INIReader& layer, double value) { return layer.GetReal(section, name, value); });
}

bool LayeredIni::GetBoolean(const std::string& section, const std::string& name, bool fallback) const
{
    return lookUp(fallback, [&](const INIReader& layer, bool value) { return layer.GetBoolean(section, name, value); });
}

}  // namespace qel
