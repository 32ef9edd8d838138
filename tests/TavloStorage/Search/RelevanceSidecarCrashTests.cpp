// A process killed (SIGKILL) while it ingests clips and its relevance sidecar follows them: the
// restarted library pages exactly as the FTS5 statement does, before and after its catch-up.
//
// The ingesting process is this test program again, running RelevanceSidecarCrash.IngestUntilKilled
// with the library named in its environment; it reports each commit on standard output.
#include "TestSupport/RunProcess.h"
#include "TestSupport/TemporaryDirectory.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabasePool.h"
#include "TavloDomain/SearchQuery.h"
#include "TavloStorage/BlobStore.h"
#include "TavloStorage/ClipSearchDocument.h"
#include "TavloStorage/FullTextQuery.h"
#include "TavloStorage/RelevanceIndex.h"
#include "TavloStorage/SearchRepository.h"
#include "TavloStorage/TavloDatabase.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavlo::testing {
namespace {

// Runs the test program a second time as a child that ingests clips without end, kills it in the
// middle of its work and reopens the library it left. The two processes share the library file,
// named in this environment variable, and a pipe on which the child reports each finished commit.
// The parent then fetches the same pages with and without the sidecar and expects equal results,
// first with the catch-up still waiting in a manual executor and again after it has run.
constexpr const char* libraryVariable = "TAVLO_RELEVANCE_CRASH_LIBRARY";
constexpr std::int64_t clipsPerCommit = 25;
// At 25 clips each, at least 1000 clips are stored; the child may get further before the signal
// reaches it.
constexpr int commitsBeforeKill = 40;

// Gives three to nine words that depend on the index alone. Index 1 gives four words at positions
// 7, 2, 3 and 2: "sigma gamma delta gamma".
std::string crashText(std::int64_t index)
{
    static const char* const words[] = {"alpha", "beta", "gamma", "delta", "alphabet", "omega", "kappa", "sigma"};
    std::string text;
    for (std::int64_t word = 0; word < 3 + index % 7; ++word)
        text.append(words[(index * 7 + word * word * 3) % 8]).append(" ");
    return text;
}

// Stores clip `index` with its search row; every ninth commit also removes and lifts some.
void ingestOne(Connection& connection, const BlobStore& blobs, std::int64_t index)
{
    const std::string text = crashText(index);
    // The zeros pad even a one-digit index to 17 characters, so 16 bytes can always be taken. The
    // dash after the number keeps clip 1 apart from clip 10.
    const std::string uuid = "clip-" + std::to_string(index) + "-0000000000";
    // recency_seq is index + 1 and so unique and rising. Every third clip is a link, which gives
    // the filtered pages something to find.
    connection.execute("INSERT INTO clip (uuid, kind, preview_text, text_length, content_hash, byte_size, created_at, last_used_at,"
                       " modified_at, recency_seq) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       std::vector<std::uint8_t>(uuid.begin(), uuid.begin() + 16), index % 3 == 0 ? "link" : "text", text,
                       static_cast<std::int64_t>(text.size()), std::vector<std::uint8_t>(uuid.begin(), uuid.begin() + 16),
                       static_cast<std::int64_t>(text.size()), index, index, index, index + 1);
    // Must directly follow the insert, as lastInsertRowID would change with another one.
    writeSearchDocument(connection, connection.lastInsertRowID(), blobs, text);
    // Matches 4, 13, 22 and so on. The first two find nothing old enough; at 22 the limit is 2, so
    // clip 0 with recency_seq 1 is removed.
    if (index % 9 == 4) {
        Statement older =
            connection.query("SELECT id, recency_seq FROM clip WHERE deleted_at IS NULL AND recency_seq < ? LIMIT 1", index - 20);
        if (older.step()) {
            const std::int64_t id = older.int64(0);
            const std::int64_t recencySeq = older.int64(1);
            // The search row is found by recency_seq and taken out, while the clip row stays and
            // is only marked deleted, so it is not picked again.
            removeSearchDocument(connection, recencySeq);
            connection.execute("UPDATE clip SET deleted_at = 1 WHERE id = ?", id);
        }
    }
}

// In an ordinary run the variable is not set and the test skips itself. In the child the loop has
// no exit and ends only by the kill.
TEST(RelevanceSidecarCrash, IngestUntilKilled)
{
    const char* library = std::getenv(libraryVariable);
    if (!library)
        GTEST_SKIP() << "runs only as the child of KilledIngestPagesAsTheStatement";
    const std::shared_ptr<TavloDatabase> database = TavloDatabase::open(library, false);
    const BlobStore blobs(std::filesystem::path(library).parent_path() / "Blobs");
    for (std::int64_t commit = 0;; ++commit) {
        database->writer().blockingWrite([&](Connection& connection) {
            for (std::int64_t index = commit * clipsPerCommit; index < (commit + 1) * clipsPerCommit; ++index)
                ingestOne(connection, blobs, index);
        });
        // Asked for after each commit, so the sidecar can be writing while later clips arrive and
        // the kill can interrupt it.
        database->relevanceIndex()->requestCatchUp();
        std::printf("committed %lld\n", static_cast<long long>(commit));
        // Standard output is a pipe here and so fully buffered; without the flush the parent would
        // see the reports late and in bulk.
        std::fflush(stdout);
    }
}

class RelevanceSidecarCrashTest : public ::testing::Test {
protected:
    // Starts the ingesting child and kills it once it has committed `commitsBeforeKill` times.
    void ingestAndKill()
    {
        int output[2];
        ASSERT_EQ(pipe(output), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        const std::vector<std::string> environment = environmentWith({{libraryVariable, file.string()}});
        std::vector<char*> environmentPointers;
        for (const std::string& entry : environment)
            environmentPointers.push_back(const_cast<char*>(entry.c_str()));
        environmentPointers.push_back(nullptr);
        // On Linux this link names the running program, so the child is the same build of the
        // tests.
        std::string program = "/proc/self/exe";
        std::string filter = "--gtest_filter=RelevanceSidecarCrash.IngestUntilKilled";
        char* arguments[] = {program.data(), filter.data(), nullptr};
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environmentPointers.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its own write end, or fgets would never see the end of the pipe
        // if the child died early.
        close(output[1]);

        FILE* reports = fdopen(output[0], "r");
        int commits = 0;
        char line[256];
        while (commits < commitsBeforeKill && std::fgets(line, sizeof line, reports)) {
            // The child's test runner prints lines of its own, which must not count as commits.
            if (std::string_view(line).starts_with("committed "))
                ++commits;
        }
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that nobody else has the library open when it
        // is reopened.
        waitpid(child, &status, 0);
        // Closed only after the kill: a child writing to a closed pipe could die of SIGPIPE
        // instead, and the signal check below would fail.
        std::fclose(reports);
        ASSERT_EQ(commits, commitsBeforeKill) << "the ingesting process ended early";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    // A null sidecar leaves the ranking to the FTS5 statement, which gives the expected order.
    std::vector<ClipID> page(const std::string& text, std::int64_t pageNumber, bool linksOnly, RelevanceIndex* sidecar)
    {
        SearchQuery query{.text = text,
                          .filters = {},
                          .scope = SearchScope(SearchScope::Case::history),
                          .limit = 20,
                          .cursor = std::nullopt,
                          .sort = SearchSort::relevance,
                          .scopeSort = std::nullopt};
        // The cursor is an offset in rows of 20, so page 3 starts at 40.
        if (pageNumber > 1)
            query.cursor = SearchCursor{(pageNumber - 1) * 20};
        if (linksOnly)
            query.filters.push_back(SearchFilter::kinds({ContentKind::link}));
        return database->writer().blockingRead([&](Connection& connection) {
            std::vector<ClipID> ids;
            for (const ClipSummary& item : SearchRepository::fetchPage(connection, query, Timestamp(0), sidecar).items)
                ids.push_back(item.id);
            return ids;
        });
    }

    void expectStatementPages()
    {
        RelevanceIndex* sidecar = database->relevanceIndex();
        for (const auto& [text, pageNumber, linksOnly] : std::vector<std::tuple<std::string, std::int64_t, bool>>{
                 {"alpha", 1, false}, {"alpha", 10, false}, {"beta gamma", 1, false}, {"alpha", 3, true}, {"sigma", 10, false}}) {
            SCOPED_TRACE(text + " page " + std::to_string(pageNumber));
            const std::vector<ClipID> expected = page(text, pageNumber, linksOnly, nullptr);
            // Two empty pages would be equal and prove nothing. Page 10 needs more than 180
            // matches.
            EXPECT_FALSE(expected.empty());
            EXPECT_EQ(page(text, pageNumber, linksOnly, sidecar), expected);
        }
    }

    // rank gives no value when the sidecar cannot answer.
    bool sidecarAnswers()
    {
        const std::string match = *FullTextQuery("alpha").match;
        return database->writer().blockingRead(
            [&](Connection& connection) { return database->relevanceIndex()->rank(connection, match, 1).has_value(); });
    }

    // The order of these members matters: file is built from folder, and database comes last so
    // that it is destroyed before the clock and executor it was opened with.
    TemporaryDirectory folder;
    std::filesystem::path file = folder.path() / "Tavlo.sqlite";
    VirtualClock clock;
    ManualExecutor executor;
    std::shared_ptr<TavloDatabase> database;
};

TEST_F(RelevanceSidecarCrashTest, KilledIngestPagesAsTheStatement)
{
    ingestAndKill();
    // With the manual executor the catch-up waits, so the first comparison meets the sidecar as
    // the kill left it.
    database = TavloDatabase::open(file, false, BackgroundScheduling{clock, executor});
    expectStatementPages();
    executor.runUntilIdle();
    // Makes sure that the second comparison really tests the sidecar's own ranking.
    EXPECT_TRUE(sidecarAnswers());
    expectStatementPages();
    database.reset();
}

} // namespace
} // namespace tavlo::testing
