// The desktop's announcer. Qt 6.4 has no announcement API, and the accessibility bus of
// at-spi2-core 2.46 carries no announcement event a screen reader speaks, so announcements are
// only logged (category "ui"; the message as a private value, since it may quote a clip) until
// one of them gives a way.
#pragma once

#include "Platform/UI/Announcer.h"

namespace tavlo::ui {

class LoggingAnnouncer final : public Announcer {
public:
    void announce(const std::string& message) override;
};

} // namespace tavlo::ui
