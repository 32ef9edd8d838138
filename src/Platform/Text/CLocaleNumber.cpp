// strtod_l over one C locale object made once for the process, so no thread's setlocale changes
// how a number reads.
#include "Platform/Text/CLocaleNumber.h"

#include "Platform/Text/TextError.h"

#include <locale.h>
#include <stdlib.h>

#include <string>

namespace tavlo {

namespace {

locale_t cLocale()
{
    static const locale_t locale = [] {
        locale_t made = newlocale(LC_ALL_MASK, "C", nullptr);
        if (made == nullptr)
            throw TextError("Could not make the C locale for reading numbers");
        return made;
    }();
    return locale;
}

} // namespace

std::optional<double> cLocaleDouble(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    // strtod needs a terminated text; an embedded NUL ends the reading early and so fails below.
    const std::string terminated(text);
    char* end = nullptr;
    const double value = strtod_l(terminated.c_str(), &end, cLocale());
    if (end != terminated.c_str() + terminated.size())
        return std::nullopt;
    return value;
}

std::optional<double> strictCLocaleDouble(std::string_view text)
{
    if (text.empty() || std::string_view(" \t\n\v\f\r", 7).find(text.front()) != std::string_view::npos)
        return std::nullopt;
    return cLocaleDouble(text);
}

} // namespace tavlo
