// Making and resolving file bookmarks with stat and a scan of the bookmarked file's folder.
#include "TavloStorage/FileBookmark.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <array>
#include <memory>
#include <string_view>

namespace tavlo::FileBookmark {

namespace {

constexpr std::array<std::uint8_t, 4> magic{'T', 'V', 'B', 'M'};
constexpr std::uint8_t version = 1;
constexpr std::uint8_t birthTimeKnown = 1;
// magic, version, flags, device, inode, birth seconds, birth nanoseconds
constexpr std::size_t headerSize = magic.size() + 1 + 1 + 8 + 8 + 8 + 4;

// What makes a file the same file: where it lives on disk and, where the file system records it,
// when it was created, because a freed inode is soon given to a new file.
struct Identity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::optional<std::pair<std::int64_t, std::uint32_t>> birthTime;

    bool isSameFile(const Identity& other) const
    {
        if (device != other.device || inode != other.inode)
            return false;
        return !birthTime || !other.birthTime || *birthTime == *other.birthTime;
    }
};

struct Examined {
    Identity identity;
    bool isDirectory = false;
};

struct DirectoryCloser {
    void operator()(DIR* directory) const noexcept { closedir(directory); }
};

void appendBigEndian(std::vector<std::uint8_t>& bytes, std::uint64_t value, int byteCount)
{
    for (int shift = (byteCount - 1) * 8; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint64_t readBigEndian(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t byteCount)
{
    std::uint64_t value = 0;
    for (std::uint8_t byte : bytes.subspan(offset, byteCount))
        value = (value << 8) | byte;
    return value;
}

// The file at `path` relative to `folder` (AT_FDCWD for an absolute path), symbolic links followed.
std::optional<Examined> examine(int folder, const char* path)
{
    struct statx status { };
    if (statx(folder, path, 0, STATX_TYPE | STATX_INO | STATX_BTIME, &status) != 0)
        return std::nullopt;
    Examined examined;
    examined.identity.device = makedev(status.stx_dev_major, status.stx_dev_minor);
    examined.identity.inode = status.stx_ino;
    if ((status.stx_mask & STATX_BTIME) != 0)
        examined.identity.birthTime = std::pair(status.stx_btime.tv_sec, status.stx_btime.tv_nsec);
    examined.isDirectory = S_ISDIR(status.stx_mode);
    return examined;
}

// The entry of `folder` that is the file `wanted`; none when the folder cannot be read or holds no
// such entry.
std::optional<Resolution> findInFolder(const std::filesystem::path& folder, const Identity& wanted)
{
    std::unique_ptr<DIR, DirectoryCloser> directory(opendir(folder.c_str()));
    if (!directory)
        return std::nullopt;
    const int folderDescriptor = dirfd(directory.get());
    while (const dirent* entry = readdir(directory.get())) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        // The listed inode spares examining every entry; examining confirms the rest.
        if (static_cast<std::uint64_t>(entry->d_ino) != wanted.inode)
            continue;
        const std::optional<Examined> examined = examine(folderDescriptor, entry->d_name);
        if (!examined || !examined->identity.isSameFile(wanted))
            continue;
        return Resolution{folder / std::string(name), examined->isDirectory, true};
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<std::uint8_t>> make(const std::filesystem::path& path)
{
    if (!path.is_absolute())
        return std::nullopt;
    const std::optional<Examined> examined = examine(AT_FDCWD, path.c_str());
    if (!examined)
        return std::nullopt;
    const Identity& identity = examined->identity;
    std::vector<std::uint8_t> bytes(magic.begin(), magic.end());
    bytes.push_back(version);
    bytes.push_back(identity.birthTime ? birthTimeKnown : 0);
    appendBigEndian(bytes, identity.device, 8);
    appendBigEndian(bytes, identity.inode, 8);
    appendBigEndian(bytes, identity.birthTime ? static_cast<std::uint64_t>(identity.birthTime->first) : 0, 8);
    appendBigEndian(bytes, identity.birthTime ? identity.birthTime->second : 0, 4);
    const std::string& text = path.native();
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

std::optional<Resolution> resolve(std::span<const std::uint8_t> bookmark)
{
    if (bookmark.size() <= headerSize || !std::equal(magic.begin(), magic.end(), bookmark.begin()) || bookmark[magic.size()] != version)
        return std::nullopt;
    Identity identity{readBigEndian(bookmark, 6, 8), readBigEndian(bookmark, 14, 8), std::nullopt};
    if ((bookmark[5] & birthTimeKnown) != 0) {
        identity.birthTime = std::pair(static_cast<std::int64_t>(readBigEndian(bookmark, 22, 8)),
                                       static_cast<std::uint32_t>(readBigEndian(bookmark, 30, 4)));
    }
    const std::span<const std::uint8_t> pathBytes = bookmark.subspan(headerSize);
    const std::filesystem::path recorded(std::string(pathBytes.begin(), pathBytes.end()));
    if (!recorded.is_absolute())
        return std::nullopt;

    const std::optional<Examined> atRecordedPath = examine(AT_FDCWD, recorded.c_str());
    if (atRecordedPath && atRecordedPath->identity.isSameFile(identity))
        return Resolution{recorded, atRecordedPath->isDirectory, false};
    return findInFolder(recorded.parent_path(), identity);
}

bool isInTrash(const std::filesystem::path& path)
{
    std::string previous;
    for (const std::filesystem::path& component : path) {
        const std::string& name = component.native();
        if (name == ".Trash" || name == ".Trashes" || name.starts_with(".Trash-"))
            return true;
        if (previous == "Trash" && name == "files")
            return true;
        previous = name;
    }
    return false;
}

} // namespace tavlo::FileBookmark
