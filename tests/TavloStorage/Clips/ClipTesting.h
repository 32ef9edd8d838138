// What the clip repository's tests share: a library with a repository over it, captured clips
// built the way capture builds them, short reads of the stored rows, and a scan of the library's
// files for plain text.
#pragma once

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Database/Connection.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/LibraryFixture.h"
#include "TavloSupport/TextHash.h"
#include "TestSupport/Bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::testing {

// The files under the folder that hold any of the texts, each named with the text it holds.
inline std::vector<std::string> filesHolding(const std::filesystem::path& folder, const std::vector<std::string>& texts)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string content{std::istreambuf_iterator<char>(file), {}};
        for (const std::string& text : texts) {
            if (content.find(text) != std::string::npos)
                found.push_back(entry.path().lexically_relative(folder).string() + " holds " + text);
        }
    }
    return found;
}

inline constexpr std::string_view plainTextType = "public.utf8-plain-text";

// A copy of plain text, hashed and classified the way capture does it.
inline CapturedClip textCopy(const std::string& text, ContentKind kind = ContentKind::text, Sensitivity sensitivity = Sensitivity::none)
{
    CapturedClip clip;
    clip.snapshot.items = {PasteboardItemSnapshot{{{std::string(plainTextType), bytes(text)}}}};
    clip.plainText = text;
    clip.provenance.app = AppIdentity{"org.example.Editor", "Editor"};
    clip.provenance.capturedAt = LibraryFixture::startTime;
    clip.classification = Classification{kind, {}, sensitivity, std::nullopt, std::nullopt};
    clip.contentHash = Digest::sha256(text);
    clip.textHash = TextHash::digest(text);
    return clip;
}

// A copy of items with arbitrary types; its content hash covers every type and byte.
inline CapturedClip itemsCopy(std::vector<PasteboardItemSnapshot> items, ContentKind kind)
{
    CapturedClip clip;
    std::string hashed;
    for (const PasteboardItemSnapshot& item : items) {
        for (const PasteboardRepresentation& representation : item.representations)
            hashed += representation.type + "\n" + std::string(representation.data.begin(), representation.data.end());
    }
    clip.snapshot.items = std::move(items);
    clip.provenance.capturedAt = LibraryFixture::startTime;
    clip.classification = Classification{kind, {}, Sensitivity::none, std::nullopt, std::nullopt};
    clip.contentHash = Digest::sha256(hashed);
    return clip;
}

class ClipRepositoryTest : public ::testing::Test {
protected:
    // A second repository over the same library, without a sealer.
    ClipRepository unsealedRepository() { return ClipRepository(library.database, library.blobs, library.time, nullptr); }

    IngestResult ingest(CapturedClip clip) { return syncWait(repository->ingest(std::move(clip))); }
    template <typename Mutation> ClipSummary apply(Mutation mutation, const ClipID& clip)
    {
        return syncWait(repository->apply(ClipMutation{std::move(mutation)}, clip));
    }

    // One column of the clip's row, such as "copy_count", read by `value` from the row; none for NULL.
    template <typename Value> auto clipColumn(const ClipID& clip, const std::string& column, Value value)
    {
        return library.read([&](Connection& connection) {
            Statement row = connection.query("SELECT " + column + " FROM clip WHERE uuid = ?", clip.uuid().bytes());
            EXPECT_TRUE(row.step()) << "no clip row";
            return value(row);
        });
    }
    std::optional<std::int64_t> clipInteger(const ClipID& clip, const std::string& column)
    {
        return clipColumn(clip, column, [](const Statement& row) { return row.optionalInt64(0); });
    }
    std::optional<std::string> clipText(const ClipID& clip, const std::string& column)
    {
        return clipColumn(clip, column, [](const Statement& row) { return row.optionalText(0); });
    }
    std::optional<std::vector<std::uint8_t>> clipBytes(const ClipID& clip, const std::string& column)
    {
        return clipColumn(clip, column, [](const Statement& row) { return row.optionalBlob(0); });
    }
    // The value of a single-value query.
    std::int64_t count(const std::string& sql)
    {
        return library.read([&](Connection& connection) {
            Statement row = connection.query(sql);
            row.step();
            return row.int64(0);
        });
    }
    // The uuids of the clips whose search row matches the full-text expression.
    std::vector<ClipID> searchMatches(const std::string& expression)
    {
        return library.read([&](Connection& connection) {
            Statement rows = connection.query("SELECT c.uuid FROM clip_search s JOIN clip c ON c.recency_seq = s.rowid"
                                              " WHERE clip_search MATCH ? ORDER BY s.rowid",
                                              expression);
            std::vector<ClipID> ids;
            while (rows.step())
                ids.emplace_back(*UUID::fromBytes(rows.blob(0)));
            return ids;
        });
    }

    // The changes published since the last call. Changes are published before the write that
    // made them returns, so a marker published now comes after all of them.
    std::vector<ClipChange> publishedChanges()
    {
        library.database->clipChanges().publish(ClipChange{ClipChange::Reset{}});
        std::vector<ClipChange> changes;
        for (;;) {
            std::optional<ClipChange> change = syncWait(nextChange(&changeStream));
            if (!change || std::holds_alternative<ClipChange::Reset>(change->change))
                return changes;
            changes.push_back(std::move(*change));
        }
    }

    static Task<std::optional<ClipChange>> nextChange(AsyncStream<ClipChange>* stream) { co_return co_await stream->next(); }

    LibraryFixture library;
    std::unique_ptr<ClipRepository> repository =
        std::make_unique<ClipRepository>(library.database, library.blobs, library.time, library.sealer);
    AsyncStream<ClipChange> changeStream = repository->changes();
};

inline StorageError::Case storageErrorOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const StorageError& error) {
        return error.errorCase();
    }
    ADD_FAILURE() << "no StorageError was thrown";
    return StorageError::Case::notFound;
}

} // namespace tavlo::testing
