// The program's log categories and the loggers made from them.
#include "TavloSupport/Log.h"

#include "Platform/Log/LogStore.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Holds the category list to fixed strings in a fixed order with exact lookup by name, then sends
// one error and one signpost event through the process-wide log store and reads each back by its
// category.
TEST(LogCategory, RawValuesAreTheNamesInOrder)
{
    std::vector<std::string> names;
    for (Log::Category category : Log::allCategories)
        names.emplace_back(Log::rawValue(category));
    EXPECT_EQ(names,
              (std::vector<std::string>{"app", "capture", "storage", "search", "detection", "media", "paste", "queue", "hotkeys",
                                        "snippets", "privacy", "archive", "automation", "ipc", "ui", "perf", "updates"}));
    EXPECT_EQ(Log::category("updates"), Log::Category::updates);
    EXPECT_EQ(Log::category("updates"), Log::allCategories.back());
    // Lookup takes no near miss: wrong case, empty text, a shortened name and a leading blank each
    // give no category.
    for (const char* unknown : {"Updates", "", "update", " app"})
        EXPECT_FALSE(Log::category(unknown)) << unknown;
}

TEST(LogCategory, LoggersWriteUnderTheProgramsSubsystemAndTheirCategory)
{
    testing::TemporaryDirectory folder;
    LogStore& store = LogStore::shared();
    store.setStandardErrorThreshold(std::nullopt);
    // The store is shared by the whole process, so it is pointed at the temporary folder before
    // the first write and detached again before that folder goes away.
    store.setFolder(folder / "Logs");
    Log::logger(Log::Category::storage).error("Sealing failed: no usable key");
    Log::signposter(Log::Category::perf).emitEvent("Launch");
    auto storage = store.read({.categories = {"storage"}});
    auto perf = store.read({.categories = {"perf"}});
    store.setFolder(std::nullopt);

    // ASSERT ends the test on a wrong count, so the element access that follows never reads an
    // empty result.
    ASSERT_EQ(storage.size(), 1u);
    EXPECT_EQ(storage[0].subsystem, "com.pemtar.Tavlo");
    EXPECT_EQ(storage[0].message, "Sealing failed: no usable key");
    ASSERT_EQ(perf.size(), 1u);
    EXPECT_EQ(perf[0].signpost->name, "Launch");
}

} // namespace
} // namespace tavlo
