/*
 * Keeps a locked set of keys in place of image files; making a thumbnail counts the attempt, may
 * fail, and otherwise stores a key derived by hashing.
 */
#include "DomainFakes/FakeThumbnailProvider.h"

#include "TavloDomain/MediaError.h"
#include "TavloSupport/Digest.h"

namespace tavlo::testing {

void FakeThumbnailProvider::store(std::string key)
{
    keys_.withLock([&key](std::set<std::string>& keys) { keys.insert(std::move(key)); });
}

std::set<std::string> FakeThumbnailProvider::storedKeys() const
{
    return keys_.copy();
}

Task<std::optional<SharedBitmap>> FakeThumbnailProvider::thumbnail(std::string key, ThumbnailSize)
{
    if (!storedKeys().contains(key))
        co_return std::nullopt;
    co_return SharedBitmap{};
}

void FakeThumbnailProvider::render()
{
    // Counted before the throw, so failed attempts are included. Callers render before they store,
    // so a failure leaves no key behind.
    ++renders_;
    if (failing_)
        throw MediaError(MediaError::Case::undecodableImage);
}

Task<std::string> FakeThumbnailProvider::makeThumbnail(ClipID, std::vector<std::uint8_t> data, std::string)
{
    render();
    // Equal data gives an equal key, so making it twice counts two renderings but stores one key.
    std::string key = Digest::sha256(data).hexString();
    store(key);
    co_return key;
}

Task<std::string> FakeThumbnailProvider::makeFileThumbnail(ClipID, URL file)
{
    render();
    // Hashes the URL text, not the file's contents, so a changed file at the same URL keeps its
    // key.
    std::string key = Digest::sha256(file.text()).hexString();
    store(key);
    co_return key;
}

Task<void> FakeThumbnailProvider::removeThumbnails(std::vector<std::string> keys)
{
    keys_.withLock([&keys](std::set<std::string>& stored) {
        for (const std::string& key : keys)
            stored.erase(key);
    });
    co_return;
}

Task<std::int64_t> FakeThumbnailProvider::pruneThumbnails(std::set<std::string> keeping)
{
    // Returns how many keys were dropped: with a, b and c stored and b and z to keep, it returns 2
    // and leaves b; z is not added.
    co_return keys_.withLock([&keeping](std::set<std::string>& stored) {
        return static_cast<std::int64_t>(std::erase_if(stored, [&keeping](const std::string& key) { return !keeping.contains(key); }));
    });
}

} // namespace tavlo::testing
