// The media module's logger and signposter, of the Log category "media", made on first use.
#pragma once

#include "Platform/Log/Logger.h"
#include "Platform/Log/Signposter.h"

namespace tavlo::MediaLog {

const Logger& logger();
const Signposter& signposter();

} // namespace tavlo::MediaLog
