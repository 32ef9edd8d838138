// The opened clip library: the connection pool of "Tavlo.sqlite" and the companions every
// repository shares, the clip-change broadcaster, the deleted-trace scrubber and the merger of the
// full-text index.
//
// The launch code opens the library once and hands the same TavloDatabase to every repository;
// all their SQL runs through its pool (one serialised writer, up to four snapshot readers). Every
// connection is prepared alike: the two SQL functions, then the PRAGMAs that make the file
// private (secure delete), fast (memory-mapped reads, in-memory temporaries) and small
// (incremental auto-vacuum, set on the writer before the first table exists).
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/Duration.h"
#include "Platform/Database/DatabaseFunction.h"
#include "Platform/Database/DatabasePool.h"
#include "TavloDomain/ClipChange.h"
#include "TavloStorage/ChangeBroadcaster.h"
#include "TavloStorage/DeletedTraceScrubber.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

class BackgroundBudget;
class BackupScrubber;
class FullTextMerger;
class RelevanceIndex;
struct TavloPaths;

// What the scrubber waits on and where its background work runs: the real clock and the shared
// thread pool in the application, a virtual clock and a manual executor in tests. The work no user
// waits for keeps within a processor-time budget of `budgetPerSecond` (BackgroundBudget) in the
// application; zero: no budget.
struct BackgroundScheduling {
    ContinuousClock& clock;
    Executor& executor;
    Duration budgetPerSecond = Duration::zero();

    static BackgroundScheduling standard();
};

class TavloDatabase {
public:
    static constexpr int maximumReaderCount = 4;

    // The library at the paths' database file, opened for reading and writing and migrated, its
    // deletions reaching the backups in the paths' backups folder.
    static std::shared_ptr<TavloDatabase> open(const TavloPaths& paths, BackgroundScheduling background = BackgroundScheduling::standard());
    // Opens the file (creating it unless read-only) and, unless read-only, applies every pending
    // migration. Throws DatabaseError when the file cannot be opened, is no database, a
    // connection cannot be prepared or a migration fails (earlier migrations stay applied).
    static std::shared_ptr<TavloDatabase> open(const std::filesystem::path& file, bool readOnly,
                                               BackgroundScheduling background = BackgroundScheduling::standard());

    // Wraps an opened pool with a new broadcaster and an idle scrubber.
    TavloDatabase(std::shared_ptr<DatabasePool> writer, BackgroundScheduling background);
    // Stops a running catch-up of the relevance sidecar at its next batch, so that quitting does
    // not wait minutes for a rebuild of a large library, and closes the pool that `open` opened
    // (DatabasePool::close): the work its threads hold has handed its continuations on when this
    // returns.
    ~TavloDatabase();
    TavloDatabase(const TavloDatabase&) = delete;
    TavloDatabase& operator=(const TavloDatabase&) = delete;

    DatabasePool& writer() const { return *writer_; }
    // The same pool for work that waits on the clock without keeping the library open.
    std::weak_ptr<DatabasePool> writerWhileOpen() const { return writer_; }

    // Replaces the library under every repository that holds it: closes its connections, runs
    // `whileClosed` (which moves the files: a repaired library in place of a damaged one, a
    // restored backup, or nothing, for a new empty library), opens and migrates the file found
    // then, has the relevance sidecar built again and publishes a reset of the clips, so that every
    // model reads the history afresh. Blocking; never on the pool's own threads. Throws what
    // `whileClosed`, the opening or the migration threw.
    void replaceFile(const std::function<void()>& whileClosed);
    ChangeBroadcaster<ClipChange>& clipChanges() { return clipChanges_; }
    DeletedTraceScrubber& traceScrubber() const { return *traceScrubber_; }
    FullTextMerger& fullTextMerger() const { return *fullTextMerger_; }
    // What background work of the library paces itself on.
    ContinuousClock& pacingClock() const { return pacingClock_; }
    // The budget that work no user waits for charges and waits on; null: none.
    BackgroundBudget* backgroundBudget() const { return backgroundBudget_.get(); }
    // What carries deletions to the kept backups of the library; null when the library was opened
    // by its file alone (it then has no backups of its own).
    BackupScrubber* backupScrubber() const { return backupScrubber_.get(); }
    // The relevance sidecar of a writable library, which follows every clip change; null when
    // the library is opened read-only.
    RelevanceIndex* relevanceIndex() const { return relevanceIndex_.get(); }

    // Whether the library is known to hold clips with keyed hashes, so that look-ups of equal
    // content must key their hashes too. Kept here, not in a repository, so that every repository
    // over this library learns it from every writer that stores keyed hashes (ingest, import,
    // edits, sealing) and from every look that finds some. Only "yes" is kept: after a "no" the
    // caller asks the library again, since another process may have stored some meanwhile.
    bool keyedHashesKnownToExist() const { return keyedHashesExist_.load(std::memory_order_acquire); }
    void noteKeyedHashesExist() { keyedHashesExist_.store(true, std::memory_order_release); }

    // True when the file is a readable library (it has a clip table) that passes SQLite's quick
    // check. Reads through one read-only connection of its own, without functions or PRAGMAs,
    // so it can judge a damaged file; never throws.
    static bool checkHealth(const std::filesystem::path& file) noexcept;
    // The part of that check that reads no page beyond the first: a library whose header is
    // SQLite's, whose file holds every page the header counts, and that has a clip table. Catches
    // a file that is no database or was cut short; never throws.
    static bool checkStructure(const std::filesystem::path& file) noexcept;

    // What SQLite's quick check reports on the connection: how many rows, and whether the report
    // is the single row "ok" of an intact file (otherwise each row names one problem).
    struct QuickCheck {
        std::int64_t rowCount = 0;
        bool passed = false;
    };
    static QuickCheck quickCheck(Connection& connection);

    // Run on every connection of the pool before its first use.
    static void prepareConnection(Connection& connection);

    // Runs `work` in a write transaction on the writer as writer().write() does, for a write far
    // larger than a copy's (a copied folder of many thousand files): the writer writes its dirty
    // pages out once they fill its cache, instead of holding them up to the limit that keeps an
    // ordinary copy's commit free of early writes. SQLite reads the limit as a transaction begins,
    // so it is set before and the ordinary one is back after, whether the work committed or not.
    template <typename Work> Task<DatabasePool::WorkResult<Work>> writeSpillingEarly(Work work)
    {
        return writer_->writeWithoutTransaction([work = std::move(work)](Connection& connection) mutable {
            const EarlySpilling spilling(connection);
            return connection.inTransaction(TransactionKind::write, work);
        });
    }

    // "tavlo_host(url)": the host of the URL in its lower-cased ASCII form (asciiDomainName: a host
    // written beyond ASCII or percent-encoded gives the same text as its "xn--" form) without one
    // leading "www.", or NULL.
    static const DatabaseFunction& hostFunction();
    // "tavlo_regexp(pattern, text)": 1 when the ICU pattern matches somewhere in the text,
    // ignoring case, else 0. A pattern that does not compile, or a match that runs out of time,
    // gives 0; so does a NULL or non-text argument.
    static const DatabaseFunction& regexpFunction();
    // The host extraction behind tavlo_host.
    static std::optional<std::string> host(std::string_view urlText);
    // How many compiled patterns the process-wide cache holds (at most 64).
    static std::size_t regexCacheCount();

private:
    class EarlySpilling {
    public:
        explicit EarlySpilling(Connection& writer);
        ~EarlySpilling();
        EarlySpilling(const EarlySpilling&) = delete;
        EarlySpilling& operator=(const EarlySpilling&) = delete;

    private:
        Connection& writer_;
    };

    std::shared_ptr<DatabasePool> writer_;
    ContinuousClock& pacingClock_;
    // Shared with the scrubber and the sidecar, whose pending work may outlive the library.
    std::shared_ptr<BackgroundBudget> backgroundBudget_;
    ChangeBroadcaster<ClipChange> clipChanges_;
    std::shared_ptr<DeletedTraceScrubber> traceScrubber_;
    std::shared_ptr<FullTextMerger> fullTextMerger_;
    std::shared_ptr<BackupScrubber> backupScrubber_;
    std::shared_ptr<RelevanceIndex> relevanceIndex_;
    std::atomic<bool> keyedHashesExist_ = false;
    // Opened by `open`, not handed in.
    bool ownsPool_ = false;
};

} // namespace tavlo
