// Stored thumbnails as a set of keys in memory: a test stores keys, and the provider keeps,
// prunes and removes them as the thumbnail service does its files. Rendering stores the key it
// names without drawing anything: the SHA-256 of the data or of the file's URL text; it can be made
// to fail as an undecodable image does, and every rendering is counted.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/ThumbnailProviding.h"

#include <atomic>
#include <set>
#include <string>

namespace tavlo::testing {

class FakeThumbnailProvider final : public ThumbnailProviding {
public:
    void store(std::string key);
    std::set<std::string> storedKeys() const;
    // Rendering throws MediaError.undecodableImage from now on.
    void setFailing(bool failing) { failing_ = failing; }
    // How many renderings were asked for, failed ones included.
    int renderCount() const { return renders_; }

    // An empty image for a stored key.
    Task<std::optional<SharedBitmap>> thumbnail(std::string key, ThumbnailSize size) override;
    Task<std::string> makeThumbnail(ClipID clip, std::vector<std::uint8_t> data, std::string type) override;
    Task<std::string> makeFileThumbnail(ClipID clip, URL file) override;
    Task<void> removeThumbnails(std::vector<std::string> keys) override;
    Task<std::int64_t> pruneThumbnails(std::set<std::string> keeping) override;

private:
    // Counts the rendering and throws when set to fail.
    void render();

    Locked<std::set<std::string>> keys_;
    std::atomic<bool> failing_ = false;
    std::atomic<int> renders_ = 0;
};

} // namespace tavlo::testing
