// What the program logs while a test runs, read back from the process's log store. Standard
// error stays quiet meanwhile, so expected failures do not flood the test output.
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
        LogStore::shared().setFolder(folder_.path());
        LogStore::shared().setStandardErrorThreshold(std::nullopt);
    }
    ~CapturedLog()
    {
        LogStore::shared().setStandardErrorThreshold(LogLevel::notice);
        LogStore::shared().setFolder(std::nullopt);
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // The messages of the category logged since the capture began, oldest first.
    std::vector<std::string> messages(const std::string& category) const
    {
        std::vector<std::string> messages;
        for (const LogEntry& entry : LogStore::shared().read(LogQuery{.categories = {category}}))
            messages.push_back(entry.message);
        return messages;
    }

private:
    TemporaryDirectory folder_;
};

} // namespace tavlo::testing
