// Speaks a short message through the user's screen reader without moving focus ("Copied",
// "3 clips deleted"). The application's is a ScreenReaderAnnouncer; tests record what was announced.
#pragma once

#include <string>

namespace tavlo::ui {

class Announcer {
public:
    virtual ~Announcer() = default;

    virtual void announce(const std::string& message) = 0;
};

} // namespace tavlo::ui
