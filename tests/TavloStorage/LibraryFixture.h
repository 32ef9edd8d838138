// A fresh clip library for one test: a real SQLite file and blob folder in a temporary folder,
// with a wall clock, a continuous clock and a background executor that the test drives by hand.
//
//     tavlo::testing::LibraryFixture library;
//     ClipRepository repository(library.database, library.blobs, library.time, library.sealer);
//     library.settle();                              // let background work that is due finish
//     library.advance(Duration::seconds(1));         // and what waits on the continuous clock
//
// The layout is that of isolated mode: the library at <folder>/Support/Tavlo.sqlite, blobs in
// <folder>/Support/Blobs. Background tasks of the library (the deleted-trace scrubber) run on
// `executor` and wait on `clock`; the fixture runs them to their end before it closes the library,
// so no task outlives the test.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Crypto/SecureRandom.h"
#include "Platform/Database/Connection.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/SecretKeyStoring.h"
#include "TavloStorage/BlobStore.h"
#include "TavloStorage/ClipSealer.h"
#include "TavloStorage/FullTextMerger.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TavloPaths.h"
#include "TestSupport/ManualTimeSource.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavlo::testing {

// A key store that lives in memory, like the one of isolated mode, which a test can also hand a
// key of its choosing (of any length) or make fail.
class InMemoryKeyStore final : public SecretKeyStoring {
public:
    // The stored key; a new random 32-byte key when there is none.
    Task<std::vector<std::uint8_t>> key(std::string name) override
    {
        if (failing_)
            throw std::runtime_error("the key store is unavailable");
        co_return keys_.withLock([&name](Keys& keys) {
            auto [entry, created] = keys.try_emplace(name);
            if (created)
                entry->second = secureRandomBytes(32);
            return entry->second;
        });
    }

    Task<void> deleteKey(std::string name) override
    {
        if (failing_)
            throw std::runtime_error("the key store is unavailable");
        keys_.withLock([&name](Keys& keys) { keys.erase(name); });
        co_return;
    }

    void setKey(const std::string& name, std::vector<std::uint8_t> bytes)
    {
        keys_.withLock([&](Keys& keys) { keys[name] = std::move(bytes); });
    }
    std::vector<std::string> names() const
    {
        return keys_.withLock([](const Keys& keys) {
            std::vector<std::string> names;
            for (const auto& entry : keys)
                names.push_back(entry.first);
            return names;
        });
    }
    void setFailing(bool failing) { failing_ = failing; }

private:
    using Keys = std::map<std::string, std::vector<std::uint8_t>>;
    Locked<Keys> keys_;
    std::atomic<bool> failing_ = false;
};

// A clip written straight into the clip table by a test, without the repository's ingest.
struct PlantedClip {
    ClipID id;
    std::int64_t rowID;
    std::int64_t recencySeq;
};

class LibraryFixture {
public:
    // 2023-11-14T22:13:20Z: an arbitrary fixed start, so stored times are predictable.
    static constexpr Timestamp startTime = Timestamp(1'700'000'000'000);

    LibraryFixture()
        : paths(TavloPaths::isolated(folder.path())), database(TavloDatabase::open(paths, BackgroundScheduling{clock, executor})),
          blobs(paths.blobs)
    {
        // The opening asks the full-text merger for a run once the library is quiet; in a new
        // library it finds nothing, and no test waits behind it.
        advance(FullTextMerger::idleDelay);
    }

    LibraryFixture(const LibraryFixture&) = delete;
    LibraryFixture& operator=(const LibraryFixture&) = delete;

    ~LibraryFixture() { close(); }

    // Runs the background work that is due until it rests: jobs queued on the executor, and the
    // hops they make through the database writer (which answers in the order asked, so one round
    // trip through it lets every earlier write finish and hand back its continuation). Work that
    // waits on the clock stays waiting; reads on reader connections are not awaited.
    void settle()
    {
        if (!database)
            return;
        for (;;) {
            executor.runUntilIdle();
            database->writer().blockingWriteWithoutTransaction([](Connection&) {});
            database->writer().waitForBackgroundCheckpoints();
            if (executor.pendingCount() == 0)
                return;
        }
    }

    // Moves the continuous clock forward, waking what sleeps within the span, then settles.
    void advance(Duration span)
    {
        clock.advance(span, executor);
        settle();
    }

    // Lets every pending background task finish, then closes the library, so its files can be
    // inspected as they rest on disk. Idempotent; the destructor calls it.
    void close()
    {
        if (!database)
            return;
        settle();
        // A failing scrub retries a few times, a second apart; a minute is more than all of them.
        for (int second = 0; second < 60 && clock.pendingTimerCount() > 0; ++second)
            advance(Duration::seconds(1));
        EXPECT_EQ(clock.pendingTimerCount(), 0u) << "background work of the library never came to rest";
        database.reset();
        // A read still running on a reader thread hands its continuation to the executor as the
        // pool stops that thread; it runs here, while the executor lives, and lets go of what it
        // holds of the library.
        executor.runUntilIdle();
    }

    // Blocking forms for arranging and checking a test's state directly in SQL.
    template <typename Work> auto write(Work work) { return database->writer().blockingWrite(std::move(work)); }
    template <typename Work> auto read(Work work) { return database->writer().blockingRead(std::move(work)); }

    // The frames the write-ahead log holds, by its size on disk (a log started over holds none).
    std::int64_t writeAheadLogFrames()
    {
        const std::int64_t pageSize = read([](Connection& connection) {
            Statement size = connection.query("PRAGMA page_size");
            size.step();
            return size.int64(0);
        });
        std::error_code missing;
        const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(paths.database.string() + "-wal", missing));
        return missing || bytes <= 32 ? 0 : (bytes - 32) / (pageSize + 24);
    }

    // Declared first so that it is removed last, after the library has closed.
    TemporaryDirectory folder;
    ManualTimeSource time{startTime};
    VirtualClock clock;
    ManualExecutor executor;
    TavloPaths paths;
    std::shared_ptr<TavloDatabase> database;
    BlobStore blobs;
    // The sealer the composition root would build, over a key store in memory.
    std::shared_ptr<InMemoryKeyStore> keys = std::make_shared<InMemoryKeyStore>();
    std::shared_ptr<ClipSealer> sealer = std::make_shared<ClipSealer>(keys);
};

} // namespace tavlo::testing
