/*
 * Tests SQL functions implemented as C++ callbacks. The first test registers one through the
 * pool's preparation hook and calls it from both a write and a read, while the others add
 * functions directly to a single connection. Together they check that the deterministic flag
 * decides whether a function may appear in an index, that argument and result types cross the
 * boundary unchanged, and that an exception thrown in a callback surfaces as a DatabaseError.
 */
#include "DatabaseTestSupport.h"

#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/DatabasePool.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace tavlo {
namespace {

using testing::queryInt64;
using testing::queryTexts;

// The text reversed; NULL for anything that is not text.
DatabaseFunction reverseFunction(bool deterministic)
{
    // The fields are the SQL name, the argument count, the deterministic flag and the callback.
    // The flag is a parameter so that the index test can register the same function both ways.
    return DatabaseFunction{"reverse_text", 1, deterministic, [](const FunctionArguments& arguments) -> DatabaseValue {
                                if (arguments[0].type() != DatabaseValueType::text)
                                    return nullptr;
                                // Copied into a string of its own because the reversal works in
                                // place. It swaps bytes, not characters, so the inputs here are
                                // plain ASCII.
                                std::string text(arguments[0].text());
                                std::reverse(text.begin(), text.end());
                                return text;
                            }};
}

TEST(DatabaseFunction, RegisteredByThePreparationItRunsOnTheWriterAndOnReaders)
{
    testing::TemporaryDirectory folder;
    DatabaseConfiguration configuration;
    // SQLite registers functions per connection, so each connection of the pool needs its own
    // registration. Adding the function to just one would leave the others unable to resolve the
    // name.
    configuration.prepareConnection = [](Connection& c) { c.addFunction(reverseFunction(true)); };
    auto pool = DatabasePool::open(folder / "library.sqlite", configuration);

    pool->blockingWrite([](Connection& c) {
        c.execute("CREATE TABLE t (v TEXT)");
        // Stores "cba". The read below reverses it again and gets "abc", so the function must have
        // worked on both sides.
        c.execute("INSERT INTO t (v) VALUES (reverse_text(?))", "abc");
    });
    EXPECT_EQ(pool->blockingRead([](Connection& c) { return queryTexts(c, "SELECT reverse_text(v) FROM t"); }),
              std::vector<std::string>{"abc"});
    // 12 arrives as an integer, not text, so the callback returns NULL and the IS NULL test yields
    // 1.
    EXPECT_EQ(pool->blockingRead([](Connection& c) { return queryInt64(c, "SELECT reverse_text(12) IS NULL"); }), 1);
}

TEST(DatabaseFunction, OnlyDeterministicFunctionsServeInIndexExpressions)
{
    for (const bool deterministic : {true, false}) {
        SCOPED_TRACE(deterministic ? "deterministic" : "not deterministic");
        // A new folder for each pass gives an empty database, so CREATE TABLE t doesn't collide
        // with the previous pass.
        testing::TemporaryDirectory folder;
        auto connection = Connection::open(folder / "test.sqlite", {});
        connection->addFunction(reverseFunction(deterministic));
        connection->execute("CREATE TABLE t (v TEXT)");
        try {
            // SQLite accepts only deterministic functions in an index, since stored entries must
            // match what a later call computes. Getting past this line is right only for the true
            // pass, and landing in the catch only for the false one.
            connection->execute("CREATE INDEX t_reversed ON t (reverse_text(v))");
            EXPECT_TRUE(deterministic);
        } catch (const DatabaseError& error) {
            EXPECT_FALSE(deterministic) << error.what();
        }
    }
}

TEST(DatabaseFunction, ArgumentsAndResultsKeepTheirTypesAndFailuresBecomeSQLErrors)
{
    testing::TemporaryDirectory folder;
    auto connection = Connection::open(folder / "test.sqlite", {});
    // Answers what it was given: type name, then the byte count of text and blobs.
    connection->addFunction(DatabaseFunction{"describe", 1, true, [](const FunctionArguments& arguments) -> DatabaseValue {
                                                 const FunctionArgument argument = arguments[0];
                                                 switch (argument.type()) {
                                                 case DatabaseValueType::null:
                                                     return std::string("null");
                                                 case DatabaseValueType::integer:
                                                     return "integer " + std::to_string(argument.int64());
                                                 case DatabaseValueType::real:
                                                     return "real " + std::to_string(argument.real());
                                                 case DatabaseValueType::text:
                                                     // The size is in bytes, not characters: 'héllo' has
                                                     // five letters, but é takes two bytes in UTF-8,
                                                     // giving "text 6".
                                                     return "text " + std::to_string(argument.text().size());
                                                 case DatabaseValueType::blob:
                                                     return "blob " + std::to_string(argument.blob().size());
                                                 }
                                                 // Reached only if type() yields something outside
                                                 // the five cases. It gives the lambda a return value
                                                 // on every path.
                                                 return nullptr;
                                             }});
    // Returns the value its argument names, to show each result type arrives as itself.
    connection->addFunction(DatabaseFunction{"make", 1, true, [](const FunctionArguments& arguments) -> DatabaseValue {
                                                 const std::string_view what = arguments[0].text();
                                                 if (what == "null")
                                                     return nullptr;
                                                 if (what == "integer")
                                                     return std::int64_t{7};
                                                 if (what == "real")
                                                     return 0.5;
                                                 // The empty text and empty blob must stay distinct
                                                 // from NULL, so typeof() has to answer "text" and
                                                 // "blob" for them.
                                                 if (what == "empty text")
                                                     return std::string();
                                                 if (what == "empty blob")
                                                     return std::vector<std::uint8_t>();
                                                 // Any other name ends here. The exception may not
                                                 // unwind through SQLite's C code, so it has to be
                                                 // caught around the callback and turned into an SQL
                                                 // error.
                                                 throw std::runtime_error("cannot make " + std::string(what));
                                             }});

    EXPECT_EQ(queryTexts(*connection,
                         "SELECT describe(NULL) UNION ALL SELECT describe(3) UNION ALL "
                         "SELECT describe('héllo') UNION ALL SELECT describe(x'0001')"),
              (std::vector<std::string>{"null", "integer 3", "text 6", "blob 2"}));
    // UNION ALL keeps one row per call in the order written, whereas plain UNION would remove
    // duplicates and could reorder the rows.
    EXPECT_EQ(queryTexts(*connection,
                         "SELECT typeof(make('null')) UNION ALL SELECT typeof(make('integer')) "
                         "UNION ALL SELECT typeof(make('real')) UNION ALL SELECT typeof(make('empty text')) "
                         "UNION ALL SELECT typeof(make('empty blob'))"),
              (std::vector<std::string>{"null", "integer", "real", "text", "blob"}));
    try {
        connection->execute("SELECT make('a table')");
        ADD_FAILURE() << "the function's failure was lost";
    } catch (const DatabaseError& error) {
        // 'a table' matches none of the names, so the callback throws "cannot make a table". The
        // exact comparison shows that the text arrives with nothing added.
        EXPECT_EQ(error.message(), "cannot make a table");
    }
}

} // namespace
} // namespace tavlo
