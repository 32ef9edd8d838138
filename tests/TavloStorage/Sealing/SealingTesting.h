// What the sealing tests share: the clip repository's fixture with reads of the stored form of a
// clip and a sealer that lets another write land between a plan's read and its write.
#pragma once

#include "Platform/Database/Connection.h"
#include "TavloStorage/Clips/ClipTesting.h"

#include <functional>
#include <string>
#include <vector>

namespace tavlo::testing {

// Delegates to a real sealer; the first call after `interfere` runs the given work first, as if
// another write landed while the sealer waited for its key store.
class InterferingSealer final : public ClipSealing {
public:
    explicit InterferingSealer(std::shared_ptr<ClipSealing> sealer) : sealer_(std::move(sealer)) { }

    void interfere(std::function<void()> work)
    {
        pending_.withLock([&](auto& pending) { pending = std::move(work); });
    }

    Task<std::vector<std::uint8_t>> seal(std::vector<std::uint8_t> plain) override
    {
        runPending();
        co_return co_await sealer_->seal(std::move(plain));
    }
    Task<std::vector<std::uint8_t>> open(std::vector<std::uint8_t> sealed) override
    {
        runPending();
        co_return co_await sealer_->open(std::move(sealed));
    }
    Task<Digest> keyedHash(Digest digest) override
    {
        runPending();
        co_return co_await sealer_->keyedHash(std::move(digest));
    }

private:
    void runPending()
    {
        std::function<void()> work = pending_.withLock([](auto& pending) { return std::exchange(pending, nullptr); });
        if (work)
            work();
    }

    std::shared_ptr<ClipSealing> sealer_;
    Locked<std::function<void()>> pending_;
};

class SealingTest : public ClipRepositoryTest {
protected:
    // How each stored row of a clip's representations (or original copies) is kept.
    struct StoredRow {
        bool isSealed = false;
        bool isInline = false;
        std::int64_t storedSize = 0;

        bool operator==(const StoredRow&) const = default;
    };

    std::vector<StoredRow> storedRows(const ClipID& clip, const std::string& table = "representation")
    {
        return library.read([&](Connection& connection) {
            Statement rows = connection.query("SELECT t.is_sealed, t.inline_data IS NOT NULL, coalesce(length(t.inline_data), b.byte_size)"
                                              " FROM "
                                                  + table
                                                  + " t JOIN clip c ON c.id = t.clip_id"
                                                    " LEFT JOIN blob b ON b.hash = t.blob_hash"
                                                    " WHERE c.uuid = ? AND t.item_index >= 0 ORDER BY t.item_index, t.ordinal",
                                              clip.uuid().bytes());
            std::vector<StoredRow> stored;
            while (rows.step())
                stored.push_back({rows.int64(0) != 0, rows.int64(1) != 0, rows.int64(2)});
            return stored;
        });
    }

    std::vector<std::uint8_t> keyed(const Digest& digest)
    {
        const Digest keyedDigest = syncWait(library.sealer->keyedHash(digest));
        return {keyedDigest.bytes().begin(), keyedDigest.bytes().end()};
    }

    ClipSummary setSensitivity(const ClipID& clip, Sensitivity sensitivity)
    {
        return apply(ClipMutation::SetSensitivity{sensitivity}, clip);
    }

    std::int64_t clipsNeedingSealingWork()
    {
        return count("SELECT count(*) FROM clip c WHERE c.deleted_at IS NULL AND " + std::string(ClipPayloads::sealingWorkCondition()));
    }

    // Every row of the table, column by column, to tell whether anything at all changed.
    std::string tableContent(const std::string& table)
    {
        return library.read([&](Connection& connection) {
            Statement rows = connection.query("SELECT * FROM " + table + " ORDER BY 1");
            std::string content;
            while (rows.step()) {
                for (int column = 0; column < rows.columnCount(); ++column) {
                    switch (rows.columnType(column)) {
                    case DatabaseValueType::null:
                        content += "NULL";
                        break;
                    case DatabaseValueType::integer:
                        content += std::to_string(rows.int64(column));
                        break;
                    case DatabaseValueType::real:
                        content += std::to_string(rows.real(column));
                        break;
                    case DatabaseValueType::text:
                        content += rows.text(column);
                        break;
                    case DatabaseValueType::blob: {
                        const std::vector<std::uint8_t> blob = rows.blob(column);
                        content.append(blob.begin(), blob.end());
                        break;
                    }
                    }
                    content += '|';
                }
                content += '\n';
            }
            return content;
        });
    }
    std::string libraryContent()
    {
        std::string content;
        for (const char* table : {"clip", "representation", "clip_original", "blob", "facet"})
            content += tableContent(table);
        return content;
    }

    // A connection of its own, as another writer of the library would have.
    std::unique_ptr<Connection> otherConnection()
    {
        return Connection::open(library.paths.database, ConnectionOptions{.lockTimeoutMilliseconds = 5000});
    }

    // The blob files on disk and the blobs the library names agree.
    void expectBlobFilesMatchTheLibrary()
    {
        std::vector<std::string> onDisk;
        for (const Digest& digest : library.blobs.allDigests())
            onDisk.push_back(digest.hexString());
        std::sort(onDisk.begin(), onDisk.end());
        const std::vector<std::string> named = library.read([](Connection& connection) {
            Statement rows = connection.query("SELECT lower(hex(hash)) FROM blob ORDER BY 1");
            std::vector<std::string> hashes;
            while (rows.step())
                hashes.push_back(rows.text(0));
            return hashes;
        });
        EXPECT_EQ(onDisk, named);
        EXPECT_EQ(count("SELECT count(*) FROM blob b WHERE NOT EXISTS (SELECT 1 FROM representation r WHERE r.blob_hash = b.hash)"
                        " AND NOT EXISTS (SELECT 1 FROM clip_original o WHERE o.blob_hash = b.hash)"),
                  0)
            << "no blob is left that nothing names";
    }
};

} // namespace tavlo::testing
