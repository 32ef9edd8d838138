// Opening a package and reading its files within their bounds.
#include "TavloArchive/ArchivePackage.h"

#include "TavloArchive/ArchiveError.h"
#include "TavloArchive/ArchiveJSON.h"
#include "TavloArchive/OrganizationRecord.h"
#include "TavloArchive/ProfilesRecord.h"
#include "TavloArchive/SnippetRecord.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace tavlo {

namespace {

using Reason = ArchiveRefusal::Reason;

// The whole file, or none when it cannot be read or holds more than `limit` bytes (errno EFBIG).
std::optional<std::string> readWhole(const FileDescriptor& file, std::size_t limit)
{
    std::optional<std::vector<std::uint8_t>> bytes = readAll(file.get(), limit);
    // Callers read errno after this returns, so nothing that could change it belongs between the
    // failed read and the return.
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Why the entry of the folder did not open as a regular file, from the errno its opening left:
// what the entry is, looked at without following it.
Reason openingFailure(const FolderDescriptor& folder, std::string_view name)
{
    // Saved before anything else, because the calls below may set errno themselves.
    const int failure = errno;
    if (failure == ENOENT)
        return Reason::missing;
    if (failure == ELOOP)
        return Reason::link;
    struct stat status { };
    // Only EINVAL leads to a closer look; other failures, such as a denied permission, are
    // reported as unreadable at once. The name is copied into a string because a string_view need
    // not end in a null character.
    if (failure != EINVAL || ::fstatat(folder.get(), std::string(name).c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return Reason::unreadable;
    if (S_ISFIFO(status.st_mode))
        return Reason::fifo;
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return Reason::device;
    if (S_ISSOCK(status.st_mode))
        return Reason::socket;
    if (S_ISDIR(status.st_mode))
        return Reason::folder;
    // The entry is looked up by name a second time and may have changed since the failed opening,
    // so a link can still turn up here.
    if (S_ISLNK(status.st_mode))
        return Reason::link;
    return Reason::unreadable;
}

// Why a file that opened could not be read whole.
Reason readingFailure()
{
    // Must be called right after the failed read, while errno is still the one it left.
    return errno == EFBIG ? Reason::tooLarge : Reason::unreadable;
}

} // namespace

ArchivePackage ArchivePackage::open(const std::filesystem::path& package)
{
    FolderDescriptor folder = FolderDescriptor::open(package);
    if (!folder.isOpen())
        throw ArchiveError::notAnArchive(Reason::notAFolder);
    // A blobs folder that does not open is no error here; readBlob then gives none for every
    // digest.
    FolderDescriptor blobs = folder.openSubfolder(blobsName);
    return ArchivePackage(std::move(folder), std::move(blobs));
}

// The kind of error tells how far the check got. A manifest that cannot be opened or read means
// this is no archive; one that is too large, does not decode or has the wrong format or version
// text is corrupt; a well-formed one with a higher major version is unsupported.
ArchiveManifest ArchivePackage::readManifest() const
{
    const FileDescriptor file = folder_.openRegularFile(manifestName);
    if (!file.isOpen()) {
        // A missing manifest gets a reason of its own, while the other reasons pass through
        // unchanged.
        const Reason why = openingFailure(folder_, manifestName);
        throw ArchiveError::notAnArchive(why == Reason::missing ? Reason::noManifest : why);
    }
    const std::optional<std::string> text = readWhole(file, manifestLimit);
    if (!text && errno == EFBIG)
        throw ArchiveError::corrupt(std::string(manifestName), Reason::tooLarge);
    if (!text)
        throw ArchiveError::notAnArchive(Reason::unreadable);
    // A lambda called on the spot lets the manifest be initialised from inside the try block.
    ArchiveManifest manifest = [&text] {
        try {
            return archivejson::decode<ArchiveManifest>(*text);
        } catch (const JSONDecodingError&) {
            throw ArchiveError::corrupt(std::string(manifestName));
        }
    }();
    if (manifest.format != ArchiveManifest::formatIdentifier)
        throw ArchiveError::corrupt(std::string(manifestName));
    const std::optional<std::int64_t> major = ArchiveManifest::majorVersion(manifest.formatVersion);
    if (!major)
        throw ArchiveError::corrupt(std::string(manifestName));
    // Only the major number counts: with 1 supported, "1.9" is read and "2.0" is refused.
    if (*major > ArchiveManifest::supportedMajorVersion)
        throw ArchiveError::unsupportedVersion(manifest.formatVersion, ArchiveManifest::supportedMajorVersion);
    return manifest;
}

// None means only that the file does not exist. A file that is there but cannot be opened, or is
// over the limit, throws.
std::optional<std::string> ArchivePackage::readOptionalFile(std::string_view name, std::size_t limit) const
{
    const FileDescriptor file = folder_.openRegularFile(name);
    // errno is tested directly after the opening, before another call can change it.
    if (!file.isOpen() && errno == ENOENT)
        return std::nullopt;
    if (!file.isOpen())
        throw ArchiveError::corrupt(std::string(name), openingFailure(folder_, name));
    std::optional<std::string> contents = readWhole(file, limit);
    if (!contents)
        throw ArchiveError::corrupt(std::string(name), readingFailure());
    return contents;
}

// A missing file yields `empty`, a file that does not decode throws, so callers cannot mistake
// damage for absence.
template <typename Record> Record ArchivePackage::decodeOptionalFile(std::string_view name, Record empty) const
{
    const std::optional<std::string> text = readOptionalFile(name, jsonFileLimit);
    if (!text)
        return empty;
    try {
        return archivejson::decode<Record>(*text);
    } catch (const JSONDecodingError&) {
        throw ArchiveError::corrupt(std::string(name));
    }
}

// The template's body is in this source file, so each record type that other files decode needs a
// line here; without it their calls do not link.
template OrganizationRecord ArchivePackage::decodeOptionalFile(std::string_view, OrganizationRecord) const;
template std::vector<SnippetRecord> ArchivePackage::decodeOptionalFile(std::string_view, std::vector<SnippetRecord>) const;
template ProfilesRecord ArchivePackage::decodeOptionalFile(std::string_view, ProfilesRecord) const;

// A missing file is accepted only when the manifest announces no clips; with 5 announced it is
// corrupt. A file that exists is opened whatever the count says.
std::optional<LineReader> ArchivePackage::openClipLines(std::int64_t announcedClips) const
{
    FileDescriptor file = folder_.openRegularFile(clipsName);
    if (file.isOpen())
        return LineReader(std::move(file), jsonFileLimit);
    const Reason why = openingFailure(folder_, clipsName);
    if (why == Reason::missing && announcedClips < 1)
        return std::nullopt;
    throw ArchiveError::corrupt(std::string(clipsName), why);
}

// Every failure gives none without a reason, unlike the other readers here, so one bad blob does
// not end the reading of the package.
std::optional<std::vector<std::uint8_t>> ArchivePackage::readBlob(const Digest& digest, std::size_t limit) const
{
    if (!blobs_.isOpen())
        return std::nullopt;
    const FileDescriptor file = blobs_.openRegularFile(digest.hexString());
    // A caller can lower the bound but not raise it above representationLimit.
    const std::size_t bound = std::min(limit, representationLimit);
    // A blob over the bound is refused by its size, before any of it is read.
    struct stat status { };
    // The order matters: fstat needs an open file, and the size is filled in only if fstat
    // succeeded.
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0 || static_cast<std::uint64_t>(status.st_size) > bound)
        return std::nullopt;
    // The bound is passed again because the file may have grown since its size was taken.
    return readAll(file.get(), bound);
}

} // namespace tavlo
