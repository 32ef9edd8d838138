// Keeps every announcement, in order, for tests of what the interface tells screen readers.
#pragma once

#include "Platform/UI/Accessibility/Announcer.h"

#include <string>
#include <vector>

namespace tavlo::testing {

class RecordingAnnouncer final : public ui::Announcer {
public:
    void announce(const std::string& message) override { announcements.push_back(message); }

    std::vector<std::string> announcements;
};

} // namespace tavlo::testing
