// The log: private values never leave the process, entries read back by category, level and time,
// files stay bounded, signposts time intervals, and concurrent writers never mix their lines.
#include "Platform/Log/LogStore.h"
#include "Platform/Log/Logger.h"
#include "Platform/Log/Signposter.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace tavlo {
namespace {

// A file that can't be opened gives an empty string and no error, so a caller that checks for
// absent text should also check for text that must be there.
std::string fileText(const std::filesystem::path& path)
{
    std::ifstream input(path);
    std::stringstream text;
    text << input.rdbuf();
    return text.str();
}

// Both loggers write through the one store, so a threshold or folder set on it during a test
// applies to them although they were built earlier.
class LogTest : public ::testing::Test {
protected:
    LogTest()
    {
        store.setStandardErrorThreshold(std::nullopt);
        store.setFolder(folder / "Logs");
    }

    // Keeps only the texts, in the order the store returns them, so comparing the result checks
    // the selection and the order at once.
    std::vector<std::string> messages(const LogQuery& query = {}) const
    {
        std::vector<std::string> result;
        for (const LogEntry& entry : store.read(query))
            result.push_back(entry.message);
        return result;
    }

    // Members are built in this order and destroyed in reverse: the folder exists before the store
    // is pointed into it and outlives the store and its loggers.
    testing::TemporaryDirectory folder;
    LogStore store;
    Logger storage{"com.example.test", "storage", store};
    Logger privacy{"com.example.test", "privacy", store};
};

TEST(LogMessage, FillsPlaceholdersAndHidesPrivateValues)
{
    struct Case {
        std::string format;
        std::vector<LogValue> values;
        std::string expected;
    };
    // Values fill the placeholders from left to right. Unmarked text is hidden while unmarked
    // numbers and booleans are shown, so 42 appears but privateValue(1234) does not. A placeholder
    // without a value stays as {}, and a value without a placeholder is dropped.
    const Case cases[] = {
        {"opened {} at {}", {makeLogValue(publicValue("Tavlo.sqlite")), makeLogValue(42)}, "opened Tavlo.sqlite at 42"},
        {"copied {}", {makeLogValue("hunter2")}, "copied <private>"},
        {"size {}", {makeLogValue(privateValue(1234))}, "size <private>"},
        {"ratio {} flag {}", {makeLogValue(0.5), makeLogValue(true)}, "ratio 0.5 flag true"},
        {"{} and {}", {makeLogValue(publicValue(std::string("one")))}, "one and {}"},
        {"no placeholder", {makeLogValue(publicValue("dropped"))}, "no placeholder"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.format);
        EXPECT_EQ(renderLogMessage(testCase.format, testCase.values), testCase.expected);
    }
}

TEST_F(LogTest, PrivateValuesReachNeitherTheFileNorTheTerminal)
{
    // The fixture sets no threshold for standard error, so this test has to set one before there
    // is terminal output to capture.
    store.setStandardErrorThreshold(LogLevel::debug);
    ::testing::internal::CaptureStderr();
    storage.error("clip {} from {}", std::string("correct horse battery staple"), publicValue("Notes"));
    std::string terminal = ::testing::internal::GetCapturedStderr();

    std::string file = fileText(folder / "Logs" / LogStore::fileName);
    // The second expectation gives the first its meaning: empty output would also lack the secret,
    // but it would not hold the rendered line.
    for (const std::string& output : {terminal, file}) {
        EXPECT_EQ(output.find("correct horse"), std::string::npos) << output;
        EXPECT_NE(output.find("clip <private> from Notes"), std::string::npos) << output;
    }
    EXPECT_NE(terminal.find("[storage] error:"), std::string::npos) << terminal;
}

TEST_F(LogTest, ReadsEntriesBackByCategoryLevelAndTime)
{
    storage.info("first");
    // Entries keep microseconds; compare at that precision.
    auto afterFirst = std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
    privacy.error("second");
    storage.error("third");
    // No file threshold is set in this test, so this relies on the store's own default, which lets
    // info through and stops debug.
    storage.debug("below the file threshold");

    EXPECT_EQ(messages(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(messages({.categories = {"storage"}}), (std::vector<std::string>{"first", "third"}));
    // The minimum level includes itself: error entries stay and the info entry goes.
    EXPECT_EQ(messages({.minimumLevel = LogLevel::error}), (std::vector<std::string>{"second", "third"}));
    // Both conditions must hold. Rounding the mark down matches the stored times: a mark at 10.7
    // and an entry at 10.9 microseconds both become 10, whereas an unrounded mark would make the
    // later entry look older.
    EXPECT_EQ(messages({.categories = {"privacy"}, .since = afterFirst}), (std::vector<std::string>{"second"}));

    auto entries = store.read({.categories = {"privacy"}});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].subsystem, "com.example.test");
    EXPECT_EQ(entries[0].level, LogLevel::error);
}

TEST_F(LogTest, DisabledLevelsAreNotEnabledAndNotWritten)
{
    store.setFileThreshold(LogLevel::error);
    EXPECT_FALSE(storage.isEnabled(LogLevel::notice));
    EXPECT_TRUE(storage.isEnabled(LogLevel::fault));
    storage.notice("dropped");
    storage.fault("kept");
    EXPECT_EQ(messages(), (std::vector<std::string>{"kept"}));

    // With neither a folder nor a standard error threshold there is nowhere left to write, so even
    // the highest level used here reports itself as disabled.
    store.setFolder(std::nullopt);
    EXPECT_FALSE(storage.isEnabled(LogLevel::fault));
}

TEST_F(LogTest, RotationKeepsTheFolderBoundedAndTheNewestEntries)
{
    constexpr std::size_t maximumBytes = 2000;
    // The 2 counts the older files kept beside the current one, hence three files and at most 6000
    // bytes below. 300 entries pass that once they average over 20 bytes, and the subsystem and
    // category alone are 23 characters.
    store.setRotation(maximumBytes, 2);
    for (int index = 0; index < 300; ++index)
        storage.info("entry {}", index);

    std::uintmax_t total = 0;
    std::size_t files = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder / "Logs")) {
        // This holds for the current file too, so a line that would cross the limit has to go into
        // a fresh file.
        EXPECT_LE(file.file_size(), maximumBytes);
        total += file.file_size();
        ++files;
    }
    EXPECT_EQ(files, 3u);
    EXPECT_LE(total, 3 * maximumBytes);

    auto kept = messages();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), "entry 299");
    EXPECT_LT(kept.size(), 300u);
    // Dropping the six characters of "entry " leaves the number. Steps of exactly one show that
    // only the oldest entries were lost and that reading crosses from file to file in order,
    // without gaps or repeats.
    for (std::size_t index = 1; index < kept.size(); ++index)
        EXPECT_EQ(std::stoi(kept[index].substr(6)), std::stoi(kept[index - 1].substr(6)) + 1);
}

TEST_F(LogTest, SignpostIntervalsPairBeginAndEndWithTheElapsedTime)
{
    Signposter signposter("com.example.test", "perf", store);
    {
        // Never ended by name: leaving the block ends it, which gives the last of the five
        // entries. Ingest was ended already and adds no second end when it is destroyed.
        auto launch = signposter.beginInterval("Launch");
        auto ingest = signposter.beginInterval("Ingest");
        ingest.end();
        auto replaced = signposter.beginInterval("Open");
        replaced.abandon();
    }
    auto entries = store.read({.categories = {"perf"}});
    ASSERT_EQ(entries.size(), 5u) << "an abandoned interval is begun and never ended";
    // Removes the lone begin mark of the abandoned interval, so that what remains must form
    // complete pairs.
    ASSERT_EQ(std::erase_if(entries, [](const LogEntry& entry) { return entry.signpost && entry.signpost->name == "Open"; }), 1u);
    // Intervals overlap, so neighbouring entries need not belong together; the id is what pairs a
    // begin with its end.
    std::map<std::uint64_t, std::vector<SignpostMark>> byID;
    for (const LogEntry& entry : entries) {
        ASSERT_TRUE(entry.signpost);
        byID[entry.signpost->id].push_back(*entry.signpost);
    }
    ASSERT_EQ(byID.size(), 2u);
    for (const auto& [id, marks] : byID) {
        ASSERT_EQ(marks.size(), 2u);
        EXPECT_EQ(marks[0].phase, SignpostPhase::begin);
        EXPECT_EQ(marks[1].phase, SignpostPhase::end);
        EXPECT_EQ(marks[0].name, marks[1].name);
        EXPECT_FALSE(marks[0].elapsed);
        ASSERT_TRUE(marks[1].elapsed);
        EXPECT_GE(*marks[1].elapsed, std::chrono::nanoseconds::zero());
    }
    // The order is Launch begin, Ingest begin, Ingest end, Launch end, so index 2 is the inner
    // interval ending first.
    EXPECT_EQ(entries[2].signpost->name, "Ingest");
}

TEST_F(LogTest, ConcurrentWritersNeverInterleaveLines)
{
    std::vector<std::thread> writers;
    for (int writer = 0; writer < 4; ++writer) {
        // The writer number is captured by value because the loop changes it while the threads
        // run. The long text is marked public so that it is written in full and makes each line
        // long.
        writers.emplace_back([this, writer] {
            for (int index = 0; index < 200; ++index)
                storage.info("writer {} entry {} {}", writer, index, publicValue(std::string(100, 'x')));
        });
    }
    for (auto& writer : writers)
        writer.join();
    // Four writers of 200 entries each make 800, read only after every thread has been joined.
    EXPECT_EQ(store.read({}).size(), 800u);
}

TEST_F(LogTest, AnUncreatableFolderIsReportedAndLeavesTheStoreUsable)
{
    // The temporary stream closes at the end of this statement, so the file exists before the next
    // line. A regular file in the middle of the path stops folder creation even for root, which
    // missing permissions would not.
    std::ofstream(folder / "file") << "not a folder";
    EXPECT_THROW(store.setFolder(folder / "file" / "Logs"), std::filesystem::filesystem_error);
    storage.error("no file, no crash");
    // The failed change also leaves the fixture's earlier folder unused: the error above is
    // neither written nor read back from there.
    EXPECT_TRUE(store.read({}).empty());
}

} // namespace
} // namespace tavlo
