// Durable writes, reads, removal and listing of blob files.
#include "TavloStorage/BlobStore.h"

#include "Platform/Database/Connection.h"
#include "TavloDomain/StorageError.h"
#include "TavloSupport/Log.h"
#include "TavloSupport/UUID.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

namespace tavlo {
namespace {

namespace fs = std::filesystem;

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { close(); }

    int get() const { return descriptor_; }
    bool isOpen() const { return descriptor_ >= 0; }
    // Closes now; false when closing reported an error (the data may not have reached the file).
    bool close()
    {
        if (descriptor_ < 0)
            return true;
        const int result = ::close(std::exchange(descriptor_, -1));
        return result == 0;
    }

private:
    int descriptor_;
};

FileDescriptor openRetrying(const char* path, int flags, mode_t mode = 0)
{
    int descriptor;
    do {
        descriptor = ::open(path, flags, mode);
    } while (descriptor < 0 && errno == EINTR);
    return FileDescriptor(descriptor);
}

// Creates the folder and its missing parents, private to the user; an existing folder is fine.
bool createFolders(const fs::path& folder)
{
    fs::path current;
    for (const fs::path& component : folder) {
        current /= component;
        if (::mkdir(current.c_str(), 0700) == 0 || errno == EEXIST)
            continue;
        return false;
    }
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool writeAll(int descriptor, ByteView bytes)
{
    std::size_t position = 0;
    while (position < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.data() + position, bytes.size() - position);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        position += static_cast<std::size_t>(written);
    }
    return true;
}

// Writes a new private file and flushes its data to the device before it is renamed into place,
// so that a crash never leaves a named blob with missing content.
bool writeDurably(const fs::path& path, ByteView bytes)
{
    FileDescriptor file = openRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (!file.isOpen())
        return false;
    if (!writeAll(file.get(), bytes))
        return false;
    if (::fdatasync(file.get()) != 0)
        return false;
    return file.close();
}

// Flushes a folder so that a rename into it survives a crash.
bool syncFolder(const fs::path& folder)
{
    FileDescriptor directory = openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return directory.isOpen() && ::fsync(directory.get()) == 0;
}

bool readAll(int descriptor, std::uint8_t* buffer, std::size_t size)
{
    std::size_t position = 0;
    while (position < size) {
        const ssize_t count = ::read(descriptor, buffer + position, size - position);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        position += static_cast<std::size_t>(count);
    }
    return true;
}

bool isHexDigit(char character)
{
    return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f')
        || (character >= 'A' && character <= 'F');
}

std::uint8_t hexValue(char character)
{
    if (character <= '9')
        return static_cast<std::uint8_t>(character - '0');
    if (character <= 'F')
        return static_cast<std::uint8_t>(character - 'A' + 10);
    return static_cast<std::uint8_t>(character - 'a' + 10);
}

bool isHexName(const std::string& name, std::size_t length)
{
    return name.size() == length && std::all_of(name.begin(), name.end(), isHexDigit);
}

Digest digestFromHex(const std::string& name)
{
    std::array<std::uint8_t, Digest::byteCount> bytes{};
    for (std::size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = static_cast<std::uint8_t>(hexValue(name[2 * index]) << 4 | hexValue(name[2 * index + 1]));
    return Digest(bytes);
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
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

std::optional<Duration> modificationTime(const fs::path& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return std::nullopt;
    return Duration::seconds(status.st_mtim.tv_sec) + Duration::nanoseconds(status.st_mtim.tv_nsec);
}

} // namespace

BlobStore::BlobStore(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path BlobStore::fileURL(const Digest& digest) const
{
    const std::string hex = digest.hexString();
    return root_ / hex.substr(0, 2) / hex.substr(2, 2) / hex;
}

std::optional<std::int64_t> BlobStore::isRegularFile(const std::filesystem::path& path)
{
    struct stat status {};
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
    if (!createFolders(temporaryFolder) || !createFolders(final.parent_path()))
        throw StorageError::blobWriteFailed(digest);

    const fs::path temporary = temporaryFolder / UUID::random().uuidString();
    if (!writeDurably(temporary, bytes) || ::rename(temporary.c_str(), final.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw StorageError::blobWriteFailed(digest);
    }
    if (!syncFolder(final.parent_path()))
        throw StorageError::blobWriteFailed(digest);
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
    FileDescriptor file = openRetrying(final.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    struct stat status {};
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw StorageError::blobMissing(digest);

    const auto size = static_cast<std::size_t>(status.st_size);
    if (size > largestCopiedRead) {
        void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.get(), 0);
        if (mapping == MAP_FAILED)
            throw StorageError::blobMissing(digest);
        return BlobData::adoptMapping(mapping, size);
    }
    std::vector<std::uint8_t> bytes(size);
    if (!readAll(file.get(), bytes.data(), size))
        throw StorageError::blobMissing(digest);
    return BlobData(std::move(bytes));
}

void BlobStore::delete_(std::span<const Digest> digests) const
{
    for (const Digest& digest : digests) {
        if (::unlink(fileURL(digest).c_str()) != 0 && errno != ENOENT)
            throw StorageError::blobWriteFailed(digest);
    }
}

void BlobStore::deleteAfterCommit(Connection& transaction, std::vector<Digest> digests) const
{
    if (digests.empty())
        return;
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
    for (const std::string& first : hexFolderNames(root_)) {
        for (const std::string& second : hexFolderNames(root_ / first)) {
            const std::string prefix = first + second;
            for (const fs::directory_entry& entry : fs::directory_iterator(root_ / first / second)) {
                const std::string name = entry.path().filename().string();
                if (name.starts_with(prefix) && isHexName(name, 2 * Digest::byteCount))
                    digests.push_back(digestFromHex(name));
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
        if (modified && maxAge > current - *modified)
            continue;
        std::error_code ignored;
        if (fs::remove(entry.path(), ignored))
            ++removed;
    }
    return removed;
}

} // namespace tavlo
