#include "Platform/UI/LoggingAnnouncer.h"

#include "Platform/Log/Logger.h"

namespace tavlo::ui {

void LoggingAnnouncer::announce(const std::string& message)
{
    static const Logger logger("com.pemtar.Tavlo", "ui");
    logger.notice("Announcement not spoken (screen readers cannot hear announcements on this desktop yet): {}", message);
}

} // namespace tavlo::ui
