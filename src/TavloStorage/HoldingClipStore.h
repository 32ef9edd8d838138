// The clip store that capture writes to: the clip repository, except while the library cannot
// take a copy. Then each copy is held in memory, in the order copied, so that none is lost:
// - the library is damaged (a read or write met SQLITE_CORRUPT or SQLITE_NOTADB, or whoever
//   watches the library said so): nothing is written to it any more, and the held copies are
//   stored once `release` is called, after the library was repaired, restored or started anew;
// - the library cannot be written (its disk is full, its file system read-only, a blob file
//   cannot be written): the held copies are stored, oldest first, ahead of the next copy, and on
//   `release`.
// An ingest that is held fails with HeldCopyError, carrying the library's error: capture reports
// it as any failed ingest, and whoever asked for the copy learns that it is held, not lost. The hold is bounded (`heldCopies` copies, `heldBytes` bytes of content): past it
// the oldest held copy goes, with a log line. Every other operation goes straight to the store.
// Once the ingest of a copy of `largeCopyBytes` or more ends, stored or held, the memory release
// is told, so what reading and storing it freed goes back in seconds rather than after the idle
// wait. Safe for concurrent calls, like the store it wraps.
#pragma once

#include "Platform/Concurrency/IdleMemoryRelease.h"
#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/ClipStore.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <memory>

namespace tavlo {

class HoldingClipStore final : public ClipStore {
public:
    static constexpr std::size_t heldCopies = 1000;
    static constexpr std::int64_t heldBytes = 512LL * 1024 * 1024;

    static constexpr std::int64_t largeCopyBytes = 1024 * 1024;

    explicit HoldingClipStore(std::shared_ptr<ClipStore> store, std::weak_ptr<IdleMemoryRelease> memoryRelease = {});

    // Whether a failure of the store is one that holding the copy rides out.
    static bool isHeldFor(const std::exception_ptr& failure);

    // From now on every copy is held, the library left alone, until `release`.
    void holdWhileDamaged();
    // Stores the held copies in order, stopping at one the library still cannot take; gives how
    // many were stored. Ends a hold for damage.
    Task<std::int64_t> release();
    // For the last moment before the process ends: stores what the library still takes (nothing
    // while it is damaged), then logs how many copies are still held, lost with the process.
    // Gives that count.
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
    };

    // Stores held copies in order while the library takes them and is not known to be damaged.
    Task<std::int64_t> storeHeld();
    // The same, with a log line for the copies stored.
    Task<std::int64_t> storeHeldSayingHowMany();
    void hold(std::shared_ptr<const CapturedClip> clip, std::exception_ptr cause, bool damaged);

    std::shared_ptr<ClipStore> store_;
    const std::weak_ptr<IdleMemoryRelease> memoryRelease_;
    Locked<Hold> hold_;
};

} // namespace tavlo
