// Collects what the program logs while a test runs, so a test can check that a failure was
// reported; standard error stays quiet meanwhile.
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

    // The messages logged so far in the category, oldest first.
    std::vector<std::string> messages(const std::string& category = "app") const
    {
        LogQuery query;
        query.categories = {category};
        std::vector<std::string> texts;
        for (const auto& entry : LogStore::shared().read(query))
            texts.push_back(entry.message);
        return texts;
    }

private:
    TemporaryDirectory folder_;
};

} // namespace tavlo::testing
