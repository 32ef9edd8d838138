// Text of numbers interpolated into log messages.
#include "Platform/Log/LogValue.h"

#include <cstdio>

namespace tavlo {

LogValue makeLogValue(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return {text, LogPrivacy::publicValue};
}

} // namespace tavlo
