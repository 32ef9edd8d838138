// What the maintenance tests share: a library with the clip and maintenance repositories over it,
// and clip rows written straight into the table with exactly the times, kinds and protections a
// test needs (retention looks at nothing else).
#pragma once

#include "TavloStorage/Clips/ClipTesting.h"
#include "TavloStorage/MaintenanceRepository.h"

#include <optional>
#include <string>

namespace tavlo::testing {

// A clip as retention and the figures see it. Times count back from the library's start time.
struct ClipRow {
    std::string kind = "text";
    Duration lastUsedAgo = Duration::zero();
    std::optional<Duration> createdAgo; // none: when it was last used
    Sensitivity sensitivity = Sensitivity::none;
    std::optional<std::string> title;
    bool isLocked = false;
    bool isPinned = false;
    std::optional<Timestamp> expiresAt;
    std::int64_t byteSize = 10;
    std::optional<std::string> thumbnailKey;
    bool isDeleted = false; // a tombstone
};

class MaintenanceTest : public ClipRepositoryTest {
protected:
    static constexpr Timestamp now = LibraryFixture::startTime;

    // Each clip comes after the previous one in the recency order.
    ClipID addClip(const ClipRow& row)
    {
        const ClipID clip(UUID::random());
        library.write([&](Connection& connection) {
            const Timestamp lastUsed = now.advanced(-row.lastUsedAgo);
            const Timestamp created = now.advanced(-row.createdAgo.value_or(row.lastUsedAgo));
            connection.execute("INSERT INTO clip (uuid, kind, title, preview_text, content_hash, byte_size, sensitivity, is_pinned,"
                               " is_locked, thumbnail_key, created_at, last_used_at, modified_at, expires_at, deleted_at, recency_seq)"
                               " VALUES (?, ?, ?, 'row', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                               clip.uuid().bytes(), row.kind, row.title, Digest::sha256(clip.uuid().uuidString()).bytes(), row.byteSize,
                               rawValue(row.sensitivity), row.isPinned, row.isLocked, row.thumbnailKey, created.milliseconds,
                               lastUsed.milliseconds, lastUsed.milliseconds,
                               row.expiresAt ? std::optional(row.expiresAt->milliseconds) : std::nullopt,
                               row.isDeleted ? std::optional(now.milliseconds) : std::nullopt, ClipRepository::nextRecencySeq(connection));
        });
        return clip;
    }

    // Puts the clip on a new pinboard, which may itself be deleted.
    void addToPinboard(const ClipID& clip, bool pinboardDeleted = false)
    {
        library.write([&](Connection& connection) {
            connection.execute("INSERT INTO pinboard (uuid, name, sort_order, created_at, modified_at, deleted_at)"
                               " VALUES (?, 'Board', 1, 0, 0, ?)",
                               UUID::random().bytes(), pinboardDeleted ? std::optional<std::int64_t>(1) : std::nullopt);
            connection.execute("INSERT INTO pinboard_clip (pinboard_id, clip_id, sort_order, added_at, modified_at)"
                               " SELECT last_insert_rowid(), id, 1, 0, 0 FROM clip WHERE uuid = ?",
                               clip.uuid().bytes());
        });
    }

    // Gives the clip a new tag, which may itself be deleted.
    void addTag(const ClipID& clip, bool tagDeleted = false)
    {
        library.write([&](Connection& connection) {
            connection.execute("INSERT INTO tag (uuid, name, modified_at, deleted_at) VALUES (?, ?, 0, ?)", UUID::random().bytes(),
                               "tag " + UUID::random().uuidString(), tagDeleted ? std::optional<std::int64_t>(1) : std::nullopt);
            connection.execute("INSERT INTO clip_tag (clip_id, tag_id, modified_at)"
                               " SELECT id, last_insert_rowid(), 0 FROM clip WHERE uuid = ?",
                               clip.uuid().bytes());
        });
    }

    void addEvent(const ClipID& clip, ClipEvent::Kind kind, Timestamp at)
    {
        library.write([&](Connection& connection) {
            connection.execute("INSERT INTO clip_event (clip_id, kind, at) SELECT id, ?, ? FROM clip WHERE uuid = ?", rawValue(kind),
                               at.milliseconds, clip.uuid().bytes());
        });
    }

    bool isLive(const ClipID& clip) { return !clipInteger(clip, "deleted_at").has_value(); }

    MaintenanceRepository maintenance{library.database, library.blobs, library.time};
};

} // namespace tavlo::testing
