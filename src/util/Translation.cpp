// Translation: gettext's lookups in the game's text domain.
#include "util/Translation.h"

#include <libintl.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace qel {

const char* tr(const char* text)
{
    // An empty text is the catalogue's header in gettext: it is never a text to show.
    return *text == '\0' ? text : dgettext(kTextDomain, text);
}

const char* trIn(const char* context, const char* text)
{
    if (*text == '\0') {
        return text;
    }
    // gettext keeps a text with a context as "context\4text"; not found, it hands the key back.
    const std::string key = std::string(context) + '\004' + text;
    const char* found = dgettext(kTextDomain, key.c_str());
    return found == key.c_str() || std::strcmp(found, key.c_str()) == 0 ? text : found;
}

std::string trFormat(const char* format, ...)
{
    const char* translated = tr(format);
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, translated, measuring);
    va_end(measuring);
    std::string text;
    if (length > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), translated, arguments);
        text.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(arguments);
    return text;
}

}  // namespace qel
