// What the program logs while a test runs, read back from the process's log store. Standard error
// stays quiet meanwhile, so expected failures do not flood the test output. Header only: suites
// that use it link the log layer through the modules they test.
#pragma once

#include "Platform/Log/LogStore.h"
#include "TestSupport/TemporaryDirectory.h"

#include <string>
#include <vector>

namespace tavlo::testing {

class CapturedLog {
public:
    CapturedLog()
    {
        LogStore::shared().setStandardErrorThreshold(std::nullopt);
        LogStore::shared().setFolder(folder_.path());
    }
    ~CapturedLog()
    {
        LogStore::shared().setFolder(std::nullopt);
        LogStore::shared().setStandardErrorThreshold(LogLevel::notice);
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // The entries of the category logged since the capture began, oldest first.
    std::vector<LogEntry> entries(const std::string& category) const { return LogStore::shared().read(LogQuery{.categories = {category}}); }

    // Their messages.
    std::vector<std::string> messages(const std::string& category = "app") const
    {
        std::vector<std::string> messages;
        for (const LogEntry& entry : entries(category))
            messages.push_back(entry.message);
        return messages;
    }

private:
    TemporaryDirectory folder_;
};

} // namespace tavlo::testing
