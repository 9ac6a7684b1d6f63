// LayeredIni: each file is read whole (bounded, never waiting on what is no file) and parsed from
// memory into a layer of its own.
#include "util/LayeredIni.h"

#include "util/RegularFile.h"

namespace qel {

LayeredIni::Layer LayeredIni::addFile(const std::string& path)
{
    RegularFileRead file = readRegularFile(path, kMaxIniFileBytes);
    switch (file.status) {
    case RegularFileRead::Status::absent:
        return Layer::absent;
    case RegularFileRead::Status::unreadable:
        return Layer::unreadable;
    case RegularFileRead::Status::read:
        break;
    }
    IniValues values(file.bytes);
    // Negative: inih could not parse at all. A positive value is the first malformed line,
    // which is no failure (the well-formed lines are used).
    if (values.ParseError() < 0) {
        return Layer::unreadable;
    }
    layers_.push_back(std::move(values));
    return Layer::read;
}

std::string LayeredIni::Get(const std::string& section, const std::string& name, const std::string& fallback) const
{
    return lookUp(fallback, [&](const IniValues& layer, const std::string& value) { return layer.Get(section, name, value); });
}

long LayeredIni::GetInteger(const std::string& section, const std::string& name, long fallback) const
{
    return lookUp(fallback, [&](const IniValues& layer, long value) { return layer.GetInteger(section, name, value); });
}

double LayeredIni::GetReal(const std::string& section, const std::string& name, double fallback) const
{
    return lookUp(fallback, [&](const IniValues& layer, double value) { return layer.GetReal(section, name, value); });
}

bool LayeredIni::GetBoolean(const std::string& section, const std::string& name, bool fallback) const
{
    return lookUp(fallback, [&](const IniValues& layer, bool value) { return layer.GetBoolean(section, name, value); });
}

}  // namespace qel
