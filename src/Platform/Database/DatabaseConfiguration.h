// How a DatabasePool opens and prepares its connections.
#pragma once

#include "Platform/Concurrency/Duration.h"

#include <functional>
#include <optional>

namespace tavlo {

class Connection;
class ContinuousClock;
class Executor;

// Write-ahead-log checkpoints away from the writer. SQLite's own rule checkpoints inside the
// commit that takes the log past 1000 pages, so that one commit waits for the copy and for its
// flushes to disk. Instead, a connection of the pool's own copies the log on a thread of its own
// once a commit leaves `pages` pages in it that no copy has taken yet, or `maximumLag` after a
// commit left any, in PASSIVE mode (it waits for no writer and no reader); the first write after
// a complete copy starts the log over. Only when the writer outpaces the copies, the log staying
// at `writerPages` or more from one commit to the next with no copy running, does the writer
// copy the rest itself. That copy costs the commit two flushes to disk, so the limit (16 MB of
// 4 KB pages) is one that the completions below keep the log from reaching.
struct BackgroundCheckpoints {
    int pages = 1000;
    int writerPages = 4096;
    // The longest the database file lags behind a commit while nothing holds the copy back.
    Duration maximumLag = Duration::seconds(2);
    // Where the checkpoints run: null for a thread of the pool's own; tests pass a ManualExecutor.
    Executor* executor = nullptr;
    // What the lag is measured on: null for the system's continuous clock.
    ContinuousClock* clock = nullptr;
};

struct DatabaseConfiguration {
    bool foreignKeysEnabled = true;
    // A read-only pool opens every connection read-only and never switches the journal mode.
    bool readOnly = false;
    // Reader connections open on demand, up to this many (at least one).
    int maximumReaderCount = 4;
    // Runs on each new connection, writer and readers, before its first use: SQL functions,
    // PRAGMAs. Connection::isReadOnly() tells the readers (and a read-only pool's writer) apart.
    std::function<void(Connection&)> prepareConnection;
    // Without, SQLite checkpoints on the writer as it sees fit. Ignored by a read-only pool.
    std::optional<BackgroundCheckpoints> backgroundCheckpoints;
};

} // namespace tavlo
