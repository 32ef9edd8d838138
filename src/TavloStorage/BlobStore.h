// Payloads too large for the library database, one file per SHA-256 digest.
//
// A blob lives at root/h[0..1]/h[2..3]/h, h being the digest's 64 lowercase hexadecimal digits.
// Writes go to a fresh private file in root/.tmp, are flushed, renamed into place and the folder
// flushed, so a blob file is either absent or complete and readers never see a partial one. The
// store keeps no index: which digests are in use is recorded only in the database, and the store
// never touches the database. It has no mutable state and may be used from any thread.
//
// Files of released blobs must outlive the transaction that released them, or a rollback (or a
// crash before the commit) would leave rows pointing at deleted files: repositories release them
// with deleteAfterCommit(), never with delete_() inside a transaction.
//
// A file may also be written ahead of the transaction that will name it (writeAhead), so that its
// write and flush, which can take a second on a busy disk, hold no transaction up. The store and
// its copies share the holds such writes take: while one lives, no removal takes that file away,
// whichever commits release or collect it meanwhile. A process keeps one store per folder and
// hands out copies of it.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Crypto/ByteView.h"
#include "TavloStorage/BlobData.h"
#include "TavloSupport/Digest.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tavlo {

class Connection;

class BlobStore {
public:
    // Blob files larger than this are mapped into memory when read; smaller ones are copied.
    static constexpr std::size_t largestCopiedRead = 1024 * 1024;
    static constexpr const char* temporaryFolderName = ".tmp";

    // No file-system access: folders are made by the first write that needs them.
    explicit BlobStore(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path fileURL(const Digest& digest) const;

    // Stores the bytes under the caller's digest (not recomputed). A regular file of the same size
    // already there is taken as the blob and left alone; anything else there is replaced. Throws
    // StorageError::blobWriteFailed(digest) with the errno of what failed.
    void write(ByteView bytes, const Digest& digest) const;
    // Writes the bytes under their SHA-256 digest and returns it.
    Digest store(ByteView bytes) const;

    // Keeps the file of one digest in place while it lives; movable, not copyable.
    class Hold {
    public:
        Hold(Hold&& other) noexcept;
        Hold& operator=(Hold&& other) noexcept;
        ~Hold();

        const Digest& digest() const { return digest_; }
        // Whether the write ahead made the file (rather than finding it there).
        bool madeFile() const { return madeFile_; }

    private:
        friend class BlobStore;
        struct Holds;
        Hold(std::shared_ptr<Holds> holds, Digest digest, bool madeFile);

        std::shared_ptr<Holds> holds_;
        Digest digest_;
        bool madeFile_;
    };
    // write(), taking a hold of the digest first, so that the file stays until the hold goes.
    Hold writeAhead(ByteView bytes, const Digest& digest) const;
    // The whole file; StorageError::blobMissing(digest) when it is absent, not a regular file or
    // unreadable.
    BlobData read(const Digest& digest) const;

    // The size of the regular file at the path, without following a symbolic link; none for
    // anything else.
    static std::optional<std::int64_t> isRegularFile(const std::filesystem::path& path);

    // Removes the files in order; a missing file counts as removed, and one held (writeAhead) is
    // left in place. Stops at the first file that cannot be removed and throws
    // StorageError::blobWriteFailed with its digest. Folders stay.
    void delete_(std::span<const Digest> digests) const;
    // Removes the files once the transaction of `transaction` commits, never after a rollback.
    // Runs on the writer right after the commit, before the next write begins, so a later write
    // that stores one of these digests again (inside its own transaction) keeps its file. A
    // failure is logged and left to blob collection: the committed release stands.
    void deleteAfterCommit(Connection& transaction, std::vector<Digest> digests) const;

    // The digests of the blob files on disk, in the file system's order; empty without a blobs
    // folder. Throws std::filesystem::filesystem_error when a folder cannot be listed.
    std::vector<Digest> allDigests() const;
    // Removes files in root/.tmp at least `maxAge` old, or whose age cannot be read: what writes
    // interrupted by a crash left behind. Returns how many went; 0 without the folder. Throws
    // std::filesystem::filesystem_error when the folder cannot be listed.
    int removeStaleTemporaries(Timestamp now, Duration maxAge) const;

private:
    std::filesystem::path root_;
    std::shared_ptr<Hold::Holds> holds_;
};

} // namespace tavlo
