// An isolated tavlo-app on a private X server and session bus (with the accessibility bus when
// asked), into which texts, images and file lists are copied with xclip one after the other; once
// the application has stopped, the first search page of its library, read through the search
// repository, newest first. The server and buses stay for programs that show what the library
// holds.
#pragma once

#include "TavloDomain/SearchPage.h"
#include "AppSession/AppProcess.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/XvfbServer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tavlo::testing {

struct ProcessResult;

class CopiedClipsLibrary {
public:
    // What xclip offers: the bytes as one selection target (empty: xclip's text targets), and
    // whether the media scheduler makes a thumbnail of the clip (an image, a PDF file).
    struct Copy {
        std::string target;
        std::string bytes;
        bool makesThumbnail = false;
    };

    CopiedClipsLibrary();

    // Starts the desktop's accessibility bus on the session bus, as a desktop with assistive
    // technologies on has it; programs started afterwards register their windows there.
    void startAccessibilityBus();

    // Starts the application, copies each text, image or file list and waits until it is stored
    // (and its thumbnail made, when it makes one), then stops the application with SIGTERM. Fails the test (and
    // returns false) when any step does not happen.
    bool copyAndStop(const std::vector<std::string>& texts);
    bool copyAndStop(const std::vector<Copy>& copies);
    SearchPage firstPage() const;

    const std::filesystem::path& dataFolder() const { return data_; }
    // Where programs run against the library may leave their output.
    const std::filesystem::path& logFolder() const { return folder_.path(); }
    const XvfbServer& server() const { return server_; }
    const DBusSession& bus() const { return bus_; }
    // The variables the application ran with: its private folders, display and bus.
    const AppProcess::Environment& environment() const { return environment_; }

private:
    ProcessResult run(const std::vector<std::string>& arguments) const;
    std::string count(const std::string& condition) const;

    TemporaryDirectory folder_;
    std::filesystem::path data_ = folder_ / "D";
    XvfbServer server_;
    DBusSession bus_;
    AppProcess::Environment environment_;
};

} // namespace tavlo::testing
