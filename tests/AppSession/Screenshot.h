// A picture of what the private X server's screen shows, saved as a PNG beside a test for looking.
#pragma once

#include <filesystem>

namespace tavlo::testing {

class XvfbServer;

void saveScreenshot(const XvfbServer& server, const std::filesystem::path& file);

} // namespace tavlo::testing
