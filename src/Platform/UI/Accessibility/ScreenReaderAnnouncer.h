// The desktop's announcer: speaks through the accessibility bus. Qt 6.4 has no announcement call
// and Orca 43 with at-spi2-core 2.46 knows no announcement event, but every screen reader of this
// desktop speaks a notification that appears: each message is shown as the application's one
// notification object (role notification, the message as its name), so Orca reads it without the
// focus moving. Nothing is sent while no assistive technology listens. The message is logged only
// as a private value, since it may quote a clip.
#pragma once

#include "Platform/UI/Accessibility/Announcer.h"

#include <memory>

namespace tavlo::ui {

class ScreenReaderAnnouncer final : public Announcer {
public:
    ScreenReaderAnnouncer();
    ~ScreenReaderAnnouncer() override;

    void announce(const std::string& message) override;

private:
    struct Notice;
    std::unique_ptr<Notice> notice_;
};

} // namespace tavlo::ui
