/*
 * Keeps a Xapian database in a folder beside the library in step with the library's log of search
 * changes, and ranks relevance pages from it. A catch-up applies logged rows in batches, commits
 * each batch with its mark, the seq of its last row, and then prunes the log. A sidecar whose mark
 * cannot be followed is rebuilt from the library in slices, and one that owes a compaction is
 * rewritten in slices; the finished folder then takes the old one's place. A page uses the sidecar
 * when its mark equals the change position of the page's own connection. catchingUp_ guards the
 * writer and the folder, reading_ the readers and lengths; where rebuilding_ and catchingUp_ are
 * held together, rebuilding_ is taken first.
 */
#include "TavloStorage/RelevanceIndex.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/DatabasePool.h"
#include "Platform/Database/LimitClause.h"
#include "Platform/Files/DurableFile.h"
#include "TavloStorage/BackgroundBudget.h"
#include "TavloStorage/DeferredRequest.h"
#include "TavloStorage/FullTextTokenizer.h"
#include "TavloStorage/RelevanceRebuild.h"
#include "TavloStorage/RelevanceRewrite.h"
#include "TavloStorage/RelevanceTerms.h"
#include "TavloSupport/Log.h"

#include <xapian.h>

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavlo {

namespace {

using RelevanceTerms::keptTerm;
using RelevanceTerms::keptTokenBytes;
using RelevanceTerms::markKey;
using RelevanceTerms::paddingTerm;

// Log rows applied per sidecar commit.
constexpr std::int64_t logBatch = 4096;

// Gives the seq of the last log row the sidecar has applied. Xapian returns an empty string for
// metadata that was not set, so -1 tells a newly created sidecar from one that stands at mark 0 of
// a library without changes.
std::int64_t markOf(const Xapian::Database& sidecar)
{
    const std::string mark = sidecar.get_metadata(markKey);
    return mark.empty() ? -1 : std::stoll(mark);
}

// Decodes one of SQLite's variable-length integers at `at`, moving past it.
std::int64_t readVarint(const std::vector<std::uint8_t>& bytes, std::size_t& at)
{
    std::uint64_t value = 0;
    // The first eight bytes carry seven bits, highest first, with the top bit saying that more
    // follow; a ninth gives all of its eight, 64 bits together. The bytes 0x81 0x00 give 1, then 1
    // * 128 + 0 = 128. Input that ends early yields what was gathered so far.
    for (int index = 0; index < 9 && at < bytes.size(); ++index) {
        const std::uint8_t byte = bytes[at++];
        if (index == 8)
            return static_cast<std::int64_t>((value << 8) | byte);
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80))
            break;
    }
    return static_cast<std::int64_t>(value);
}

// The row count and the token total of both columns, from the full-text table's statistics
// record, which bm25 reads too.
RelevanceRanking::Totals fullTextTotals(Connection& connection)
{
    Statement record = connection.query("SELECT block FROM clip_search_data WHERE id = 1");
    RelevanceRanking::Totals totals;
    if (!record.step())
        return totals;
    const std::vector<std::uint8_t> bytes = record.blob(0);
    std::size_t at = 0;
    totals.rowCount = readVarint(bytes, at);
    // The first number is the row count and what follows is one token total per column. The bytes
    // 3, 10, 4 therefore give 3 rows and 14 tokens.
    while (at < bytes.size())
        totals.tokenCount += readVarint(bytes, at);
    return totals;
}

} // namespace

// Builds the index and, where there is a clock, the deferred request that gathers catch-ups after
// writes. That request is made here and not in the constructor because its callback needs a weak
// pointer to a finished shared object. A strong one would form a cycle, as the index owns the
// request, and the index would not be destroyed.
std::shared_ptr<RelevanceIndex> RelevanceIndex::make(std::shared_ptr<DatabasePool> pool, std::filesystem::path folder, Executor& executor,
                                                     ContinuousClock* pacingClock, std::uint32_t rowsPerBlock,
                                                     std::shared_ptr<BackgroundBudget> budget)
{
    std::shared_ptr<RelevanceIndex> index(
        new RelevanceIndex(std::move(pool), std::move(folder), executor, pacingClock, rowsPerBlock, std::move(budget)));
    if (pacingClock) {
        index->catchUpAfterWrites_ =
            DeferredRequest::make(*pacingClock, {catchUpQuiet, catchUpMaximumLag}, [weak = std::weak_ptr<RelevanceIndex>(index)] {
                if (const std::shared_ptr<RelevanceIndex> self = weak.lock())
                    self->requestCatchUp();
            });
    }
    return index;
}

RelevanceIndex::RelevanceIndex(std::shared_ptr<DatabasePool> pool, std::filesystem::path folder, Executor& executor,
                               ContinuousClock* pacingClock, std::uint32_t rowsPerBlock, std::shared_ptr<BackgroundBudget> budget)
    : pool_(std::move(pool)), folder_(std::move(folder)), executor_(executor), pacingClock_(pacingClock), budget_(std::move(budget)),
      tokenizer_(std::make_unique<FullTextTokenizer>()), unflushed_(folder_), blockBounds_(rowsPerBlock)
{
    // The writer commits without syncing, so a machine that stopped before a flush may have left
    // files that do not fit together. The folder is removed before anything opens it; the next
    // catch-up then finds no mark and starts a rebuild.
    if (!unflushed_.mayHaveLostCommits())
        return;
    Log::logger(Log::Category::storage).notice("The relevance index was not flushed before the machine stopped; it is built again");
    try {
        removeSidecar();
    } catch (const std::filesystem::filesystem_error& error) {
        Log::logger(Log::Category::storage).error("The relevance index could not be removed to be built again: {}", error.what());
    }
}

RelevanceIndex::~RelevanceIndex()
{
    // Nothing runs in the sidecar's turn any more: every job holds the index.
    try {
        // Closed before the flush, because closing a writer can still write to the folder and the
        // flush has to cover that. Failures are logged, since a destructor must not throw.
        writer_.reset();
        unflushed_.flush();
    } catch (const Xapian::Error& error) {
        Log::logger(Log::Category::storage).notice("The relevance index did not close cleanly: {}", error.get_description());
    } catch (const std::filesystem::filesystem_error& error) {
        Log::logger(Log::Category::storage).notice("The relevance index was not flushed as the library closed: {}", error.what());
    }
}

// Adds to the file name without a separator, so the folder lies beside the library: "clips.db"
// gives "clips.db-relevance".
std::filesystem::path RelevanceIndex::folderFor(const std::filesystem::path& libraryFile)
{
    return std::filesystem::path(libraryFile).concat("-relevance");
}

// Reads SQLite's own record of the highest seq handed out, which outlives the deleted log rows.
// After rows 1 to 50 were logged and pruned the log is empty, yet this still gives 50, which a
// caught-up sidecar's mark can be compared with. Without a logged change it is 0.
std::int64_t RelevanceIndex::changePosition(Connection& connection)
{
    Statement row = connection.query("SELECT seq FROM sqlite_sequence WHERE name = 'clip_search_change'");
    return row.step() ? row.int64(0) : 0;
}

void RelevanceIndex::libraryReplaced()
{
    // Dropped first: a rebuild that went on would put a folder made from the replaced library in
    // place after the removal below.
    dropRebuild();
    {
        const std::lock_guard turn(catchingUp_);
        try {
            removeSidecar();
        } catch (const std::filesystem::filesystem_error& error) {
            // The next catch-up meets what is left and builds the sidecar again.
            Log::logger(Log::Category::storage).notice("The relevance index of the replaced library is not all gone: {}", error.what());
        }
    }
    requestCatchUp();
}

// Sets a flag and waits for nothing. Running work notices it between log batches and between
// slices, and requests made from now on return at once.
void RelevanceIndex::stop()
{
    stopped_.store(true);
}

// A scrub passes false, so that it runs through even while the index is being stopped.
void RelevanceIndex::throwIfStopped(bool stoppable) const
{
    if (stoppable && stopped_.load())
        throw Stopped{};
}

// Runs `work` while no readLibrary() has a snapshot open. It waits for a running read at most the
// longest slice; false means that `work` was not run and the caller has to try again later.
bool RelevanceIndex::withReadsHeldOff(const std::function<void()>& work)
{
    const std::unique_lock reading(readingLibrary_, BackgroundPacing::longestSlice.chrono());
    if (!reading.owns_lock())
        return false;
    work();
    return true;
}

void RelevanceIndex::readLibrary(const LibraryWork& work)
{
    // Taken before the read's snapshot begins and let go after it ends, so that no snapshot of
    // the sidecar's overlaps an emptying of the log.
    const std::lock_guard reading(readingLibrary_);
    pool_->blockingRead(work);
}

void RelevanceIndex::requestCatchUp()
{
    if (stopped_.load())
        return;
    // A catch-up queued or running sees this request: a job per commit waiting for its turn
    // would take every thread of the shared executor.
    if (catchUpRequests_.fetch_add(1) > 0)
        return;
    // Holds the index weakly, so a job still waiting in the executor does not keep a closed index
    // alive.
    executor_.execute([weak = weak_from_this()] {
        if (const std::shared_ptr<RelevanceIndex> self = weak.lock())
            self->catchUpWhileRequested();
    });
}

void RelevanceIndex::requestCatchUpAfterWrite()
{
    if (stopped_.load())
        return;
    if (catchUpAfterWrites_)
        catchUpAfterWrites_->request();
    else
        requestCatchUp();
}

// Runs catch-ups until no request is unanswered. The count of requests doubles as the sign that a
// job is active, so what was answered is subtracted only after the work. Stopping leaves the count
// above zero, which starts no job, as requests return early by then.
void RelevanceIndex::catchUpWhileRequested()
{
    std::int64_t answered = catchUpRequests_.load();
    for (;;) {
        catchUp(Pacing::paced);
        if (stopped_.load())
            return;
        // A scrub owed while a rebuild is underway waits for it to be put in place.
        if (!rebuildUnderway_.load() && scrubOwed_.exchange(false))
            scrubOwedTraces();
        // Starting with a count of 1, two requests during the catch-up make it 3; subtracting 1
        // returns 3, so 2 arrived meanwhile and another round answers both. Reaching zero and
        // ending are one atomic step, so a request arriving just after it starts a job of its own.
        const std::int64_t arrivedMeanwhile = catchUpRequests_.fetch_sub(answered) - answered;
        if (arrivedMeanwhile == 0) {
            flushWhenQuiet();
            return;
        }
        answered = arrivedMeanwhile;
    }
}

void RelevanceIndex::flushWhenQuiet()
{
    if (!pacingClock_) {
        flushInTurn();
        return;
    }
    // The order matters: with nothing to flush the flag stays untouched, and where it was set
    // already a timer is pending, so a second one is not started.
    if (commits_.load() == flushedCommits_.load() || flushScheduled_.exchange(true))
        return;
    scheduleFlushAfter(commits_.load());
}

// The clock's callback only hands the flush to the executor, so disk work does not run in the
// clock's own turn. Both steps hold the index weakly.
void RelevanceIndex::scheduleFlushAfter(std::uint64_t commits)
{
    pacingClock_->scheduleAt(pacingClock_->now() + flushDelay, [weak = weak_from_this(), commits] {
        if (const std::shared_ptr<RelevanceIndex> self = weak.lock())
            self->executor_.execute([weak, commits] {
                if (const std::shared_ptr<RelevanceIndex> index = weak.lock())
                    index->flushIfQuietSince(commits);
            });
    });
}

// Flushes once a whole delay has passed without a commit. Scheduled at commit 7 and finding 9, it
// waits another delay with 9 as the new number, and the flag stays set through that wait.
void RelevanceIndex::flushIfQuietSince(std::uint64_t commits)
{
    const std::uint64_t latest = commits_.load();
    if (latest != commits) {
        scheduleFlushAfter(latest);
        return;
    }
    // Cleared before the flush, so that a commit landing while it runs can schedule the next one.
    flushScheduled_.store(false);
    flushInTurn();
}

void RelevanceIndex::flushInTurn()
{
    const std::lock_guard turn(catchingUp_);
    try {
        unflushed_.flush();
        // Commits happen in the same turn, so the number read here is just what was flushed. A
        // flush that throws skips this line, and the difference between the two counts lets a
        // later catch-up try again.
        flushedCommits_.store(commits_.load());
    } catch (const std::filesystem::filesystem_error& error) {
        Log::logger(Log::Category::storage).notice("The relevance index stays unflushed until its next commit: {}", error.what());
    }
}

// The blocking form: a rebuild or rewrite that is owed runs to its end on the calling thread, and
// the flush follows without a delay.
void RelevanceIndex::catchUp()
{
    catchUp(Pacing::none);
    flushInTurn();
}

void RelevanceIndex::catchUp(Pacing pacing)
{
    // A rebuild underway leaves nothing to catch up until it is in place; its end asks again.
    if (pacing == Pacing::paced ? rebuildUnderway_.load() : advanceRebuild(std::nullopt, true) == RebuildProgress::ended)
        return;
    std::optional<std::int64_t> mark = bringUpToDateInTurn(pacing);
    // No mark can mean that another process holds the sidecar, that the index was stopped, or that
    // the sidecar cannot follow the log. Only the last calls for a rebuild.
    if (!mark && !lockedElsewhere_ && !stopped_.load()) {
        startRebuild();
        if (pacing == Pacing::paced) {
            // The first slice is queued at once and the later ones queue themselves. The rebuild's
            // end requests the catch-up that does the rest of this function.
            queueRebuildSlice(rebuildSerial_.load(), Duration::zero());
            return;
        }
        if (advanceRebuild(std::nullopt, true) != RebuildProgress::done)
            return;
        // The rebuilt sidecar stands at the mark of its own reading of the library; this applies
        // what was logged since.
        mark = bringUpToDateInTurn(pacing);
    }
    if (!mark)
        return;
    // Pruned outside the turn: a scrub holds the writer while it waits for the turn.
    try {
        pool_->blockingWrite([&](Connection& connection) { pruneLog(connection, *mark); });
    } catch (const DatabaseError& error) {
        Log::logger(Log::Category::storage).notice("The applied relevance changes stay logged until the next catch-up: {}", error.what());
    }
    // Reads the lengths now, in the background where the catch-up is, so that the next page finds
    // them ready.
    prepareLengths();
}

std::optional<std::int64_t> RelevanceIndex::bringUpToDateInTurn(Pacing pacing)
{
    const std::lock_guard turn(catchingUp_);
    // Reset per attempt, so that catchUp() does not take an earlier attempt's lock for this one's.
    lockedElsewhere_ = false;
    try {
        std::optional<std::int64_t> mark = bringUpToDate([this](const LibraryWork& work) { readLibrary(work); }, true);
        // A rewrite copies from the writer, so it starts only from a sidecar that has just been
        // brought up to date, and within the same turn.
        if (mark)
            rewriteIfOwed(pacing);
        return mark;
    } catch (const Stopped&) {
        // What was applied is committed with its mark; the log stays for the next opening.
        return std::nullopt;
    }
}

void RelevanceIndex::startRebuild()
{
    {
        // The sidecar in use cannot follow the library; its readers find its mark wrong meanwhile.
        const std::lock_guard turn(catchingUp_);
        dropWriter();
    }
    // Taken after the turn above is let go: advanceRebuild() holds this lock when it asks for the
    // turn, so holding both here in the opposite order could deadlock.
    const std::lock_guard rebuilding(rebuilding_);
    if (rebuild_)
        return;
    try {
        // Both working folders lie beside the sidecar, so the finished one can be moved into place
        // by a rename within one directory.
        rebuild_ = std::make_unique<RelevanceRebuild>(std::filesystem::path(folder_).concat(".rebuilding"),
                                                      std::filesystem::path(folder_).concat(".runs"));
        // A new number per rebuild makes slices still queued for an earlier one answer `none`
        // instead of advancing this one as well.
        rebuildSerial_.fetch_add(1);
        rebuildUnderway_.store(true);
    } catch (const std::filesystem::filesystem_error& error) {
        Log::logger(Log::Category::storage)
            .error("The relevance index could not be rebuilt; relevance pages rank in the database: {}", error.what());
    }
}

// Waits for a slice that is running, since it holds the same lock. A slice still queued then finds
// no rebuild and ends its chain.
void RelevanceIndex::dropRebuild()
{
    const std::lock_guard rebuilding(rebuilding_);
    rebuild_.reset();
    rebuildUnderway_.store(false);
}

// Advances the rebuild by one slice, or to its end. `none` means there was nothing to advance or
// that `serial` names an earlier rebuild; `underway` that slices remain; `done` that the new
// folder is in place; `ended` that it was stopped or failed and was dropped. Without a serial,
// whichever rebuild is there is advanced.
RelevanceIndex::RebuildProgress RelevanceIndex::advanceRebuild(std::optional<std::uint64_t> serial, bool toTheEnd)
{
    const std::lock_guard rebuilding(rebuilding_);
    if (!rebuild_ || (serial && *serial != rebuildSerial_.load()))
        return RebuildProgress::none;
    try {
        do {
            throwIfStopped(true);
            if (!rebuild_->step([this](const LibraryWork& work) { readLibrary(work); }, rebuildSlice.chrono())) {
                // The turn is taken for the exchange alone. During the slices before it, catch-ups
                // and scrubs can still get the turn without waiting.
                const std::lock_guard turn(catchingUp_);
                replaceFolder(rebuild_->target());
                rebuild_.reset();
                rebuildUnderway_.store(false);
                return RebuildProgress::done;
            }
        } while (toTheEnd);
        return RebuildProgress::underway;
    } catch (const Stopped&) {
        // Nothing half built is kept: the next opening starts the rebuild again.
    } catch (const Xapian::Error& error) {
        Log::logger(Log::Category::storage)
            .error("The relevance index could not be rebuilt; relevance pages rank in the database: {}", error.get_description());
    } catch (const std::exception& error) {
        Log::logger(Log::Category::storage)
            .error("The relevance index could not be rebuilt; relevance pages rank in the database: {}", error.what());
    }
    // Reached from the handlers above alone. Clearing the flag lets a later catch-up look at the
    // sidecar again and start a new rebuild.
    rebuild_.reset();
    rebuildUnderway_.store(false);
    return RebuildProgress::ended;
}

// Without a clock, or with no pause asked for, the slice goes straight to the executor. Otherwise
// the clock passes it on when the pause is over.
void RelevanceIndex::queueRebuildSlice(std::uint64_t serial, Duration after)
{
    const auto slice = [weak = weak_from_this(), serial] {
        if (const std::shared_ptr<RelevanceIndex> self = weak.lock())
            self->rebuildSliceInBackground(serial);
    };
    if (!pacingClock_ || after <= Duration::zero()) {
        executor_.execute(slice);
        return;
    }
    pacingClock_->scheduleAt(pacingClock_->now() + after, [weak = weak_from_this(), slice] {
        if (const std::shared_ptr<RelevanceIndex> self = weak.lock())
            self->executor_.execute(slice);
    });
}

// Each slice queues the next one, so at most one per rebuild waits at a time, and the chain ends
// with any answer but `underway`.
void RelevanceIndex::rebuildSliceInBackground(std::uint64_t serial)
{
    switch (advanceRebuild(serial, false)) {
    case RebuildProgress::underway:
        if (stopped_.load()) {
            dropRebuild();
            return;
        }
        queueRebuildSlice(serial, rebuildPause);
        return;
    case RebuildProgress::done:
        // Applies the log from the rebuild's mark, and a scrub owed meanwhile.
        requestCatchUp();
        return;
    case RebuildProgress::none:
    case RebuildProgress::ended:
        return;
    }
}

// Called on the library's write connection. It applies what is logged, prunes the log, and leaves
// the folder owing a rewrite, or else records that a scrub is owed.
void RelevanceIndex::scrubTraces(Connection& writer)
{
    std::unique_lock turn(catchingUp_, std::try_to_lock);
    // A catch-up has the turn, or a rebuild (minutes at a million clips) holds what is removed
    // until it is in place and caught up: waiting for either here would hold the library's
    // writer, and every copy with it, as long. The catch-up after them scrubs.
    if (!turn.owns_lock() || rebuildUnderway_.load()) {
        scrubOwed_.store(true);
        requestCatchUp();
        return;
    }
    try {
        scrubTracesInTurn(writer);
    } catch (const std::filesystem::filesystem_error& error) {
        Log::logger(Log::Category::storage).error("The relevance index could not be scrubbed: {}", error.what());
        dropWriter();
        // Makes the next bringUpToDate() report the sidecar as unusable, which leads to a rebuild,
        // as the folder may be half removed.
        damaged_.store(true);
    }
}

void RelevanceIndex::scrubOwedTraces()
{
    try {
        pool_->blockingWrite([this](Connection& writer) { scrubTraces(writer); });
    } catch (const DatabaseError& error) {
        Log::logger(Log::Category::storage).error("The relevance index keeps removed text until the next scrub: {}", error.what());
    }
}

void RelevanceIndex::scrubTracesInTurn(Connection& writer)
{
    lockedElsewhere_ = false;
    // Reads through the writer's own connection, which also sees changes it has not committed yet,
    // and not through readLibrary(), so readingLibrary_ is not taken.
    const std::optional<std::int64_t> mark = bringUpToDate([&writer](const LibraryWork& work) { work(writer); }, false);
    if (!mark && lockedElsewhere_)
        return;
    if (!mark) {
        // Not rebuilt on the writer: a missing sidecar holds nothing, and the next catch-up
        // builds it in the background.
        removeSidecar();
        requestCatchUp();
        return;
    }
    // The log rows hold the text of written clips, so the applied ones go here. Terms already
    // deleted from the sidecar can linger in its files, which is why a rewrite is owed as well.
    pruneLog(writer, *mark);
    oweCompaction();
    requestCatchUp();
}

// Lies beside the folder and not in it, because removing or replacing the sidecar deletes all that
// is inside.
std::filesystem::path RelevanceIndex::compactionMarker() const
{
    return std::filesystem::path(folder_).concat("-compaction-owed");
}

void RelevanceIndex::oweCompaction()
{
    try {
        // An empty file: its existence is the whole record, so the debt outlasts this process.
        replaceFileDurably(compactionMarker(), std::string_view());
    } catch (const std::filesystem::filesystem_error& error) {
        Log::logger(Log::Category::storage).error("A rewrite of the relevance index owed could not be recorded: {}", error.what());
    }
}

void RelevanceIndex::rewriteIfOwed(Pacing pacing)
{
    std::error_code unreadable;
    if (!writer_ || !std::filesystem::exists(compactionMarker(), unreadable))
        return;
    // A rewrite already underway has a slice queued. Without this distinction, each paced catch-up
    // would add another chain of slices.
    const bool started = !rewrite_;
    if (started) {
        try {
            rewrite_ = std::make_unique<RelevanceRewrite>(std::filesystem::path(folder_).concat(".compacting"));
        } catch (const std::exception& error) {
            Log::logger(Log::Category::storage).error("The relevance index keeps removed text until it can be rewritten: {}", error.what());
            return;
        }
    }
    // A small sidecar is rewritten within the first slice, with no pause to wait for.
    if (pacing == Pacing::none || !pacingClock_)
        advanceRewrite(true);
    else if (started && !advanceRewrite(false))
        queueRewriteSlice(pauseBeforeRewriteSlice());
}

// Takes the longer of the fixed pause and what the shared budget asks for; without a budget the
// fixed pause holds.
Duration RelevanceIndex::pauseBeforeRewriteSlice() const
{
    return std::max(rebuildPause, budget_ ? budget_->waitBeforeStep() : Duration::zero());
}

// Needs the turn. True means that nothing is left to advance, whether the rewrite was finished,
// dropped or not there; false means that another slice has to follow.
bool RelevanceIndex::advanceRewrite(bool toTheEnd)
{
    if (!writer_)
        rewrite_.reset(); // the sidecar is being built again; the catch-up after starts anew
    if (!rewrite_)
        return true;
    const BackgroundBudget::Charge charge(budget_.get());
    try {
        while (rewrite_->step(*writer_, rebuildSlice.chrono(), BackgroundPacing::longestSlice.chrono())) {
            if (!toTheEnd)
                return false;
        }
        rewrite_->finish(*writer_);
        // Copied out because replaceFolder() resets rewrite_, and the path must outlive it.
        const std::filesystem::path rewritten = rewrite_->target();
        replaceFolder(rewritten);
    } catch (const Xapian::Error& error) {
        Log::logger(Log::Category::storage).notice("The relevance index is dropped to be rebuilt: {}", error.get_description());
        removeSidecar();
        requestCatchUp();
    }
    // Dropped too, the sidecar keeps nothing removed: the rebuild starts from the library.
    std::error_code unreadable;
    // Removed last, so that a process ending earlier finds the marker again and starts the rewrite
    // anew.
    std::filesystem::remove(compactionMarker(), unreadable);
    return true;
}

// Needs a clock. Without one rewriteIfOwed() goes to the end in one call and no slice is queued.
void RelevanceIndex::queueRewriteSlice(Duration after)
{
    pacingClock_->scheduleAt(pacingClock_->now() + after, [weak = weak_from_this()] {
        if (const std::shared_ptr<RelevanceIndex> self = weak.lock())
            self->executor_.execute([weak] {
                if (const std::shared_ptr<RelevanceIndex> index = weak.lock())
                    index->rewriteSliceInBackground();
            });
    });
}

void RelevanceIndex::rewriteSliceInBackground()
{
    // The same turn as a catch-up's, so a slice and a log batch do not use the writer at once.
    // Batches applied between slices reach the rewrite through noteChanged().
    const std::lock_guard turn(catchingUp_);
    // Stopped as the library closes: what was copied goes, and the rewrite stays owed.
    if (stopped_.load()) {
        rewrite_.reset();
        return;
    }
    if (!advanceRewrite(false))
        queueRewriteSlice(pauseBeforeRewriteSlice());
}

// Opens the writer if needed and applies the log. Failures turn into an empty result, which
// callers take as a reason to rebuild unless lockedElsewhere_ is set. The lock error is caught
// ahead of its base class Xapian::Error, or a sidecar kept by another process would count as
// broken.
std::optional<std::int64_t> RelevanceIndex::bringUpToDate(const LibraryReading& read, bool stoppable)
{
    try {
        if (!writer_)
            openWriter(Xapian::DB_CREATE_OR_OPEN);
        // Exchanged and not just read, so that one report of damage leads to one rebuild and the
        // sidecar after it is used again.
        if (!damaged_.exchange(false))
            return applyLog(read, stoppable);
    } catch (const Xapian::DatabaseLockError&) {
        // Another process (another opening of this library) keeps the sidecar: it follows the
        // log, and pages here use the sidecar whenever it stands at their snapshot.
        lockedElsewhere_ = true;
    } catch (const Xapian::Error& error) {
        Log::logger(Log::Category::storage).notice("The relevance index has to be rebuilt: {}", error.get_description());
    } catch (const std::exception& error) {
        Log::logger(Log::Category::storage).notice("The relevance index has to be rebuilt: {}", error.what());
    }
    return std::nullopt;
}

std::optional<std::int64_t> RelevanceIndex::applyLog(const LibraryReading& read, bool stoppable)
{
    std::int64_t mark = markOf(*writer_);
    // A sidecar that was just created: the log may have been pruned, so its rows alone cannot fill
    // it.
    if (mark < 0)
        return std::nullopt;
    for (;;) {
        // Each batch commits with its mark, so a stop between batches leaves a sidecar that is
        // consistent, only behind.
        throwIfStopped(stoppable);
        struct Change {
            std::int64_t seq = 0;
            std::int64_t rowID = 0;
            bool isWritten = false;
            std::string body;
            std::string extra;
        };
        std::vector<Change> changes;
        std::int64_t position = 0;
        read([&](Connection& connection) {
            position = changePosition(connection);
            Statement rows = connection.query("SELECT seq, doc, is_written, coalesce(body, ''), coalesce(extra, '') FROM clip_search_change"
                                              " WHERE seq > ? ORDER BY seq"
                                                  + limitClause(logBatch),
                                              mark);
            while (rows.step())
                changes.push_back({rows.int64(0), rows.int64(1), rows.int64(2) != 0, rows.text(3), rows.text(4)});
        });
        // A mark past the library's position belongs to another library (or an older copy of
        // this one); a gap means changes were pruned that this sidecar never saw.
        if (mark > position || (!changes.empty() && changes.front().seq != mark + 1) || (changes.empty() && mark != position))
            return std::nullopt;
        // The check above leaves only mark == position here. From mark 10, a batch of rows 11 and
        // 12 moves the mark to 12; the next read finds no rows at position 12 and the loop ends.
        if (changes.empty())
            return mark;
        // Before the writer holds anything uncommitted: it commits what it holds as it closes.
        unflushed_.beforeCommit();
        std::vector<std::uint32_t> changedRows;
        changedRows.reserve(changes.size());
        // Goes in the order of seq, so the last change of a row wins: written at 11 and removed at
        // 12, it ends up removed.
        for (const Change& change : changes) {
            const std::optional<Xapian::docid> id = RelevanceTerms::documentID(change.rowID);
            if (!id)
                return std::nullopt;
            changedRows.push_back(*id);
            Xapian::Document document;
            if (change.isWritten)
                document = documentOf(change.body, change.extra);
            // Covers both a removal, whose document was left empty, and a written row without a
            // token. Either way the row must not keep its earlier document.
            if (document.termlist_count() == 0) {
                try {
                    writer_->delete_document(*id);
                } catch (const Xapian::DocNotFoundError&) {
                    // The row had no tokens, or never existed: nothing to remove.
                }
                continue;
            }
            // Adds the document under this id if there is none yet, so new and rewritten rows need
            // no distinction.
            writer_->replace_document(*id, document);
        }
        mark = changes.back().seq;
        // Part of the same commit as the documents, so no reader sees the rows without their mark
        // or the mark without its rows.
        writer_->set_metadata(markKey, std::to_string(mark));
        // The rewrite may already have copied these rows in their earlier state, so it is told
        // which ones changed.
        if (rewrite_)
            rewrite_->noteChanged(changedRows);
        // Noted first: a page may read the new revision as soon as it is committed.
        documentLengths_.noteChanges(mark, changedRows);
        writer_->commit();
        commits_.fetch_add(1);
    }
}

// Turns a row into hits per term. Tokens that shorten to the same kept term are added up in the
// map before they reach the document.
Xapian::Document RelevanceIndex::documentOf(const std::string& body, const std::string& extra) const
{
    std::unordered_map<std::string, Xapian::termcount> hits;
    Xapian::termcount extraTokens = 0;
    tokenizer_->tokenize(body, [&](std::string_view token) { hits[keptTerm(token)] += RelevanceTerms::bodyHits; });
    tokenizer_->tokenize(extra, [&](std::string_view token) {
        hits[keptTerm(token)] += RelevanceTerms::extraHits;
        ++extraTokens;
    });
    Xapian::Document document;
    for (const auto& [term, count] : hits)
        document.add_term(term, count);
    // Xapian takes a document's length from the sum of its hits. One padding hit per extra token
    // lengthens the row without raising the hits of any word: three extra tokens add 3 * extraHits
    // + 3.
    if (extraTokens > 0)
        document.add_term(paddingTerm, extraTokens);
    return document;
}

// Must be given a committed mark, as the rows cannot be read again. After pruning through 12, the
// next row a sidecar at 12 expects is 13.
void RelevanceIndex::pruneLog(Connection& connection, std::int64_t mark)
{
    connection.execute("DELETE FROM clip_search_change WHERE seq <= ?", mark);
}

// Needs the turn. The writer and the rewrite let go of the folder before it is deleted; the raised
// generation then makes pages open new readers instead of reopening those of the deleted files.
void RelevanceIndex::removeSidecar()
{
    dropWriter();
    rewrite_.reset();
    std::filesystem::remove_all(folder_);
    generation_.fetch_add(1);
    unflushed_.forget();
}

void RelevanceIndex::replaceFolder(const std::filesystem::path& replacement)
{
    dropWriter();
    rewrite_.reset();
    std::filesystem::remove_all(folder_);
    std::filesystem::rename(replacement, folder_);
    generation_.fetch_add(1);
    unflushed_.forget();
    // Opened without permission to create, so a replacement that holds no database raises an error
    // instead of passing for an empty sidecar.
    openWriter(Xapian::DB_OPEN);
}

// DB_NO_SYNC keeps commits from waiting for the disk; unflushed_ keeps account of what is still to
// be flushed. The notes of changed lengths restart at the mark found here, as this writer did not
// see earlier changes.
void RelevanceIndex::openWriter(int action)
{
    writer_ = std::make_unique<Xapian::WritableDatabase>(folder_.string(), action | Xapian::DB_NO_SYNC);
    documentLengths_.startNotesAt(markOf(*writer_));
}

void RelevanceIndex::dropWriter()
{
    writer_.reset();
    // Another opening of the library may keep the sidecar from now on, unnoted here.
    documentLengths_.forgetNotes();
}

// Splits a match into its terms, or gives nothing when it has any other form, an empty one
// included. `"red" AND "ca"*` gives the whole word red and the prefix ca, and `prefixMarks`
// receives 14, the offset of the star.
std::optional<std::vector<RelevanceRanking::Term>> RelevanceIndex::termsOf(std::string_view match,
                                                                           std::vector<std::size_t>* prefixMarks) const
{
    // The expressions FullTextQuery writes: quoted strings, each optionally a prefix, joined by
    // " AND ". Anything else (a negation above all) is left to FTS5.
    std::vector<RelevanceRanking::Term> terms;
    std::size_t at = 0;
    for (;;) {
        if (at >= match.size() || match[at] != '"')
            return std::nullopt;
        std::string text;
        for (++at;; ++at) {
            if (at >= match.size())
                return std::nullopt;
            if (match[at] == '"') {
                // Two quotes in a row stand for one quote in the text; a single one closes the
                // string.
                if (at + 1 < match.size() && match[at + 1] == '"') {
                    text.push_back('"');
                    ++at;
                    continue;
                }
                ++at;
                break;
            }
            text.push_back(match[at]);
        }
        RelevanceRanking::Term term;
        term.isPrefix = at < match.size() && match[at] == '*';
        if (term.isPrefix) {
            if (prefixMarks)
                prefixMarks->push_back(at);
            ++at;
        }
        std::size_t tokenCount = 0;
        tokenizer_->tokenize(text, [&](std::string_view token) {
            term.token = std::string(token);
            ++tokenCount;
        });
        // A string of several tokens is a phrase, and documentOf() stores no positions to check
        // one. A whole word at the length limit is refused because its kept term may stand for
        // longer words too; a prefix of exactly that length still fits, as those words all begin
        // with it.
        if (tokenCount != 1 || term.token.size() > keptTokenBytes || (!term.isPrefix && term.token.size() >= keptTokenBytes))
            return std::nullopt;
        terms.push_back(std::move(term));
        if (at == match.size())
            return terms;
        constexpr std::string_view conjunction = " AND ";
        if (match.substr(at, conjunction.size()) != conjunction)
            return std::nullopt;
        at += conjunction.size();
    }
}

void RelevanceIndex::prepareLengths()
{
    std::lock_guard turn(reading_);
    try {
        const std::uint64_t generation = generation_.load();
        // One generation number covers the whole set of readers. Were only the first renewed, the
        // others would pass for current once the number is raised below.
        if (readerGeneration_ != generation)
            dropReaders();
        std::unique_ptr<Xapian::Database>& reader = readers_.front();
        if (reader)
            reader->reopen();
        else
            reader = std::make_unique<Xapian::Database>(folder_.string());
        readerGeneration_ = generation;
        // Called for its effect on the kept lengths and block bounds; the span is not needed here.
        lengthsAt(*reader, generation, markOf(*reader));
    } catch (const Xapian::Error&) {
        // Left to the next page, which reads the sidecar again and says what is wrong.
        dropReaders();
    }
}

// Calls `use` with readers that stand exactly at the connection's change position, or returns
// false so that the caller does without the sidecar. reading_ is held throughout, so pages take
// turns with each other and with prepareLengths().
bool RelevanceIndex::readAtPosition(Connection& connection, const std::function<void(const std::vector<const Xapian::Database*>&)>& use)
{
    const std::int64_t position = changePosition(connection);
    std::lock_guard turn(reading_);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            const std::uint64_t generation = generation_.load();
            std::vector<const Xapian::Database*> readers;
            for (std::unique_ptr<Xapian::Database>& reader : readers_) {
                if (!reader || readerGeneration_ != generation)
                    reader = std::make_unique<Xapian::Database>(folder_.string());
                else
                    reader->reopen();
                // Every reader must stand at the page's change position, and so at one revision.
                if (markOf(*reader) != position) {
                    // The sidecar is behind, or ahead of this connection's snapshot. Ranking from
                    // it would mix two states of the library, so the page goes without it.
                    requestCatchUp();
                    return false;
                }
                readers.push_back(reader.get());
            }
            // Set once the whole set is renewed, since the loop compares each reader with the old
            // number, and before `use`, because rank() passes this number on with the lengths.
            readerGeneration_ = generation;
            use(readers);
            return true;
        } catch (const Xapian::DatabaseModifiedError&) {
            // The sidecar moved on under this read: read its newest revision once more.
            dropReaders();
        } catch (const Xapian::Error& error) {
            Log::logger(Log::Category::storage).notice("The relevance index could not be read: {}", error.get_description());
            dropReaders();
            // The catch-up requested next finds this flag and has the sidecar rebuilt.
            damaged_.store(true);
            requestCatchUp();
            return false;
        }
    }
    return false;
}

// The one way to the lengths, because changed rows are reported relative to the call before: if
// the block bounds missed one report, they would keep stale blocks. The span holds until the next
// call, so callers keep reading_ while they use it.
std::span<const std::uint32_t> RelevanceIndex::lengthsAt(const Xapian::Database& reader, std::uint64_t generation, std::int64_t mark)
{
    const RelevanceDocumentLengths::Revision revision = documentLengths_.at(reader, generation, mark);
    blockBounds_.follow(revision.lengths.size(), revision.changedRows);
    return revision.lengths;
}

// Gives nothing when the match is not of the supported form or the sidecar does not stand at the
// connection's position; neither is an error.
std::optional<RelevanceRanking::Page> RelevanceIndex::rank(Connection& connection, std::string_view match, std::size_t count)
{
    const std::optional<std::vector<RelevanceRanking::Term>> terms = termsOf(match);
    if (!terms)
        return std::nullopt;
    std::optional<RelevanceRanking::Page> page;
    if (!readAtPosition(connection, [&](const std::vector<const Xapian::Database*>& readers) {
            const std::span<const std::uint32_t> lengths = lengthsAt(*readers.front(), readerGeneration_, changePosition(connection));
            page = RelevanceRanking::best(readers, *terms, fullTextTotals(connection), lengths, blockBounds_, count);
        }))
        return std::nullopt;
    return page;
}

// Removes the star from prefixes that match no term but themselves, so that the query can look up
// a whole word. With lamp indexed and no longer word beginning with it, `"lamp"*` becomes
// `"lamp"`; with lamps indexed too, the star stays. Nothing is returned when nothing changes.
std::optional<std::string> RelevanceIndex::wholeTokenMatch(Connection& connection, std::string_view match)
{
    std::vector<std::size_t> prefixMarks;
    const std::optional<std::vector<RelevanceRanking::Term>> terms = termsOf(match, &prefixMarks);
    if (!terms || prefixMarks.empty())
        return std::nullopt;
    std::vector<std::size_t> dropped;
    const bool read = readAtPosition(connection, [&](const std::vector<const Xapian::Database*>& readers) {
        const Xapian::Database& sidecar = *readers.front();
        std::size_t prefixIndex = 0;
        for (const RelevanceRanking::Term& term : *terms) {
            if (!term.isPrefix)
                continue;
            // Advanced before any check can skip the term, so that marks and prefix terms stay
            // paired.
            const std::size_t mark = prefixMarks[prefixIndex++];
            // A kept term as long as the limit may stand for longer tokens.
            if (term.token.size() >= keptTokenBytes)
                continue;
            Xapian::TermIterator token = sidecar.allterms_begin(term.token);
            const Xapian::TermIterator end = sidecar.allterms_end(term.token);
            // Terms come in byte order, so the token itself, if indexed, is the first that begins
            // with it. Any other first term means the prefix is not a word of its own.
            if (token == end || *token != term.token)
                continue;
            if (++token == end)
                dropped.push_back(mark);
        }
    });
    if (!read || dropped.empty())
        return std::nullopt;
    std::string narrowed(match);
    // Goes from the back, because erasing a character shifts the offsets after it: with stars at
    // 14 and 30, erasing 14 first would put the other at 29.
    for (auto mark = dropped.rbegin(); mark != dropped.rend(); ++mark)
        narrowed.erase(*mark, 1);
    return narrowed;
}

// Empty places are opened anew by the next read, whatever the generation says. Called with
// reading_ held.
void RelevanceIndex::dropReaders()
{
    for (std::unique_ptr<Xapian::Database>& reader : readers_)
        reader.reset();
}

} // namespace tavlo
