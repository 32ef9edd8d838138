// Durable writes, reads, removal and listing of blob files.
#include "TavloStorage/BlobStore.h"

#include "Platform/Database/Connection.h"
#include "Platform/Files/DurableFile.h"
#include "Platform/Files/PrivateFolder.h"
#include "Platform/Text/Hexadecimal.h"
#include "TavloDomain/StorageError.h"
#include "TavloSupport/DigestHex.h"
#include "TavloSupport/Log.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <mutex>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <utility>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

// Maps digests to file paths and back, and settles the race between writing a blob and removing
// it. fileURL() gives the path that write(), read() and delete_() use, and allDigests() walks the
// same two folder levels to turn names back into digests. A write ahead raises a count for its
// digest before it looks at the disk; delete_() tests that count and unlinks under one lock, so
// neither can miss the other.
bool isHexName(const std::string& name, std::size_t length)
{
    return name.size() == length && std::all_of(name.begin(), name.end(), [](char character) { return hexDigitValue(character) >= 0; });
}

// The entries of the folder whose names are two hexadecimal digits, in listing order.
std::vector<std::string> hexFolderNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (isHexName(name, 2))
            names.push_back(std::move(name));
    }
    return names;
}

bool entryExists(const fs::path& path)
{
    struct stat status { };
    return ::lstat(path.c_str(), &status) == 0;
}

std::optional<Duration> modificationTime(const fs::path& path)
{
    struct stat status { };
    if (::lstat(path.c_str(), &status) != 0)
        return std::nullopt;
    return Duration::seconds(status.st_mtim.tv_sec) + Duration::nanoseconds(status.st_mtim.tv_nsec);
}

} // namespace

// The digests held, each with its count of holds. Removal checks and unlinks under the lock, and a
// hold is taken under it before its write looks for the file: either the removal sees the hold, or
// the write finds the file gone and writes it anew.
struct BlobStore::Hold::Holds {
    std::mutex lock;
    // Keeps no zero counts: the last hold to go erases its entry, so delete_() need only ask
    // whether the digest is present.
    std::unordered_map<Digest, int> counts;
};

// Does not raise the count: writeAhead() has done so already, and the destructor gives that one
// count back.
BlobStore::Hold::Hold(std::shared_ptr<Holds> holds, Digest digest, bool madeFile)
    : holds_(std::move(holds)), digest_(std::move(digest)), madeFile_(madeFile)
{
}

// The moved pointer is left null, which tells the other hold's destructor that it has no count to
// return.
BlobStore::Hold::Hold(Hold&& other) noexcept : holds_(std::move(other.holds_)), digest_(other.digest_), madeFile_(other.madeFile_)
{
}

BlobStore::Hold& BlobStore::Hold::operator=(Hold&& other) noexcept
{
    if (this != &other) {
        // The old hold moves into a local that returns its count at the end of this block, after
        // the new one is in place. Without it the old digest would stay counted and its file could
        // not be removed.
        Hold released(std::move(*this));
        holds_ = std::move(other.holds_);
        digest_ = other.digest_;
        madeFile_ = other.madeFile_;
    }
    return *this;
}

BlobStore::Hold::~Hold()
{
    if (!holds_)
        return;
    const std::lock_guard locked(holds_->lock);
    const auto held = holds_->counts.find(digest_);
    assert(held != holds_->counts.end());
    if (--held->second == 0)
        holds_->counts.erase(held);
}

// Copies of the store share this one set of counts; a store built separately on the same folder
// would not see them.
BlobStore::BlobStore(std::filesystem::path root) : root_(std::move(root)), holds_(std::make_shared<Hold::Holds>())
{
}

std::filesystem::path BlobStore::fileURL(const Digest& digest) const
{
    const std::string hex = digest.hexString();
    // A digest starting with ab12 gives root/ab/12/ab12..., the whole digest being repeated as the
    // name.
    return root_ / hex.substr(0, 2) / hex.substr(2, 2) / hex;
}

// An empty file gives 0, not none, so callers must test for a value rather than for a non-zero
// size.
std::optional<std::int64_t> BlobStore::isRegularFile(const std::filesystem::path& path)
{
    struct stat status { };
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return static_cast<std::int64_t>(status.st_size);
}

void BlobStore::write(ByteView bytes, const Digest& digest) const
{
    const fs::path final = fileURL(digest);
    if (isRegularFile(final) == static_cast<std::int64_t>(bytes.size()))
        return;
    const fs::path temporaryFolder = root_ / temporaryFolderName;
    try {
        createPrivateFolder(temporaryFolder);
        createPrivateFolder(final.parent_path());
        // The data reaches the device before the rename, so a crash never leaves a named blob
        // with missing content.
        replaceFileDurably(final, bytes, {temporaryFolder, FileSync::data});
    } catch (const fs::filesystem_error& error) {
        throw StorageError::blobWriteFailed(digest, error.code().value());
    }
}

BlobStore::Hold BlobStore::writeAhead(ByteView bytes, const Digest& digest) const
{
    {
        const std::lock_guard locked(holds_->lock);
        ++holds_->counts[digest];
    }
    Hold hold(holds_, digest, false);
    // Asked after the count is raised, so a removal cannot take the file between this answer and
    // the write, and before write(), after which the file would be there in either case. The hold
    // already exists, so if the write throws, its destructor returns the count.
    hold.madeFile_ = isRegularFile(fileURL(digest)) != static_cast<std::int64_t>(bytes.size());
    write(bytes, digest);
    return hold;
}

Digest BlobStore::store(ByteView bytes) const
{
    const Digest digest = Digest::sha256(bytes);
    write(bytes, digest);
    return digest;
}

BlobData BlobStore::read(const Digest& digest) const
{
    const fs::path final = fileURL(digest);
    if (!isRegularFile(final))
        throw StorageError::blobMissing(digest);
    // O_NOFOLLOW: a link swapped in after the check is refused, not followed.
    const FileDescriptor file = FileDescriptor::open(final, O_RDONLY | O_NOFOLLOW);
    struct stat status { };
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw StorageError::blobMissing(digest);

    const auto size = static_cast<std::size_t>(status.st_size);
    // Exactly 1,048,576 bytes are still copied; one more is mapped. An empty file takes the
    // copying path, as mmap refuses a length of 0.
    if (size > largestCopiedRead) {
        void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.get(), 0);
        if (mapping == MAP_FAILED)
            throw StorageError::blobMissing(digest);
        return BlobData::adoptMapping(mapping, size);
    }
    std::optional<std::vector<std::uint8_t>> bytes = readAll(file.get(), size);
    if (!bytes || bytes->size() != size)
        throw StorageError::blobMissing(digest);
    return BlobData(std::move(*bytes));
}

void BlobStore::delete_(std::span<const Digest> digests) const
{
    for (const Digest& digest : digests) {
        const std::lock_guard locked(holds_->lock);
        if (holds_->counts.contains(digest))
            continue;
        if (::unlink(fileURL(digest).c_str()) != 0 && errno != ENOENT)
            throw StorageError::blobWriteFailed(digest, errno);
    }
}

void BlobStore::deleteAfterCommit(Connection& transaction, std::vector<Digest> digests) const
{
    if (digests.empty())
        return;
    // The callback owns a copy of the store and the list, since the caller's may be gone by the
    // commit. The copy shares the hold counts, so a file written ahead again in the meantime is
    // still spared.
    transaction.afterCommit([store = *this, digests = std::move(digests)] {
        try {
            store.delete_(digests);
        } catch (const StorageError& error) {
            Log::logger(Log::Category::storage)
                .error("Removing a released blob file failed ({}); blob collection will remove it later",
                       publicValue(std::string(error.what())));
        }
    });
}

std::vector<Digest> BlobStore::allDigests() const
{
    if (!entryExists(root_))
        return {};
    std::vector<Digest> digests;
    // The name .tmp is not two hexadecimal digits, so unfinished files are not listed.
    for (const std::string& first : hexFolderNames(root_)) {
        for (const std::string& second : hexFolderNames(root_ / first)) {
            const std::string prefix = first + second;
            for (const fs::directory_entry& entry : fs::directory_iterator(root_ / first / second)) {
                const std::string name = entry.path().filename().string();
                // A file under ab/12 whose name starts otherwise is one fileURL() would never lead
                // to, so it is not reported.
                if (!name.starts_with(prefix))
                    continue;
                if (std::optional<Digest> digest = digestFromHex(name))
                    digests.push_back(*digest);
            }
        }
    }
    return digests;
}

int BlobStore::removeStaleTemporaries(Timestamp now, Duration maxAge) const
{
    const fs::path temporaryFolder = root_ / temporaryFolderName;
    if (!entryExists(temporaryFolder))
        return 0;
    const Duration current = Duration::milliseconds(now.milliseconds);
    int removed = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(temporaryFolder)) {
        const std::optional<Duration> modified = modificationTime(entry.path());
        // With a maxAge of 60 seconds a file 59 seconds old stays and one of exactly 60 goes; a
        // time in the future gives a negative age and stays too. Young files must stay because a
        // running write may be about to rename them.
        if (modified && maxAge > current - *modified)
            continue;
        std::error_code ignored;
        // A failure, or a file already gone, is not counted and does not stop the sweep.
        if (fs::remove(entry.path(), ignored))
            ++removed;
    }
    return removed;
}

} // namespace tavlo
