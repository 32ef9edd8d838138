// Finding and counting another clipboard manager's store, over SQLite files made by the test: a
// real count, and every kind of file that must answer without a count (and without hanging).
#include "Platform/Database/Connection.h"
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace tavlo {
namespace {

// Builds small SQLite stores in a temporary folder and asks the model to count or report them. The
// model gets the test's own main queue for both of its executors, so run() can drive a detection
// to its end.
class DataTransferDetectionTest : public testing::AppCoreTest {
protected:
    // The connection is not kept beyond this statement, so the schema is written before the path
    // is handed to the code that reads the store.
    std::filesystem::path storeWith(const std::string& name, const std::string& schema)
    {
        const std::filesystem::path path = folder.path() / name;
        Connection::open(path, ConnectionOptions{})->executeBatch(schema);
        return path;
    }

    testing::TemporaryDirectory folder;
    std::shared_ptr<DataTransferModel> model = DataTransferModel::make(main, main);
};

TEST_F(DataTransferDetectionTest, CountsTheHistoryRowsOfARealTableOnly)
{
    // Three rows, one with a NULL application: the expected 3 is a count of rows, not of filled-in
    // values.
    const std::filesystem::path history = storeWith("history.sqlite", R"(
        CREATE TABLE ZHISTORYITEM (Z_PK INTEGER PRIMARY KEY, ZAPPLICATION TEXT);
        INSERT INTO ZHISTORYITEM (ZAPPLICATION) VALUES ('a'), ('b'), (NULL);)");
    // SQLite matches table names without regard to case, so this table is found. Being empty it
    // counts 0, which must stay distinct from no answer.
    const std::filesystem::path lowerCase = storeWith("lower.sqlite", "CREATE TABLE zhistoryitem (Z_PK INTEGER PRIMARY KEY);");
    const std::filesystem::path otherTable = storeWith("other.sqlite", "CREATE TABLE ZITEM (Z_PK INTEGER PRIMARY KEY);");
    // The view has the right name but its recursion has no end, so counting its rows would never
    // return. Creating it is harmless because SQLite only stores the definition.
    const std::filesystem::path endlessView = storeWith("view.sqlite", R"(
        CREATE VIEW ZHISTORYITEM AS
            WITH RECURSIVE counter(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM counter) SELECT n FROM counter;)");
    const std::filesystem::path text = folder.path() / "notes.txt";
    std::ofstream(text) << "not a database at all, just some words that go on for a while\n";

    struct Case {
        std::filesystem::path store;
        std::optional<std::int64_t> count;
    };
    // The last two stores are a path where no file exists and the temporary folder itself, which
    // exists but is not a file.
    for (const Case& each :
         {Case{history, 3}, Case{lowerCase, 0}, Case{otherTable, std::nullopt}, Case{endlessView, std::nullopt}, Case{text, std::nullopt},
          Case{folder.path() / "missing.sqlite", std::nullopt}, Case{folder.path(), std::nullopt}}) {
        SCOPED_TRACE(each.store.filename().string());
        // A steady clock keeps a change of the system time from disturbing the limit.
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(DataTransferModel::historyItemCount(each.store), each.count);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing.sqlite")) << "a read-only open creates nothing";
}

TEST_F(DataTransferDetectionTest, DetectionReportsTheFoundStoreWithItsCountOrNothing)
{
    const std::filesystem::path found = storeWith("Storage.sqlite",
                                                  "CREATE TABLE ZHISTORYITEM (Z_PK INTEGER PRIMARY KEY);"
                                                  "INSERT INTO ZHISTORYITEM DEFAULT VALUES;");
    const std::filesystem::path broken = storeWith("Broken.sqlite", "CREATE TABLE ZOTHER (Z_PK INTEGER PRIMARY KEY);");

    // Replacing the lookup keeps the test away from the real home folder; the counting behind it
    // still runs on a real file.
    model->detectMaccy = [&] { return std::optional(found); };
    EXPECT_EQ(run(model->detectSources()), (std::vector<DataTransferModel::DetectedSource>{{"Maccy", found, 1}}));
    model->detectMaccy = [&] { return std::optional(broken); };
    // A store that is found but cannot be counted is still reported, with no count. Only a lookup
    // that finds nothing gives an empty list.
    EXPECT_EQ(run(model->detectSources()), (std::vector<DataTransferModel::DetectedSource>{{"Maccy", broken, std::nullopt}}));
    model->detectMaccy = [] { return std::optional<std::filesystem::path>(); };
    EXPECT_TRUE(run(model->detectSources()).empty());
}

TEST_F(DataTransferDetectionTest, TheStoreIsLookedForInTheSandboxFirstThenInApplicationSupport)
{
    const char* savedHome = std::getenv("HOME");
    // The value is copied because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::optional<std::string> restored = savedHome ? std::optional<std::string>(savedHome) : std::nullopt;
    setenv("HOME", folder.path().c_str(), 1);
    const std::filesystem::path sandboxed =
        folder.path() / "Library/Containers/org.qarbex.Maccy/Data/Library/Application Support/Maccy/Storage.sqlite";
    const std::filesystem::path plain = folder.path() / "Library/Application Support/Maccy/Storage.sqlite";

    // The three answers are collected first and compared only after HOME is back. The files appear
    // step by step: none, then the plain one, then both, which shows that the sandboxed path wins.
    const std::optional<std::filesystem::path> none = DataTransferModel::locateMaccyStore();
    std::filesystem::create_directories(plain.parent_path());
    // An empty file is enough, since the lookup goes by the path and does not need a readable
    // database.
    std::ofstream(plain) << "";
    const std::optional<std::filesystem::path> plainOnly = DataTransferModel::locateMaccyStore();
    std::filesystem::create_directories(sandboxed.parent_path());
    std::ofstream(sandboxed) << "";
    const std::optional<std::filesystem::path> both = DataTransferModel::locateMaccyStore();
    // A HOME that was not set before must be unset again; setting it to an empty string would
    // leave a different environment.
    if (restored)
        setenv("HOME", restored->c_str(), 1);
    else
        unsetenv("HOME");

    EXPECT_EQ(none, std::nullopt);
    EXPECT_EQ(plainOnly, plain);
    EXPECT_EQ(both, sandboxed);
}

} // namespace
} // namespace tavlo
