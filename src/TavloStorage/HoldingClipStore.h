// The clip store that capture writes to: the clip repository, except while the library cannot
// take a copy. Then each copy is held in memory, in the order copied, so that none is lost:
// - the library is damaged (a read or write met SQLITE_CORRUPT or SQLITE_NOTADB, or whoever
//   watches the library said so): nothing is written to it any more, and the held copies are
//   stored once `release` is called, after the library was repaired, restored or started anew;
// - the library cannot be written (its disk is full, its file system read-only, a blob file
//   cannot be written): the held copies are stored, oldest first, ahead of the next copy, on
//   `release`, and, with `Retrying`, by themselves as soon as the library takes them again: while
//   any is held, the store looks at the free space of the library's file system every second and
//   tries again once that has grown, or else after a pause that doubles with each failed try, so
//   that a crash after the room came back loses none of them.
// An ingest that is held fails with HeldCopyError, carrying the library's error: capture reports
// it as any failed ingest, and whoever asked for the copy learns that it is held, not lost. The
// hold is bounded (`heldCopies` copies, `heldBytes` bytes of content): past it the oldest held
// copy goes, with a log line. Every other operation goes straight to the store.
// Once the ingest of a copy of `largeCopyBytes` or more ends, stored or held, the memory release
// is told, so what reading and storing it freed goes back in seconds rather than after the idle
// wait. Safe for concurrent calls, like the store it wraps.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/IdleMemoryRelease.h"
#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloDomain/ClipStore.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace tavlo {

class HoldingClipStore final : public ClipStore, public std::enable_shared_from_this<HoldingClipStore> {
public:
    static constexpr std::size_t heldCopies = 1000;
    static constexpr std::int64_t heldBytes = 512LL * 1024 * 1024;

    static constexpr std::int64_t largeCopyBytes = 1024 * 1024;

    // Trying again by itself while copies are held for a library that cannot be written.
    struct Retrying {
        static constexpr Duration lookEvery = Duration::seconds(1);
        static constexpr Duration firstPause = Duration::seconds(1);
        static constexpr Duration longestPause = Duration::seconds(60);
        // Free space that has grown by this much since the last failed try is worth a try at once.
        static constexpr std::int64_t roomWorthATry = 1024 * 1024;

        ContinuousClock* clock = nullptr;
        // Where the tries run and the free space is read: not a main or serial executor.
        Executor* executor = nullptr;
        // The bytes free on the library's file system; none when it cannot be told. Blocking.
        std::function<std::optional<std::int64_t>()> freeBytes;
    };

    // Made with make_shared: the tries hold the store weakly.
    explicit HoldingClipStore(std::shared_ptr<ClipStore> store, std::weak_ptr<IdleMemoryRelease> memoryRelease = {},
                              std::optional<Retrying> retrying = std::nullopt);

    // Whether a failure of the store is one that holding the copy rides out.
    static bool isHeldFor(const std::exception_ptr& failure);

    // From now on every copy is held, the library left alone, until `release`.
    void holdWhileDamaged();
    // Stores the held copies in order, stopping at one the library still cannot take; gives how
    // many were stored. Ends a hold for damage.
    Task<std::int64_t> release();
    // For the last moment before the process ends: stores what the library still takes (nothing
    // while it is damaged), ends the tries by themselves, then logs how many copies are still
    // held, lost with the process. Gives that count.
    Task<std::int64_t> finishBeforeClosing();
    std::size_t heldCount() const;

    Task<IngestResult> ingest(CapturedClip clip) override;
    Task<IngestResult> ingestShared(std::shared_ptr<const CapturedClip> clip) override;
    Task<ClipSummary> recordUse(ClipID clip, UseEvent use) override;
    Task<std::vector<ClipSummary>> recentSummaries(std::int64_t limit) override;
    Task<std::vector<ClipSummary>> summaries(std::vector<ClipID> clips) override;
    Task<std::optional<ClipDetail>> detail(ClipID clip) override;
    Task<std::optional<ThumbnailSource>> thumbnailSource(ClipID clip) override;
    Task<PasteboardPayload> snapshot(ClipID clip) override;
    Task<std::vector<std::uint8_t>> representationData(RepresentationRef reference) override;
    Task<ClipSummary> apply(ClipMutation mutation, ClipID clip) override;
    Task<void> delete_(std::vector<ClipID> clips) override;
    Task<std::int64_t> eraseHistory(Timestamp since) override;
    Task<void> setRecognizedText(std::optional<std::string> text, ClipID clip) override;
    Task<void> setThumbnailKey(std::optional<std::string> key, ClipID clip) override;
    AsyncStream<ClipChange> changes() override;

private:
    struct Hold {
        // Shared with the store while it writes one: a large copy is never held twice.
        std::deque<std::shared_ptr<const CapturedClip>> copies;
        std::int64_t bytes = 0;
        bool damaged = false;
        // The failure that began the hold, which held ingests fail with.
        std::exception_ptr cause;
        // Whether the tries by themselves run, and the handle that ends them.
        bool retrying = false;
        TaskHandle tries;
    };

    // Stores held copies in order while the library takes them and is not known to be damaged.
    Task<std::int64_t> storeHeld();
    // The same, with a log line for the copies stored.
    Task<std::int64_t> storeHeldSayingHowMany();
    void hold(std::shared_ptr<const CapturedClip> clip, std::exception_ptr cause, bool damaged);
    // Starts the tries by themselves, unless they run, nothing is held or the library is damaged.
    void retryWhileHeld();
    static Task<void> retry(std::weak_ptr<HoldingClipStore> weak, Retrying retrying);
    // Whether copies wait for a library that cannot be written; false ends the tries.
    bool waitsForTheLibrary();

    std::shared_ptr<ClipStore> store_;
    const std::weak_ptr<IdleMemoryRelease> memoryRelease_;
    const std::optional<Retrying> retrying_;
    Locked<Hold> hold_;
};

} // namespace tavlo
