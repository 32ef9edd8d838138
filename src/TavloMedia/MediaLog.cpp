#include "TavloMedia/MediaLog.h"

#include "TavloSupport/Log.h"

namespace tavlo::MediaLog {

// Never destroyed, like the log store they write to: thumbnails still being made on the shared
// pool while the process exits may still log.
const Logger& logger()
{
    static const Logger* shared = new Logger(Log::logger(Log::Category::media));
    return *shared;
}

const Signposter& signposter()
{
    static const Signposter* shared = new Signposter(Log::signposter(Log::Category::media));
    return *shared;
}

} // namespace tavlo::MediaLog
