/*
 * Checks what a transaction on one connection promises: it commits when the work returns, rolls
 * back when it throws, runs callbacks only after a commit and refuses to nest. What was committed
 * is judged through a second, read-only connection, which cannot see rows that are still
 * uncommitted. The reference from child to parent is deferred, which gives the cases a way to let
 * the work succeed and the COMMIT fail.
 */
#include "DatabaseTestSupport.h"

#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabaseError.h"
#include "TestSupport/TemporaryDirectory.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace tavlo {
namespace {

using testing::queryInt64;

// Carries a number, so that a case can check the content of the error it catches as well as its
// type.
struct Refused {
    int reason;
};

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection->executeBatch(R"(
            CREATE TABLE parent (id INTEGER PRIMARY KEY);
            CREATE TABLE child (id INTEGER PRIMARY KEY,
                                parent_id INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED);
        )");
    }

    // Rows as another connection sees them: only what has been committed.
    std::int64_t committedChildren()
    {
        auto observer = Connection::open(folder / "test.sqlite", {.readOnly = true});
        return queryInt64(*observer, "SELECT count(*) FROM child");
    }

    testing::TemporaryDirectory folder;
    std::unique_ptr<Connection> connection = Connection::open(folder / "test.sqlite", {});
};

TEST_F(TransactionTest, CommitsWhenTheWorkReturnsAndRollsBackWhenItThrows)
{
    // The value returned by the work becomes the result of inTransaction. The child table is
    // empty, so the first row gets id 1.
    const int id = connection->inTransaction(TransactionKind::write, [](Connection& c) {
        EXPECT_TRUE(c.isInTransaction());
        c.execute("INSERT INTO parent (id) VALUES (1)");
        c.execute("INSERT INTO child (parent_id) VALUES (1)");
        return static_cast<int>(c.lastInsertRowID());
    });
    EXPECT_EQ(id, 1);
    EXPECT_FALSE(connection->isInTransaction());
    EXPECT_EQ(committedChildren(), 1);

    try {
        connection->inTransaction(TransactionKind::write, [](Connection& c) {
            // The insert is valid, as parent 1 exists, so nothing but the throw can undo it. The
            // count of committed children stays at 1.
            c.execute("INSERT INTO child (parent_id) VALUES (1)");
            throw Refused{7};
        });
        ADD_FAILURE() << "the error was swallowed";
    } catch (const Refused& refused) {
        EXPECT_EQ(refused.reason, 7); // the very error the work threw
    }
    EXPECT_FALSE(connection->isInTransaction());
    EXPECT_EQ(committedChildren(), 1);
}

TEST_F(TransactionTest, AfterCommitCallbacksRunOnceAfterACommitAndNeverAfterARollback)
{
    struct Case {
        const char* name;
        std::function<void(Connection&)> work;
        int expectedCalls;
    };
    // A NULL id lets SQLite pick the next free one, so the cases can share the table without
    // clashing.
    const std::vector<Case> cases = {
        {"committed", [](Connection& c) { c.execute("INSERT INTO parent (id) VALUES (NULL)"); }, 1},
        {"work throws",
         [](Connection& c) {
             c.execute("INSERT INTO parent (id) VALUES (NULL)");
             throw Refused{1};
         },
         0},
        // The deferred foreign key fails the COMMIT itself, after the work has returned.
        {"commit refused", [](Connection& c) { c.execute("INSERT INTO child (parent_id) VALUES (999)"); }, 0},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        int calls = 0;
        // No count can be -1, so a callback that saw no rows cannot be taken for one that did not
        // run.
        std::int64_t parentsSeenByCallback = -1;
        try {
            connection->inTransaction(TransactionKind::write, [&](Connection& c) {
                // Registered before the work, so it is already waiting when the work throws or the
                // commit is refused.
                c.afterCommit([&] {
                    ++calls;
                    // This connection sees the new parent only if the commit is complete by the
                    // time the callback runs.
                    auto observer = Connection::open(folder / "test.sqlite", {.readOnly = true});
                    parentsSeenByCallback = queryInt64(*observer, "SELECT count(*) FROM parent");
                });
                testCase.work(c);
            });
        } catch (const Refused&) {
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.extendedCode(), SQLITE_CONSTRAINT_FOREIGNKEY);
        }
        EXPECT_EQ(calls, testCase.expectedCalls);
        if (calls == 1) {
            EXPECT_EQ(parentsSeenByCallback, queryInt64(*connection, "SELECT count(*) FROM parent"));
        }
        // Matters most for the refused commit: SQLite leaves the transaction open when a deferred
        // reference fails it, so a rollback has to follow.
        EXPECT_FALSE(connection->isInTransaction());
    }

    // A callback from a rolled-back transaction does not linger into the next one.
    int laterCalls = 0;
    // The work does nothing but register, and even a transaction without changes runs its
    // callback.
    connection->inTransaction(TransactionKind::write, [&](Connection& c) { c.afterCommit([&] { ++laterCalls; }); });
    EXPECT_EQ(laterCalls, 1);
}

TEST_F(TransactionTest, AfterCommitAndNestingNeedTheTransactionsOwnRules)
{
    EXPECT_THROW(connection->afterCommit([] {}), std::logic_error);
    connection->inTransaction(TransactionKind::write, [](Connection& c) {
        // The refusal is caught inside the outer work, so that work returns normally and its own
        // transaction ends as usual.
        EXPECT_THROW(c.inTransaction(TransactionKind::write, [](Connection&) {}), std::logic_error);
    });
    EXPECT_FALSE(connection->isInTransaction());
}

// Traces of slow writes tell a transaction that outgrew the page cache by its spilled pages.
TEST_F(TransactionTest, TheCommitCostCountsThePagesSpilledByItsOwnTransaction)
{
    // Twenty pages of the default 4096 bytes hold about 80 KB, so a blob of a million bytes cannot
    // stay in the cache and changed pages must be written out before the commit.
    connection->execute("PRAGMA cache_size = 20");
    connection->inTransaction(TransactionKind::write,
                              [](Connection& c) { c.execute("CREATE TABLE filler AS SELECT randomblob(1000000) AS data"); });
    EXPECT_GT(connection->lastCommitCost().spilledPages, 0);

    // One small row fits well within twenty pages and spills none, so a total kept over the
    // connection's life would show up here as a number above 0.
    connection->inTransaction(TransactionKind::write, [](Connection& c) { c.execute("INSERT INTO parent (id) VALUES (1000)"); });
    EXPECT_EQ(connection->lastCommitCost().spilledPages, 0) << "earlier spills are not counted again";
}

} // namespace
} // namespace tavlo
