// The pasted-files folder on disk: its private folders, pruning by age and writing one batch.
#include "TavloPaste/PasteFileMaterializer.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Files/FileDescriptor.h"
#include "Platform/Text/UTF8.h"
#include "TavloDomain/PasteError.h"
#include "TavloDomain/PasteShape.h"
#include "Platform/Text/FileURL.h"
#include "TavloSupport/Log.h"
#include "TavloSupport/TavloPaths.h"
#include "TavloSupport/UUIDv7.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace tavlo {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view pastedFilesFolder = "Pasted Files";
constexpr std::string_view fileURLType = "public.file-url";
constexpr std::string_view plainTextType = "public.utf8-plain-text";
// Where a file is written before it is renamed into place; the batch folder is fresh and ours.
constexpr const char* partialName = ".partial";

FileDescriptor openAt(const FileDescriptor& folder, const char* name, int flags, mode_t mode = 0)
{
    int descriptor;
    do {
        descriptor = ::openat(folder.get(), name, flags | O_CLOEXEC, mode);
    } while (descriptor < 0 && errno == EINTR);
    return FileDescriptor(descriptor);
}

// The folder `name` in `parent`, made 0700 when missing and opened without following a link; none
// unless it is a real folder of this user. Ours with other permissions, it is set to 0700.
std::optional<FileDescriptor> openOwnFolder(const FileDescriptor& parent, const std::string& name)
{
    if (::mkdirat(parent.get(), name.c_str(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    FileDescriptor folder = openAt(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    struct stat status { };
    if (!folder.isOpen() || ::fstat(folder.get(), &status) != 0 || status.st_uid != ::geteuid())
        return std::nullopt;
    if ((status.st_mode & 07777) != 0700 && ::fchmod(folder.get(), 0700) != 0)
        return std::nullopt;
    return folder;
}

// The names in a folder, without "." and "..".
std::vector<std::string> entryNames(const FileDescriptor& folder)
{
    std::vector<std::string> names;
    const int listed = ::dup(folder.get());
    DIR* directory = listed < 0 ? nullptr : ::fdopendir(listed);
    if (directory == nullptr) {
        if (listed >= 0)
            ::close(listed);
        return names;
    }
    ::rewinddir(directory);
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(directory);
    return names;
}

// Deletes an entry and, for a folder, everything in it, never following a link; failures are
// ignored and leave what could not go.
void removeEntry(const FileDescriptor& parent, const std::string& name)
{
    const FileDescriptor folder = openAt(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (!folder.isOpen()) {
        ::unlinkat(parent.get(), name.c_str(), 0);
        return;
    }
    for (const std::string& entry : entryNames(folder))
        removeEntry(folder, entry);
    ::unlinkat(parent.get(), name.c_str(), AT_REMOVEDIR);
}

// When the entry came to be, in milliseconds since 1970; none when that cannot be read.
std::optional<std::int64_t> creationMilliseconds(const FileDescriptor& folder, const std::string& name)
{
    struct statx status { };
    if (::statx(folder.get(), name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &status) != 0
        || (status.stx_mask & STATX_MTIME) == 0)
        return std::nullopt;
    const auto milliseconds = [](const statx_timestamp& time) -> std::int64_t {
        return static_cast<std::int64_t>(time.tv_sec) * 1000 + time.tv_nsec / 1'000'000;
    };
    const std::int64_t modified = milliseconds(status.stx_mtime);
    if ((status.stx_mask & STATX_BTIME) == 0)
        return modified;
    return std::min(milliseconds(status.stx_btime), modified);
}

const PasteboardRepresentation* fileNameOf(const PasteboardItemSnapshot& item)
{
    const auto found =
        std::find_if(item.representations.begin(), item.representations.end(),
                     [](const PasteboardRepresentation& representation) { return representation.type == fileNamePasteboardType; });
    return found == item.representations.end() ? nullptr : &*found;
}

[[noreturn]] void failCreatingFolder()
{
    Log::logger(Log::Category::paste).error("Could not create the pasted-file directory");
    throw PasteError::pasteboardWriteFailed();
}

[[noreturn]] void failWriting()
{
    Log::logger(Log::Category::paste).error("Could not write a pasted file");
    throw PasteError::pasteboardWriteFailed();
}

// Writes the bytes to a new private file in the batch folder and renames it to `name`.
void writeFile(const FileDescriptor& batch, const std::string& name, ByteView bytes)
{
    FileDescriptor file = openAt(batch, partialName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (!file.isOpen())
        failWriting();
    const bool written = ::fchmod(file.get(), 0600) == 0 && writeAll(file.get(), bytes) && file.close();
    if (!written || ::renameat2(batch.get(), partialName, batch.get(), name.c_str(), RENAME_NOREPLACE) != 0) {
        ::unlinkat(batch.get(), partialName, 0);
        failWriting();
    }
}

// The item written out as a file of the batch, as a reference to that file.
PasteboardItemSnapshot writtenItem(const PasteboardItemSnapshot& item, const FileDescriptor& batch, const fs::path& batchPath,
                                   std::set<std::string>& usedNames)
{
    const SharedBytes& nameBytes = fileNameOf(item)->data;
    const auto content =
        std::find_if(item.representations.begin(), item.representations.end(),
                     [](const PasteboardRepresentation& representation) { return representation.type != fileNamePasteboardType; });
    if (content == item.representations.end())
        throw PasteError::payloadUnavailable();

    const std::string requested = repairedUTF8(std::string_view(reinterpret_cast<const char*>(nameBytes.data()), nameBytes.size()));
    const std::string name = PasteFileMaterializer::uniqueFileName(PasteFileMaterializer::sanitizedFileName(requested), usedNames);
    writeFile(batch, name, content->data);

    const std::string url = FileURL::fromPath(batchPath / name, false).text();
    return {{{std::string(fileURLType), {url.begin(), url.end()}}, {std::string(plainTextType), {name.begin(), name.end()}}}};
}

} // namespace

fs::path PasteFileMaterializer::defaultDirectory(const fs::path& temporaryFolder)
{
    return temporaryFolder / TavloPaths::bundleIdentifier / pastedFilesFolder;
}

PasteFileMaterializer::PasteFileMaterializer(fs::path temporaryFolder, Duration retention, std::shared_ptr<const TimeSource> time,
                                             Executor& executor)
    : temporaryFolder_(std::move(temporaryFolder)), directory_(defaultDirectory(temporaryFolder_)), retention_(retention),
      time_(std::move(time)), queue_(executor)
{
}

PasteFileMaterializer::PasteFileMaterializer(fs::path temporaryFolder, Duration retention)
    : PasteFileMaterializer(std::move(temporaryFolder), retention, std::make_shared<SystemTimeSource>(), ThreadPool::shared())
{
}

bool PasteFileMaterializer::needsMaterialization(const std::vector<PasteboardItemSnapshot>& items)
{
    return std::any_of(items.begin(), items.end(), [](const PasteboardItemSnapshot& item) { return fileNameOf(item) != nullptr; });
}

Task<std::vector<PasteboardItemSnapshot>> PasteFileMaterializer::materialize(std::vector<PasteboardItemSnapshot> items)
{
    co_await queue_.schedule();
    co_return materializeNow(std::move(items));
}

std::vector<PasteboardItemSnapshot> PasteFileMaterializer::materializeNow(std::vector<PasteboardItemSnapshot> items) const
{
    const FileDescriptor directory = openDirectory();
    prune(directory);

    const std::string batchName = UUIDv7::make(time_->now()).uuidString();
    const std::optional<FileDescriptor> batch = openOwnFolder(directory, batchName);
    if (!batch)
        failCreatingFolder();

    std::set<std::string> usedNames;
    for (PasteboardItemSnapshot& item : items) {
        if (fileNameOf(item) != nullptr)
            item = writtenItem(item, *batch, directory_ / batchName, usedNames);
    }
    return items;
}

// The pasted-files folder, each level below the temporary folder made and checked on the way.
FileDescriptor PasteFileMaterializer::openDirectory() const
{
    std::optional<FileDescriptor> folder = FileDescriptor::open(temporaryFolder_, O_RDONLY | O_DIRECTORY);
    for (const fs::path& level : directory_.lexically_relative(temporaryFolder_)) {
        if (!folder || !folder->isOpen())
            break;
        folder = openOwnFolder(*folder, level.native());
    }
    if (!folder || !folder->isOpen())
        failCreatingFolder();
    return std::move(*folder);
}

// Deletes the entries created before the retention began, hidden ones aside; what cannot be read
// or deleted stays.
void PasteFileMaterializer::prune(const FileDescriptor& folder) const
{
    const std::int64_t cutOff = time_->now().milliseconds - retention_.wholeMilliseconds();
    for (const std::string& name : entryNames(folder)) {
        if (name.front() == '.')
            continue;
        const std::optional<std::int64_t> created = creationMilliseconds(folder, name);
        if (created && *created < cutOff)
            removeEntry(folder, name);
    }
}

} // namespace tavlo
