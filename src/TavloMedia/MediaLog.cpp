#include "TavloMedia/MediaLog.h"

#include "TavloSupport/Log.h"

namespace tavlo::MediaLog {

const Logger& logger()
{
    static const Logger shared = Log::logger(Log::Category::media);
    return shared;
}

const Signposter& signposter()
{
    static const Signposter shared = Log::signposter(Log::Category::media);
    return shared;
}

} // namespace tavlo::MediaLog
