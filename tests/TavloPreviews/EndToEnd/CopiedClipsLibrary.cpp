#include "CopiedClipsLibrary.h"

#include "Platform/Concurrency/Spawn.h"
#include "TavloStorage/SearchRepository.h"
#include "TavloStorage/TavloDatabase.h"
#include "TestSupport/BuiltPrograms.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/RunProcess.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>

namespace tavlo::testing {

namespace fs = std::filesystem;

CopiedClipsLibrary::CopiedClipsLibrary()
{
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
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "PATH"})
        if (const char* value = std::getenv(name))
            environment_[name] = value;
    fs::create_directories(data_);
}

std::string CopiedClipsLibrary::clipCount() const
{
    std::vector<std::pair<std::string, std::string>> variables(environment_.begin(), environment_.end());
    return runProcess({"sqlite3", (data_ / "Support" / "Tavlo.sqlite").string(), "SELECT count(*) FROM clip;"},
                      ProcessOptions{.environment = variables})
        .output;
}

bool CopiedClipsLibrary::copyAndStop(const std::vector<std::string>& texts)
{
    AppProcess app(programs::app().string(), {"--data-dir", data_.string(), "--skip-onboarding"}, environment_, folder_.path());
    if (!waitInFolder(data_, [&] { return fs::exists(data_ / "launch.txt"); })) {
        ADD_FAILURE() << "the application did not start: " << app.errorOutput();
        return false;
    }
    int copied = 0;
    for (const std::string& text : texts) {
        if (server_.runClient({"xclip", "-selection", "clipboard", "-i"}, text).exitCode != 0) {
            ADD_FAILURE() << "xclip could not copy " << text;
            return false;
        }
        ++copied;
        if (!waitInFolder(data_ / "Support", [&] { return clipCount() == std::to_string(copied) + "\n"; })) {
            ADD_FAILURE() << text << " was not captured: " << app.errorOutput();
            return false;
        }
    }
    app.signal(SIGTERM);
    const std::optional<int> exitCode = app.waitForExit();
    if (exitCode != 0) {
        ADD_FAILURE() << "the application did not stop cleanly: " << app.errorOutput();
        return false;
    }
    return true;
}

SearchPage CopiedClipsLibrary::firstPage() const
{
    const auto database = TavloDatabase::open(data_ / "Support" / "Tavlo.sqlite", true);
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
