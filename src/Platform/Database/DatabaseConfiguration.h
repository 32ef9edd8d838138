// How a DatabasePool opens and prepares its connections.
#pragma once

#include <functional>
#include <optional>

namespace tavlo {

class Connection;
class Executor;

// Write-ahead-log checkpoints away from the writer. SQLite's own rule checkpoints inside the
// commit that takes the log past 1000 pages, so that one commit waits for the copy and for its
// flushes to disk. Instead, a connection of the pool's own copies the log on a thread of its own
// once a commit leaves `pages` pages in it that no copy has taken yet, in PASSIVE mode (it waits
// for no writer and no reader); the first write after a complete copy starts the log over. Only
// when the writer outpaces the copies, the log staying at `writerPages` or more from one commit
// to the next with no copy running, does the writer copy the rest itself, so the log stays
// bounded. That copy costs the commit two flushes to disk, at every commit while a reader keeps
// the log from starting over, so the limit is high (128 MB of 4 KB pages): a long run of large
// copies reaches it seldom, and readers look up only the frames no copy has taken.
struct BackgroundCheckpoints {
    int pages = 1000;
    int writerPages = 32000;
    // Where the checkpoints run: null for a thread of the pool's own; tests pass a ManualExecutor.
    Executor* executor = nullptr;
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
