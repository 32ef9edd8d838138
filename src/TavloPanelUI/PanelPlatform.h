// What the panel controller needs of the desktop beyond the models: the screen reader's
// announcer, the continuous clock its timed work sleeps on, wall time for the query chips' dates,
// its log category and the main executor its tasks run on. The application passes the
// LoggingAnnouncer (the desktop speaks no announcements yet); tests pass a recording one.
#pragma once

#include "Platform/Log/Logger.h"
#include "Platform/UI/Announcer.h"

#include <memory>

namespace tavlo {

class ContinuousClock;
class MainExecutor;
class TimeSource;

struct PanelPlatform {
    std::shared_ptr<ui::Announcer> announcer;
    ContinuousClock& clock;
    std::shared_ptr<const TimeSource> time;
    Logger log;
    MainExecutor& main;
};

} // namespace tavlo
