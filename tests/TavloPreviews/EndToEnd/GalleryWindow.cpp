/*
 * Runs the gallery as a child process and turns its layout dumps into views a test can search. The
 * constructor starts the program, finds its window by title and waits for the dump file; each
 * later wait parses that same file again and hands the views to the caller's condition. Clicks,
 * keys and grabs go to the stored window through the library's X server, so they need a window
 * that became ready. Only a reference to the library is kept: it must outlive this object.
 */
#include "GalleryWindow.h"

#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/FileContents.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/XvfbServer.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>

namespace tavlo::testing {

namespace fs = std::filesystem;

namespace {

// The extra entries are written last, so they win over the library's environment and over the xcb
// platform.
AppProcess::Environment galleryEnvironment(const CopiedClipsLibrary& library, const AppProcess::Environment& extra)
{
    AppProcess::Environment environment = library.environment();
    environment["QT_QPA_PLATFORM"] = "xcb";
    for (const auto& [name, value] : extra)
        environment[name] = value;
    return environment;
}

// Called from the member list, so the folder exists before the process starts; one that is already
// there is kept with its files.
fs::path dumpFolder(const CopiedClipsLibrary& library)
{
    fs::path folder = library.logFolder() / "gallery";
    fs::create_directories(folder);
    return folder;
}

} // namespace

bool near(const WindowGrab::RGB& pixel, const WindowGrab::RGB& colour)
{
    // Each channel may be off by 6: for a red of 46, 40 and 52 pass and 53 fails.
    for (std::size_t index = 0; index < 3; ++index)
        if (std::abs(pixel[index] - colour[index]) > 6)
            return false;
    return true;
}

std::vector<DumpedView> parseLayoutDump(const std::string& dump)
{
    // kind [tag] (x, y, width × height) "text…
    static const std::regex line(R"(^\s*(\S+)(?: \[([^\]]*)\])? \(([-0-9.e+]+), ([-0-9.e+]+), ([-0-9.e+]+) × ([-0-9.e+]+)\)(?: "(.*))?$)");
    std::vector<DumpedView> views;
    std::istringstream lines(dump);
    for (std::string text; std::getline(lines, text);) {
        std::smatch match;
        if (!std::regex_match(text, match, line))
            continue; // the further lines of a text of several lines
        // The match still holds the closing quote. Cutting at the last quote keeps inner ones:
        // name: "Ada"" becomes name: "Ada".
        std::string drawn = match[7].str();
        if (const std::size_t end = drawn.rfind('"'); end != std::string::npos)
            drawn.erase(end);
        views.push_back({match[1], match[2], std::stod(match[3]), std::stod(match[4]), std::stod(match[5]), std::stod(match[6]), drawn});
    }
    return views;
}

std::vector<DumpedView> viewsTagged(const std::vector<DumpedView>& views, const std::string& tag)
{
    std::vector<DumpedView> tagged;
    for (const DumpedView& view : views)
        if (view.tag == tag)
            tagged.push_back(view);
    return tagged;
}

GalleryWindow::GalleryWindow(const CopiedClipsLibrary& library, const std::string& page, const AppProcess::Environment& extra)
    : library_(library), folder_(dumpFolder(library)), dump_(folder_ / (page + ".txt")),
      gallery_(programs::gallery().string(), {"--page", page, "--data-dir", library.dataFolder().string(), "--layout-dump", dump_.string()},
               galleryEnvironment(library, extra), folder_)
{
    const auto found = library.server().runClient({"xdotool", "search", "--sync", "--name", "Tavlo gallery: " + page});
    if (found.exitCode != 0 || !waitInFolder(folder_, [&] { return fs::exists(dump_); })) {
        ADD_FAILURE() << "the gallery's window did not appear: " << gallery_.errorOutput();
        return;
    }
    // Several matches come one a line and the first is taken. The early return above leaves the id
    // empty, which is what ready() tests.
    window_ = found.output.substr(0, found.output.find('\n'));
}

GalleryWindow::~GalleryWindow()
{
    gallery_.signal(SIGTERM);
    gallery_.waitForExit();
}

std::string GalleryWindow::latestDump() const
{
    return fs::exists(dump_) ? contentsOf(dump_) : std::string();
}

std::optional<std::vector<DumpedView>> GalleryWindow::waitForLayout(const std::function<bool(const std::vector<DumpedView>&)>& condition)
{
    std::vector<DumpedView> views;
    const bool met = waitInFolder(folder_, [&] {
        // Assigned outside the lambda, so the views returned are the very ones the condition
        // accepted.
        views = parseLayoutDump(latestDump());
        return condition(views);
    });
    if (!met)
        return std::nullopt;
    return views;
}

WindowGrab GalleryWindow::grab() const
{
    return WindowGrab::ofWindow(library_.server(), window_);
}

void GalleryWindow::click(double x, double y) const
{
    // A failed assertion leaves only this method: nothing is clicked, but the calling test runs
    // on.
    ASSERT_TRUE(library_.server().movePointerTo(window_, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))));
    const auto clicked = library_.server().runClient({"xdotool", "click", "1"});
    EXPECT_EQ(clicked.exitCode, 0) << clicked.errorOutput;
}

void GalleryWindow::press(const std::string& key) const
{
    const auto pressed = library_.server().runClient({"xdotool", "windowfocus", "--sync", window_, "key", key});
    EXPECT_EQ(pressed.exitCode, 0) << pressed.errorOutput;
}

} // namespace tavlo::testing
