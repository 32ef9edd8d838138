/*
 * Maps a key and a variant to one file name and does the folder work behind it: writing through a
 * temporary file, opening for the decoder, deleting, and listing which keys are present. Writing,
 * reading and deleting build their names with fileURL, and storedKeys takes the same form apart
 * again, so a change to the naming has to be made on both sides. Nothing is remembered between
 * calls; the folder itself is the only record.
 */
#include "TavloMedia/ThumbnailFileStore.h"

#include "Platform/Files/DurableFile.h"
#include "Platform/Files/FolderDescriptor.h"
#include "Platform/Files/PrivateFolder.h"
#include "Platform/MediaHelper/MediaDecoding.h"
#include "TavloDomain/MediaError.h"
#include "TavloMedia/ThumbnailKey.h"
#include "TavloSupport/UUID.h"

#include <cstdio>
#include <system_error>

namespace tavlo {
namespace {

constexpr std::string_view fileSuffix = ".heic";

// The cache-directory tag of the Cache Directory Tagging convention, which backup tools honour.
constexpr std::string_view cacheDirectoryTag = "Signature: 8a477f597d28d172789f06886806bc55\n"
                                               "# This file is a cache directory tag created by Tavlo.\n"
                                               "# For information about cache directory tags, see: https://bford.info/cachedir/\n";

void removeQuietly(const std::filesystem::path& file)
{
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

} // namespace

std::string_view ThumbnailFileStore::variantWord(ThumbnailSize size)
{
    switch (size) {
    case ThumbnailSize::row:
        return "row";
    case ThumbnailSize::card:
        return "card";
    case ThumbnailSize::preview:
        return "preview";
    }
    // Reached only by a value outside the enumeration, which is then named like a row.
    return "row";
}

// Joins the parts without checking them, so the key must already have passed ThumbnailKey::isValid
// or come fresh from a digest.
std::filesystem::path ThumbnailFileStore::fileURL(std::string_view key, ThumbnailSize size) const
{
    std::string name(key);
    name += '-';
    name += variantWord(size);
    name += fileSuffix;
    return directory_ / name;
}

void ThumbnailFileStore::ensureDirectory() const
{
    // An error while looking counts as "not there", so the creation below decides whether the
    // folder can be used.
    std::error_code error;
    if (std::filesystem::is_directory(directory_, error))
        return;
    try {
        createPrivateFolder(directory_);
    } catch (const std::filesystem::filesystem_error&) {
        throw MediaError(MediaError::Case::writeFailed);
    }
    try {
        replaceFileDurably(directory_ / "CACHEDIR.TAG", cacheDirectoryTag);
    } catch (const std::filesystem::filesystem_error&) {
        // Only backups see the difference; the thumbnails work without the tag.
    }
}

void ThumbnailFileStore::write(std::span<const std::uint8_t> encoded, std::string_view key, ThumbnailSize size) const
{
    ensureDirectory();
    const std::filesystem::path final = fileURL(key, size);
    // Placed in the same folder as the final file, because a rename replaces in one step only
    // within one file system.
    const std::filesystem::path temporary = directory_ / ("." + UUID::random().uuidString() + ".tmp");
    FileDescriptor file = createExclusiveFile(temporary);
    if (!file.isOpen())
        throw MediaError(MediaError::Case::writeFailed);
    // Closing is part of the write: an error reported only at close must also keep the file from
    // taking the final name.
    const bool written = writeAll(file.get(), encoded) && file.close();
    if (!written || std::rename(temporary.c_str(), final.c_str()) != 0) {
        removeQuietly(temporary);
        throw MediaError(MediaError::Case::writeFailed);
    }
}

// The body reads members after it may have been suspended, so the store must outlive the task;
// ThumbnailService::readVariant keeps a copy in its own frame for that. The variant's cap goes
// along with the descriptor as the size limit for decoding.
Task<std::optional<SharedBitmap>> ThumbnailFileStore::read(std::string key, ThumbnailSize size) const
{
    // Opened as the folder's own entry: never through a link, and never a FIFO that would hang.
    FileDescriptor file = FolderDescriptor::open(directory_).openRegularFile(fileURL(key, size).filename().string());
    if (!file.isOpen())
        co_return std::nullopt;
    std::optional<RGBABitmap> decoded = co_await decoding_->readThumbnail(std::move(file), thumbnailVariantCap(size));
    if (!decoded)
        co_return std::nullopt;
    co_return SharedBitmap{std::make_shared<const RGBABitmap>(std::move(*decoded))};
}

void ThumbnailFileStore::remove(const std::vector<std::string>& keys) const
{
    for (const std::string& key : keys) {
        for (const ThumbnailSize size : thumbnailVariantOrder)
            removeQuietly(fileURL(key, size));
    }
}

std::set<std::string> ThumbnailFileStore::storedKeys() const
{
    std::set<std::string> keys;
    std::error_code error;
    // The error-code forms keep a vanished or unreadable folder from throwing. An error midway
    // ends the loop, and the keys gathered until then are returned.
    for (std::filesystem::directory_iterator entry(directory_, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.ends_with(fileSuffix))
            continue;
        // Cuts at the last dash: "3fa9-card.heic" gives "3fa9". The variants of one key collapse
        // into a single entry of the set.
        const std::size_t dash = name.rfind('-');
        if (dash == std::string::npos)
            continue;
        std::string key = name.substr(0, dash);
        if (ThumbnailKey::isValid(key))
            keys.insert(std::move(key));
    }
    return keys;
}

} // namespace tavlo
