// An isolated tavlo-app on a private X server and session bus, into which texts are copied with
// xclip one after the other; once the application has stopped, the first search page of its
// library, read through the search repository, newest first.
#pragma once

#include "TavloDomain/SearchPage.h"
#include "Tavlo/AppProcess.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/XvfbServer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tavlo::testing {

class CopiedClipsLibrary {
public:
    CopiedClipsLibrary();

    // Starts the application, copies each text and waits until it is stored, then stops the
    // application with SIGTERM. Fails the test (and returns false) when any step does not happen.
    bool copyAndStop(const std::vector<std::string>& texts);
    SearchPage firstPage() const;

private:
    std::string clipCount() const;

    TemporaryDirectory folder_;
    std::filesystem::path data_ = folder_ / "D";
    XvfbServer server_;
    DBusSession bus_;
    AppProcess::Environment environment_;
};

} // namespace tavlo::testing
