/*
 * Drives a real application process through a series of clipboard copies and reads back what it
 * stored. The constructor builds one environment from the private folders, display and bus, and
 * the application, its command line tool and sqlite3 run with it. copyAndStop works in lockstep:
 * it waits for launch and a first poll, then makes each copy and waits for its row before the
 * next. Progress is judged from outside the process, by a file, the tool's output and row counts
 * in the database. firstPage opens that same database file, so it belongs after a successful
 * copyAndStop.
 */
#include "CopiedClipsLibrary.h"

#include "Platform/Concurrency/Spawn.h"
#include "TavloStorage/SearchRepository.h"
#include "TavloStorage/TavloDatabase.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/PollUntil.h"
#include "TestSupport/RunProcess.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>

namespace tavlo::testing {

namespace fs = std::filesystem;

CopiedClipsLibrary::CopiedClipsLibrary()
{
    // The folder, server and bus are declared before environment_ in the class, so they already
    // exist when their paths and addresses are read here.
    environment_ = {
        {"HOME", folder_ / "home"},
        {"XDG_CONFIG_HOME", folder_ / "config"},
        {"XDG_DATA_HOME", folder_ / "data"},
        {"XDG_CACHE_HOME", folder_ / "cache"},
        {"XDG_RUNTIME_DIR", folder_ / "runtime"},
        {"TMPDIR", folder_ / "runtime"},
        {"DISPLAY", server_.displayName()},
        {"DBUS_SESSION_BUS_ADDRESS", bus_.address()},
        {"LANG", "C.UTF-8"},
    };
    AppProcess::passSanitizerSettings(environment_);
    fs::create_directories(data_);
}

void CopiedClipsLibrary::startAccessibilityBus()
{
    bus_.startService({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, {{"DISPLAY", server_.displayName()}});
    bus_.waitForName("org.a11y.Bus");
}

ProcessResult CopiedClipsLibrary::run(const std::vector<std::string>& arguments) const
{
    std::vector<std::pair<std::string, std::string>> variables(environment_.begin(), environment_.end());
    return runProcess(arguments, ProcessOptions{.environment = variables});
}

// How many clips meet the SQL condition, as sqlite3 prints it.
std::string CopiedClipsLibrary::count(const std::string& condition) const
{
    // The condition is pasted into the SQL unchanged, and "1" counts every row. The output keeps
    // its line end, so callers compare with "3\n", not "3".
    return run({"sqlite3", (data_ / "Support" / "Tavlo.sqlite").string(), "SELECT count(*) FROM clip WHERE " + condition + ";"}).output;
}

bool CopiedClipsLibrary::copyAndStop(const std::vector<std::string>& texts)
{
    std::vector<Copy> copies;
    for (const std::string& text : texts)
        copies.push_back({"", text});
    return copyAndStop(copies);
}

// Counting starts at zero, so the library must be empty at the start. Each failure is recorded
// without ending the test, so callers must check the result.
bool CopiedClipsLibrary::copyAndStop(const std::vector<Copy>& copies)
{
    AppProcess app(programs::app().string(), {"--data-dir", data_.string(), "--skip-onboarding"}, environment_, folder_.path());
    if (!waitInFolder(data_, [&] { return fs::exists(data_ / "launch.txt"); })) {
        ADD_FAILURE() << "the application did not start: " << app.errorOutput();
        return false;
    }
    // Capture takes what the clipboard holds at its first poll as what was there before it ran,
    // and that poll may come after the launch is reported: a copy made before it is never stored.
    ProcessResult doctor;
    const auto polled = [&] {
        doctor = run({programs::tool().string(), "--data-dir", data_.string(), "doctor"});
        // Both checks are needed: output of a failed run has no "never" line either, and would
        // otherwise pass as a poll.
        return doctor.output.find("  Last poll: ") != std::string::npos && doctor.output.find("  Last poll: never\n") == std::string::npos;
    };
    if (!pollUntil(polled, std::chrono::minutes(1), std::chrono::milliseconds(100))) {
        ADD_FAILURE() << "capture never polled the clipboard: " << doctor.output << doctor.errorOutput << app.errorOutput();
        return false;
    }
    int copied = 0;
    int thumbnailed = 0;
    for (const Copy& copy : copies) {
        std::vector<std::string> xclip{"xclip", "-selection", "clipboard", "-i"};
        // Inserts before the final -i, giving for example: xclip -selection clipboard -t image/png
        // -i.
        if (!copy.target.empty())
            xclip.insert(xclip.end() - 1, {"-t", copy.target});
        if (server_.runClient(xclip, copy.bytes).exitCode != 0) {
            ADD_FAILURE() << "xclip could not copy " << (copy.target.empty() ? copy.bytes : copy.target);
            return false;
        }
        ++copied;
        if (copy.makesThumbnail)
            ++thumbnailed;
        // The clipboard holds one selection at a time, so the next copy must wait for this one's
        // row. The match is exact: a third copy that adds no row leaves "2\n" and fails here.
        if (!waitInFolder(data_ / "Support", [&] { return count("1") == std::to_string(copied) + "\n"; })) {
            ADD_FAILURE() << "copy number " << copied << " was not captured: " << app.errorOutput();
            return false;
        }
    }
    // The media scheduler makes thumbnails after capture and then stores their key with the clip;
    // HEIC encoding under the sanitizers on a busy machine takes its time.
    if (thumbnailed > 0
        && !waitInFolder(
            data_ / "Support", [&] { return count("thumbnail_key IS NOT NULL") == std::to_string(thumbnailed) + "\n"; },
            std::chrono::minutes(3))) {
        ADD_FAILURE() << "the thumbnails were not made: " << app.errorOutput();
        return false;
    }
    app.signal(SIGTERM);
    const std::optional<int> exitCode = app.waitForExit();
    // An empty optional also differs from 0, so a process with no exit code fails like one with a
    // nonzero code.
    if (exitCode != 0) {
        ADD_FAILURE() << "the application did not stop cleanly: " << app.errorOutput();
        return false;
    }
    return true;
}

SearchPage CopiedClipsLibrary::firstPage() const
{
    const auto database = TavloDatabase::open(data_ / "Support" / "Tavlo.sqlite", true);
    // Blocks until the search finishes. The page holds at most 60 clips.
    return syncWait(SearchRepository(database).search(SearchQuery{
        .text = "",
        .filters = {},
        .scope = SearchScope(SearchScope::Case::history),
        .limit = 60,
        .cursor = std::nullopt,
        .sort = SearchSort::recency,
        .scopeSort = std::nullopt,
    }));
}

} // namespace tavlo::testing
